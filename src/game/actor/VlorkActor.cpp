/*
 * Runs the player as a state machine whose state is largely the costume's current animation and
 * its frame number. The input methods push the bodies and switch animations, and updateMore() then
 * brakes, limits the speed, and moves finished animations on to the next one. Damage enters
 * through applyDamage(), which picks the hit, stunned or knocked-out animation and reports the
 * change by an event. While isOnSpecialAnim is set, walking is refused, so the paths that end such
 * an animation must clear it.
 */
#include "game/actor/VlorkActor.h"

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/event/VlorkActorEvent.h"
#include "game/manager/SoundManager.h"
#include "game/util/PhysVals.h"
#include "game/util/Randomizer.h"
#include "game/util/UtilFunc.h"

namespace vlork {

namespace {

using Costume = VlorkMC_VectorAnimations;

constexpr double MOVE_FORCE = 5400 * 1.4;
constexpr double AIR_CONTROL_FORCE = 3334 * 2;
constexpr double AUTO_STOP_FORCE = 1400 * 3;
constexpr double AIR_G_FORCE = 2000;
// The y axis points down, so negative forces lift. They go through ApplyForce and act over a time
// step, so the speed gained depends on the step length.
constexpr double JUMP_UP_FORCE = -73334;
constexpr double JUMP_SIDE_FORCE_X = 16000;
constexpr double JUMP_SIDE_FORCE_Y = -70000;

b2Body* makeBox(double x, double y) {
    b2FixtureDef fd;
    fd.density = 50;
    // Almost no friction lets the box slide along what it touches; the grip comes from the wheel.
    fd.friction = 0.000001f;
    fd.restitution = 0.2f;
    b2Body* box = UtilFunc::createDynamicBox(x, y - 10, 14, 30, fd);
    // Keeps the box upright, and with it the sensor strip that is welded to it.
    if (box) box->SetFixedRotation(true);
    return box;
}

}  // namespace

// The box is made while the base class arguments are evaluated, before the members of this class
// exist, so makeBox() can use none of them. The costume is the one shared through VlorkMain, which
// updateSwag() replaces.
VlorkActor::VlorkActor(VlorkMain& game, platform::ContainerPtr container, double x, double y)
    : Actor(container, makeBox(x, y), VlorkMain::sharedVlorkMC, TYPE_PLAYER),
      game_(game),
      cautiousInterval_(Randomizer::randIntInRange(160, 240)),
      cautiousCountdown_(cautiousInterval_) {
    b2Body* box = body();
    b2FixtureDef wheelFd;
    wheelFd.density = 50;
    wheelFd.friction = 0.1f;
    wheelFd.restitution = 0.005f;
    wheel_ = UtilFunc::createDynamicCircle(x, y + 12, 16, wheelFd);
    if (wheel_) wheel_->SetAngularDamping(WHEEL_ANGULAR_DAMPING);
    if (wheel_ && box) {
        b2RevoluteJointDef rj;
        // Anchored at the wheel's own centre, so the wheel turns about its axle and carries the
        // box along.
        rj.Initialize(wheel_, box, wheel_->GetWorldCenter());
        wheelJoint_.reset(PhysVals::createJoint(rj));
    }
    b2FixtureDef sensorFd;
    sensorFd.density = 1;
    sensorFd.isSensor = true;
    sensor_ = UtilFunc::createDynamicBox(x, y + 30, 17, 1, sensorFd);
    // The strip gets an actor of its own, so Actor::fromBody() on it gives a ground sensor and not
    // the hero. That actor also owns the removal of the strip's body.
    sensorActor_ = Actor::create<Actor>(nullptr, sensor_, nullptr, TYPE_GROUND_SENSOR);
    if (sensor_ && box) {
        b2WeldJointDef wj;
        wj.Initialize(box, sensor_, box->GetWorldCenter());
        sensorJoint_.reset(PhysVals::createJoint(wj));
    }
    // Set from the argument, because the base class finds it only through a costume and the
    // container's ancestors.
    main = &game;
    setHp(VLORK_DEFAULT_HP);
}

VlorkMC_VectorAnimations* VlorkActor::vlorkCostume() const { return dynamic_cast<Costume*>(costume().get()); }

// A missing animation counts as frame 0, so the "past frame n" tests simply fail.
int VlorkActor::frameOf(const VectorAnimationPtr& anim) const { return anim ? anim->currFrameNum() : 0; }

void VlorkActor::applyAtBoxCentre(double fx, double fy) {
    if (b2Body* box = body()) box->ApplyForce(b2Vec2(float(fx), float(fy)), box->GetWorldCenter(), true);
}

void VlorkActor::applyAtWheel(double fx, double fy) {
    if (wheel_) wheel_->ApplyForce(b2Vec2(float(fx), float(fy)), wheel_->GetWorldCenter(), true);
}

const b2Contact* VlorkActor::groundContact() const {
    if (!sensor_) return nullptr;
    for (const b2ContactEdge* e = sensor_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, before the shapes
        // themselves touch.
        if (!c->IsTouching()) continue;
        // The strip is itself a sensor, so two sensors here mean that the other fixture is one
        // too.
        if (c->GetFixtureA()->IsSensor() && c->GetFixtureB()->IsSensor()) continue;
        return c;
    }
    return nullptr;
}

bool VlorkActor::groundSensorIsTouching() const { return groundContact() != nullptr; }

bool VlorkActor::groundSensorIsTouchingTerrain() const {
    const b2Contact* c = groundContact();
    if (!c) return false;
    // The strip can be either side of the contact, so the other body is whichever one is not the
    // strip.
    const b2Body* other = c->GetFixtureA()->GetBody() == sensor_ ? c->GetFixtureB()->GetBody() : c->GetFixtureA()->GetBody();
    const Actor* actor = Actor::fromBody(other);
    return actor && (actor->type() == TYPE_TERRAIN || actor->type() == TYPE_BUILDING_BLOCK);
}

void VlorkActor::updateMore() {
    Costume* look = vlorkCostume();
    b2Body* box = body();
    if (!look || !box) return;
    const b2Vec2 v = box->GetLinearVelocity();
    const double vx = v.x, vy = v.y;
    const bool onGround = groundSensorIsTouching();

    // Extra pull on top of the world's gravity, applied on the ground as well as in the air.
    applyAtBoxCentre(0, AIR_G_FORCE);

    // Walking off an edge also ends up here, not just a jump. Hit, stunned and knocked-out looks
    // are left alone.
    if (!onGround && !knockedOut_ && !stunned_ && look->currFrameId() != Costume::HIT_ANIM_FRAME) {
        look->setAnim(Costume::JUMP_ANIM_FRAME);
        game_.soundManager->stopVlorkWalk();
    }

    // Braking runs on every update, also during a walk; the walking force of 7560 and the air
    // control of 6668 both outweigh its 4200. At 3 m/s the force pushes back, while at 1.5 m/s the
    // box's sideways speed is set to 0, since a constant force near zero would overshoot and push
    // him the other way.
    if (vx > BRAKE_THRESHOLD) applyAtBoxCentre(-AUTO_STOP_FORCE, 0);
    else if (vx > 0) box->SetLinearVelocity(b2Vec2(0, float(vy)));
    else if (vx < -BRAKE_THRESHOLD) applyAtBoxCentre(AUTO_STOP_FORCE, 0);
    else if (vx < 0) box->SetLinearVelocity(b2Vec2(0, float(vy)));
    // Only the sideways speed is cut, so 9 m/s becomes 7.5 while the fall or rise goes on
    // unchanged.
    if (vx > MAX_VEL_X) box->SetLinearVelocity(b2Vec2(float(MAX_VEL_X), box->GetLinearVelocity().y));
    if (vx < -MAX_VEL_X) box->SetLinearVelocity(b2Vec2(float(-MAX_VEL_X), box->GetLinearVelocity().y));

    if (jumpCounter_ > 0) --jumpCounter_;

    switch (look->currFrameId()) {
        case Costume::JUMP_ANIM_FRAME: {
            auto& jumpAnim = look->jumpAnim;
            // While he still rises faster than 0.5 m/s, the animation is put back to frame 8, so a
            // longer rise does not run ahead into the falling part.
            if (!onGround && frameOf(jumpAnim) > 8 && vy < RISING_THRESHOLD) jumpAnim->setCurrFrameNum(8);
            if (frameOf(jumpAnim) > 14) {
                // In the air, frames past 14 go back to 14, which keeps the landing part for the
                // ground. The sound is tied to the single frame 15, so the later landing frames do
                // not repeat it.
                if (onGround && frameOf(jumpAnim) == 15) game_.soundManager->playVlorkJumpLandSFX(SoundManager::SFX_VOLUME);
                else if (!onGround) jumpAnim->setCurrFrameNum(14);
            }
            break;
        }
        case Costume::HIT_ANIM_FRAME:
            if (frameOf(look->hitAnim) > 24) {
                if (groundSensorIsTouching()) {
                    if (cautious_) {
                        cautiousStep();
                    } else {
                        look->setAnim(Costume::STAND_ANIM_FRAME);
                        look->isOnSpecialAnim = false;
                    }
                } else {
                    look->setAnim(Costume::JUMP_ANIM_FRAME);
                    look->isOnSpecialAnim = false;
                    // Still thrown upwards by the hit: joins the jump animation at frame 12, past
                    // its take-off.
                    if (vy < RISING_THRESHOLD) look->jumpAnim->setCurrFrameNum(12);
                }
            }
            break;
        // No way out from these two here: knockedOut_ is never taken back.
        case Costume::KO_ANIM_FRAME:
        case Costume::ICE_CUBED_ANIM_FRAME: break;
        case Costume::STUNNED_ANIM_FRAME:
            if (frameOf(look->stunnedAnim) > 92) {
                look->setAnim(Costume::STAND_ANIM_FRAME);
                look->isOnSpecialAnim = false;
            }
            break;
        default:
            if (cautious_) cautiousStep();
            break;
    }

    // Comes after the switch, so a frame number set above is the one that gets advanced.
    if (look->currAnim()) look->currAnim()->nextFrame();
}

// Counts calls until the next cautious look: with an interval of 200, the 201st call takes the
// countdown below zero and starts the animation. The countdown also runs while that animation
// plays, so the pause between two looks is shorter than the interval drawn.
void VlorkActor::cautiousStep() {
    Costume* look = vlorkCostume();
    if (!look) return;
    --cautiousCountdown_;
    if (look->currFrameId() == Costume::CAUTIOUS_ANIM_FRAME) {
        if (frameOf(look->cautiousAnim) > 162) look->setAnim(Costume::STAND_ANIM_FRAME);
    } else if (cautiousCountdown_ < 0) {
        look->setAnim(Costume::CAUTIOUS_ANIM_FRAME);
        cautiousInterval_ = Randomizer::randIntInRange(160, 240);
        cautiousCountdown_ = cautiousInterval_;
    }
}

void VlorkActor::moveRight() { move(1); }
void VlorkActor::moveLeft() { move(-1); }

void VlorkActor::move(int sign) {
    Costume* look = vlorkCostume();
    if (!look || !body()) return;
    if (look->currFrameId() == Costume::JUMP_ANIM_FRAME) {
        // On the ground the landing frames up to 25 must play before he can walk. In the air the
        // push goes to the box, because a wheel without ground has no grip, and the walking part
        // is skipped before frame 27.
        if (groundSensorIsTouching()) {
            if (frameOf(look->jumpAnim) <= 25) return;
        } else {
            applyAtBoxCentre(sign * AIR_CONTROL_FORCE, 0);
            look->setScaleX(sign);
            if (frameOf(look->jumpAnim) < 27) return;
        }
    }
    if (look->isOnSpecialAnim) return;
    applyAtWheel(sign * MOVE_FORCE, 0);
    if (look->currFrameId() == Costume::WALK_ANIM_FRAME) {
        // The walk loops by being set again at its end, and the walking sound is started anew with
        // each round.
        if (look->currAnim() && look->currAnim()->isAtEnd()) {
            look->setAnim(Costume::WALK_ANIM_FRAME);
            game_.soundManager->playVlorkWalk();
        }
    } else {
        look->setAnim(Costume::WALK_ANIM_FRAME);
        game_.soundManager->playVlorkWalk();
    }
    look->isOnSpecialAnim = false;
    look->setScaleX(sign);
    look->facesRight = sign > 0;
}

// Checks neither the ground nor the cool-down; callers ask canJump() first. A sideways jump lifts
// a little less than a straight one, 70000 against 73334, and a straight one keeps the facing he
// had.
void VlorkActor::jump(int direction) {
    Costume* look = vlorkCostume();
    if (!look || !body()) return;
    if (direction == JUMP_DIRECTION_LEFT) {
        applyAtWheel(-JUMP_SIDE_FORCE_X, JUMP_SIDE_FORCE_Y);
        look->facesRight = false;
    } else if (direction == JUMP_DIRECTION_RIGHT) {
        applyAtWheel(JUMP_SIDE_FORCE_X, JUMP_SIDE_FORCE_Y);
        look->facesRight = true;
    } else {
        applyAtWheel(0, JUMP_UP_FORCE);
    }
    look->setAnim(Costume::JUMP_ANIM_FRAME);
    game_.soundManager->stopVlorkWalk();
    game_.soundManager->playRandomVlorkJumpSFX(SoundManager::SFX_VOLUME * 0.8);
    look->isOnSpecialAnim = false;
    look->jumpAnim->reset();
    look->setScaleX(look->facesRight ? 1 : -1);
}

// Asking has a side effect: the counter is set to 20 before the ground is tested, so a refusal for
// lack of ground also starts the cool-down. updateMore() takes one off per update, so the next yes
// is possible after 20 updates.
bool VlorkActor::canJump(bool needGround) {
    if (jumpCounter_ >= 1) return false;
    jumpCounter_ = JUMP_FORCE_APPLY_EVERY;
    return needGround ? groundSensorIsTouching() : true;
}

void VlorkActor::stop() {
    // A wheel that cannot turn holds by friction instead of rolling on.
    if (wheel_) wheel_->SetFixedRotation(true);
    Costume* look = vlorkCostume();
    if (!look) return;
    // Each early return lets an animation reach a set frame before he may stand; the knocked-out,
    // frozen and stunned looks are not cut short at all.
    switch (look->currFrameId()) {
        case Costume::CAUTIOUS_ANIM_FRAME:
            if (frameOf(look->cautiousAnim) < 160) return;
            break;
        case Costume::JUMP_ANIM_FRAME:
            if (frameOf(look->jumpAnim) < 27) return;
            break;
        case Costume::HIT_ANIM_FRAME:
            if (frameOf(look->hitAnim) < 14) return;
            break;
        case Costume::KO_ANIM_FRAME:
        case Costume::ICE_CUBED_ANIM_FRAME:
        case Costume::STUNNED_ANIM_FRAME: return;
        default: break;
    }
    look->setAnim(Costume::STAND_ANIM_FRAME);
    look->isOnSpecialAnim = false;
    game_.soundManager->stopVlorkWalk();
}

// Only the box becomes static; the wheel stays dynamic and hangs on its joint.
void VlorkActor::deactivate() {
    // Also asked from inside a step (a knock-out by contact, the win stone): deferred then.
    PhysVals::setBodyType(body(), b2_staticBody);
    game_.soundManager->stopVlorkWalk();
}

void VlorkActor::activate() {
    if (knockedOut_) return;
    PhysVals::setBodyType(wheel_, b2_dynamicBody);
    PhysVals::setBodyType(body(), b2_dynamicBody);
}

void VlorkActor::startCautiousState() {
    cautious_ = true;
    if (Costume* look = vlorkCostume()) look->setAnim(Costume::CAUTIOUS_ANIM_FRAME);
    game_.soundManager->stopVlorkWalk();
}

void VlorkActor::stopCautiousState() {
    // Keeps the knocked-out pose from being replaced by the standing one.
    if (knockedOut_) return;
    cautious_ = false;
    if (Costume* look = vlorkCostume()) look->setAnim(Costume::STAND_ANIM_FRAME);
    cautiousInterval_ = Randomizer::randIntInRange(160, 240);
    cautiousCountdown_ = cautiousInterval_;
}

void VlorkActor::playNormalAnim() {
    if (Costume* look = vlorkCostume()) look->setAnim(Costume::STAND_ANIM_FRAME);
    game_.soundManager->stopVlorkWalk();
}

void VlorkActor::setSpecialAnim(int anim) {
    if (Costume* look = vlorkCostume()) {
        look->setAnim(anim);
        look->isOnSpecialAnim = true;
    }
}

// knockedOut_ makes applyDamage() ignore further hits and activate() refuse to wake the bodies.
// The hit points are set to 0 before applyDamage() sends its event, so listeners read the final
// value.
void VlorkActor::knockOut(int anim) {
    knockedOut_ = true;
    setContactDamageEnabled(false);
    setHp(0);
    setSpecialAnim(anim);
    deactivate();
    game_.soundManager->playVlorkKO_SFX(SoundManager::SFX_VOLUME);
}

void VlorkActor::applyDamage(double amount, double multiplier) {
    if (knockedOut_ || isDestroyed()) return;
    // The number shown leaves out the clothing: 100 with a multiplier of 1.5 shows 150, but at a
    // damage factor of 0.7 takes 105 hit points.
    game_.gameContentHelper->addDamageMC(costumeX(), costumeY(), int(amount * multiplier));
    setHp(hp() - amount * multiplier * damageFactor_);
    // A multiplier of -1 is a signal to freeze him at once, whatever his hit points. The
    // subtraction above has then raised them, which knockOut() overrides with 0.
    if (multiplier == -1) {
        knockOut(Costume::ICE_CUBED_ANIM_FRAME);
    } else if (hp() < 1) {
        if (stunned_) {
            knockOut(Costume::KO_ANIM_FRAME);
        } else {
            stunned_ = true;
            // Ten points are left after the stun, so a later hit that takes more than nine of them
            // knocks him out.
            setHp(10);
            setSpecialAnim(Costume::STUNNED_ANIM_FRAME);
        }
    } else {
        setSpecialAnim(Costume::HIT_ANIM_FRAME);
    }
    VlorkActorEvent e(VlorkActorEvent::VLORK_HP_CHANGE);
    dispatchEvent(e);
}

void VlorkActor::updateSwag(const std::array<int, 4>& flags) {
    if (isDestroyed()) return;
    // setCostume() does not take the old costume out of the container, so that must happen before
    // it is replaced.
    if (costume() && container() && container()->hasChild(costume().get())) container()->removeChild(costume());
    auto fresh = std::make_shared<Costume>(flags);
    VlorkMain::sharedVlorkMC = fresh;
    fresh->setAnim(Costume::STAND_ANIM_FRAME);
    setCostume(fresh);
    // Starts again from 1 so that repeated calls do not add up; all four flags together give 0.7.
    damageFactor_ = 1;
    if (flags[0]) damageFactor_ -= 0.083;
    if (flags[1]) damageFactor_ -= 0.087;
    if (flags[2]) damageFactor_ -= 0.062;
    if (flags[3]) damageFactor_ -= 0.068;
}

void VlorkActor::cleanUpBeforeRemoving() {
    // Joints go before the bodies, since Box2D destroys a body's joints along with it. The strip's
    // body goes with its own actor, and Actor::destroy() removes the box after this returns.
    wheelJoint_.destroy();
    sensorJoint_.destroy();
    if (wheel_) {
        PhysVals::destroyBody(wheel_);
        wheel_ = nullptr;
    }
    if (sensorActor_) sensorActor_->destroy(false);
    sensor_ = nullptr;
    sensorActor_.reset();
}

}  // namespace vlork
