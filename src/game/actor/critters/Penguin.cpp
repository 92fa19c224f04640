/*
 * Builds box and wheel before the critter base, which needs the box as its body, then joins them.
 * The spawn velocity is kept and reused as the force of the push.
 */
#include "game/actor/critters/Penguin.h"

#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"

namespace vlork {

Penguin::Bodies Penguin::build(double x, double y, double scale, bool mirrored) {
    // At scale 1 and x 100 the box is centred at 134 and the wheel at 110; mirrored, at 66 and 90.
    const double side = mirrored ? -1 : 1;
    b2FixtureDef boxFd = liveFixture(12, 0.002, 0.05);
    b2Body* box = UtilFunc::createDynamicBox(x + side * 34 * scale, y, 8 * scale, 16 * scale, boxFd);
    b2FixtureDef wheelFd = liveFixture(1, 0, 0.05);
    wheelFd.filter.maskBits = 0xffff;
    b2Body* wheel = UtilFunc::createDynamicCircle(x + side * 10 * scale, y, 18 * scale, wheelFd);
    return {box, wheel};
}

Penguin::Penguin(platform::ContainerPtr container, double x, double y, double scale, bool mirrored)
    : Penguin(std::move(container), build(x, y, scale, mirrored), scale) {}

Penguin::Penguin(platform::ContainerPtr container, Bodies bodies, double scale)
    : Critter(std::move(container), bodies.box, makeLook("PenguinMC", "PenguinKO_MC", scale), CritterInfo::PENGUIN),
      wheel_(bodies.wheel) {
    if (wheel_ && body()) {
        b2RevoluteJointDef rj;
        rj.Initialize(body(), wheel_, wheel_->GetWorldCenter());
        joint_.reset(PhysVals::createJoint(rj));
    }
    carryOn(wheel_);
}

void Penguin::setVelocity(b2Vec2 v) {
    Critter::setVelocity(v);
    if (wheel_) wheel_->SetLinearVelocity(v);
    push_ = v;
}

void Penguin::drive() {
    if (!wheel_ || !push_) return;
    // Any speed to the right is above the limit, so there the push goes on.
    if (wheel_->GetLinearVelocity().x > PUSH_SPEED_LIMIT) wheel_->ApplyForce(*push_, wheel_->GetWorldCenter(), true);
}

void Penguin::applyDamage(double amount, double multiplier) {
    Critter::applyDamage(amount, multiplier);
    setKnockedOutFilter(wheel_);
    setKnockedOutFilter(body());
}

void Penguin::destroyFurtherBodies() {
    // Box2D destroys a body's joints along with it, so the joint is released while it still
    // exists.
    joint_.destroy();
    destroyFurtherBody(wheel_);
}

}  // namespace vlork
