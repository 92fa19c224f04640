#pragma once

#include "platform/Event.h"

namespace vlork {

// The hero's event: sent after every damage it takes while not knocked out.
class VlorkActorEvent : public platform::Event {
public:
    static constexpr const char* VLORK_HP_CHANGE = "hpChange";
    explicit VlorkActorEvent(std::string type) : platform::Event(std::move(type), false) {}
};

}  // namespace vlork
