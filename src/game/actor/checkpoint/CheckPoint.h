#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/actor/Actor.h"

namespace vlork {

class InfoCheckPoint;

// A level marker: a static sensor, drawn or invisible, that reacts when the hero's box
// touches it. The kind decides the reaction; most kinds are used up by their first touch.
// Use Actor::create<CheckPoint>(game, x, y, kind).
class CheckPoint : public Actor {
public:
    static constexpr int TYPE_WIN = 1;
    static constexpr int TYPE_DEFENSE = 2;
    static constexpr int TYPE_INFO = 3;
    static constexpr int TYPE_TRIGGER = 4;
    static constexpr int TYPE_PATH_BUILD = 5;
    static constexpr int TYPE_SPECIAL_INSTRUCTIONS = 123467;

    // (x, y): the centre of the sensor in pixels of the game content, cut to whole pixels.
    // A kind other than the six makes no body and no art.
    CheckPoint(VlorkMain& game, double x, double y, int kind);
    ~CheckPoint() override;

    void onContactBegin() override;
    void onContactEnd() override;

    void setConsumedOnContact(bool v) { consumedOnContact_ = v; }
    void setInfoMessage(std::string message) { infoMessage_ = std::move(message); }
    void setTriggerFunction(std::function<void()> f) { triggerFunction_ = std::move(f); }
    // Set by a touch, never cleared: the frame loop's checkpoint pass serves it.
    bool triggerFunctionOnNextUpdate() const { return triggerFunctionOnNextUpdate_; }
    void callTriggerFunction();

    int kind() const { return kind_; }
    bool consumedOnContact() const { return consumedOnContact_; }
    const std::string& infoMessage() const { return infoMessage_; }
    bool hasTriggerFunction() const { return bool(triggerFunction_); }
    // The centre of the sensor in pixels (the position given, cut to whole pixels).
    platform::Point centre() const { return centre_; }

private:
    struct Parts {
        b2Body* body = nullptr;
        platform::DisplayObjectPtr costume;
        std::shared_ptr<InfoCheckPoint> totem;
        platform::Point centre;
    };
    static Parts makeParts(VlorkMain& game, double x, double y, int kind);
    CheckPoint(VlorkMain& game, int kind, Parts parts);

    VlorkMain& game_;
    int kind_;
    platform::Point centre_;
    std::shared_ptr<InfoCheckPoint> totem_;
    bool consumedOnContact_ = true;
    std::string infoMessage_;
    std::function<void()> triggerFunction_;
    bool triggerFunctionOnNextUpdate_ = false;
};

using CheckPointPtr = std::shared_ptr<CheckPoint>;

}  // namespace vlork
