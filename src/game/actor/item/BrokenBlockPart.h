#pragma once

#include "game/actor/Actor.h"

namespace vlork {

// One piece of a broken block: it tumbles for 31 to 51 updates, colliding with the terrain,
// blocks, the hero, other pieces and knocked-out critters but not with live critters, and
// vanishes in a poof. Use Actor::create<BrokenBlockPart>(container, body, art).
class BrokenBlockPart : public Actor {
public:
    static constexpr int MIN_REMOVE_FRAMES = 30;
    static constexpr int MAX_REMOVE_FRAMES = 50;

    BrokenBlockPart(platform::ContainerPtr container, b2Body* body, platform::DisplayObjectPtr art);

    void updateMore() override;
    int removeFramesCount() const { return removeFramesCount_; }

private:
    int removeFramesCount_;
};

}  // namespace vlork
