#pragma once

#include <functional>

#include "game/actor/Actor.h"

namespace vlork {

// A level marker that reacts when the hero touches it. The kinds and their reactions come
// with the level issue; the frame loop already calls the trigger function as requested.
class CheckPoint : public Actor {
public:
    using Actor::Actor;

    virtual void callTriggerFunction() {
        if (triggerFunction) triggerFunction();
    }

    bool triggerFunctionOnNextUpdate = false;
    std::function<void()> triggerFunction;
};

using CheckPointPtr = std::shared_ptr<CheckPoint>;

}  // namespace vlork
