#pragma once

#include <box2d/box2d.h>

namespace vlork {

class Actor;
class VlorkMain;

// The game's contact listener. For now it routes what the hero needs: checkpoints told when
// the hero's box begins and ends touching them, and water freezing the hero. The damage
// tables, block sounds and critter rules come with the contact-rules issue.
class ContactListener : public b2ContactListener {
public:
    explicit ContactListener(VlorkMain& main) : main_(main) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void beginFromSide(Actor* self, Actor* other);
    void solveWaterVsPlayerContact(Actor* water, Actor* hero);

    VlorkMain& main_;
};

}  // namespace vlork
