/*
 * Builds the four bodies first, because the critter base needs the head as its body, then joins
 * them through the main box. Velocity, knock-out and clean-up must reach all four, so each
 * override deals with the three bodies that the base does not know.
 */
#include "game/actor/critters/Ram.h"

#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"

namespace vlork {

Ram::Bodies Ram::build(double x, double y, double scale, bool mirrored) {
    // Not mirrored, the head is on the left and the ram drives left.
    const double front = mirrored ? 1 : -1;
    b2FixtureDef boxFd = liveFixture(8, 0.9, 0.1);
    b2FixtureDef wheelFd = liveFixture(20, 0.5, 0.1);
    Bodies b{};
    b.mainBox = UtilFunc::createDynamicBox(x, y, 35 * scale, 26 * scale, boxFd);
    // At scale 1 and x 100, not mirrored, the front wheel is at 84, the rear one at 130 and the
    // head at 80.
    b.frontWheel = UtilFunc::createDynamicCircle(x + front * 16 * scale, y + 32 * scale, 18 * scale, wheelFd);
    b.rearWheel = UtilFunc::createDynamicCircle(x - front * 30 * scale, y + 32 * scale, 18 * scale, wheelFd);
    b.head = UtilFunc::createDynamicBox(x + front * 20 * scale, y - 10 * scale, 24 * scale, 17 * scale, boxFd);
    return b;
}

Ram::Ram(platform::ContainerPtr container, double x, double y, double scale, bool mirrored)
    : Ram(std::move(container), build(x, y, scale, mirrored), scale, mirrored) {}

Ram::Ram(platform::ContainerPtr container, Bodies b, double scale, bool mirrored)
    : Critter(std::move(container), b.head, makeLook("RamMC", "RamKO_MC", scale), CritterInfo::RAM),
      mainBox_(b.mainBox),
      frontWheel_(b.frontWheel),
      rearWheel_(b.rearWheel),
      mirrored_(mirrored) {
    if (mainBox_) {
        for (auto [wheel, joint] : {std::pair{frontWheel_, &frontJoint_}, std::pair{rearWheel_, &rearJoint_}}) {
            if (!wheel) continue;
            b2RevoluteJointDef rj;
            // Anchored at the wheel's own centre, so that the wheel spins in place on the cart.
            rj.Initialize(mainBox_, wheel, wheel->GetWorldCenter());
            joint->reset(PhysVals::createJoint(rj));
        }
        if (body()) {
            b2WeldJointDef wj;
            wj.Initialize(mainBox_, body(), mainBox_->GetWorldCenter());
            headWeld_.reset(PhysVals::createJoint(wj));
        }
    }
    setMirroredCostume(mirrored);
}

void Ram::updateMyLook() {
    const auto& look = costume();
    if (!look || !mainBox_ || !body()) return;
    // The costume is placed by the main box, since the actor body is only the head; the weld makes
    // the head's angle serve for the whole ram.
    const b2Vec2 p = mainBox_->GetPosition();
    look->setPosition(double(p.x) * PhysVals::RATIO, double(p.y) * PhysVals::RATIO + COSTUME_DROP);
    look->setRotation(double(body()->GetAngle()) * PhysVals::RAD_TO_DEG);
}

void Ram::setVelocity(b2Vec2 v) {
    Critter::setVelocity(v);
    // All the bodies start at the same velocity, so the joints do not have to drag any of them
    // along.
    for (b2Body* b : {mainBox_, frontWheel_, rearWheel_})
        if (b) b->SetLinearVelocity(v);
}

void Ram::setTorqueForce(double v) {
    Critter::setTorqueForce(v);
    quarterTorque_ = v / 4;
}

void Ram::drive() {
    // A torque of 40 gives -40 in front and -10 at the rear, or 40 and 10 when mirrored.
    const double sign = mirrored_ ? 1 : -1;
    if (frontWheel_) frontWheel_->ApplyTorque(float(sign * torqueForce()), true);
    if (rearWheel_) rearWheel_->ApplyTorque(float(sign * quarterTorque_), true);
}

void Ram::applyDamage(double amount, double multiplier) {
    Critter::applyDamage(amount, multiplier);
    for (b2Body* b : {frontWheel_, rearWheel_, mainBox_}) setKnockedOutFilter(b);
}

void Ram::destroyFurtherBodies() {
    // Joints go before the bodies they hold, since Box2D would destroy them with the first of
    // those bodies.
    frontJoint_.destroy();
    rearJoint_.destroy();
    headWeld_.destroy();
    destroyFurtherBody(frontWheel_);
    destroyFurtherBody(rearWheel_);
    destroyFurtherBody(mainBox_);
}

}  // namespace vlork
