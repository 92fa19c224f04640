/*
 * Runs the life of a critter from its costumes and body to its poof. Each update counts the
 * lifetime down and lets the kind push its body. Damage ends that push, swaps the costume and
 * starts a timer, which, like the lifetime and the fall limit, only raises toBeRemovedOnUpdate.
 * Kinds with more than one body extend the damage and clean-up steps to the others.
 */
#include "game/actor/critters/Critter.h"

#include <cmath>

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/manager/SoundManager.h"
#include "game/ui/ScorePop.h"
#include "game/util/PhysVals.h"
#include "game/util/Randomizer.h"
#include "game/util/UtilFunc.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"

namespace vlork {

namespace {

// Box2D lets two fixtures collide only if each one's mask accepts the other's category, so leaving
// the active category out here is enough to part them.
constexpr std::uint16_t KNOCKED_OUT_CATEGORY = PhysVals::CATEGORY_NON_PLAY;
constexpr std::uint16_t KNOCKED_OUT_MASK = PhysVals::CATEGORY_NON_PLAY | PhysVals::CATEGORY_TERRAIN;

platform::DisplayObjectPtr costumeClip(const std::string& name, double scale) {
    platform::DisplayObjectPtr clip = platform::createAsset(name);
    if (!clip) clip = std::make_shared<platform::MovieClip>();
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setCacheAsBitmap(true);
    return clip;
}

// Null when the costume is null or not a movie clip, so callers test the result.
platform::MovieClip* asClip(const platform::DisplayObjectPtr& d) { return dynamic_cast<platform::MovieClip*>(d.get()); }

}  // namespace

Critter::Look Critter::makeLook(const std::string& liveClip, const std::string& knockedOutClip, double scale) {
    Look look{costumeClip(liveClip, scale), costumeClip(knockedOutClip, scale)};
    // It plays from its first frame once the critter is knocked out.
    if (auto* clip = asClip(look.knockedOut)) clip->gotoAndStop(1);
    return look;
}

b2FixtureDef Critter::liveFixture(double density, double friction, double restitution) {
    b2FixtureDef fd;
    fd.density = float(density);
    fd.friction = float(friction);
    fd.restitution = float(restitution);
    fd.filter.categoryBits = PhysVals::CATEGORY_PLAY_ACTIVE;
    fd.filter.maskBits = PhysVals::CATEGORY_PLAY_ACTIVE | PhysVals::CATEGORY_TERRAIN;
    return fd;
}

// Changes the first fixture of the body only. SetFilterData also makes Box2D filter existing
// contacts again, so a touch already under way can end.
void Critter::setKnockedOutFilter(b2Body* body) {
    if (!body || !body->GetFixtureList()) return;
    b2Filter filter;
    filter.categoryBits = KNOCKED_OUT_CATEGORY;
    filter.maskBits = KNOCKED_OUT_MASK;
    body->GetFixtureList()->SetFilterData(filter);
}

b2Body* Critter::makeBall(double x, double y, double radius, b2FixtureDef fixture) {
    return UtilFunc::createDynamicCircle(x, y, radius, fixture);
}

void Critter::rollByTorque() {
    if (body()) body()->ApplyTorque(float(torqueForce_), true);
}

void Critter::carryOn(b2Body* other) {
    // Stored as an Actor pointer, so whoever reads it back must cast to Actor and not to a kind.
    if (other) other->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(static_cast<Actor*>(this));
}

void Critter::destroyFurtherBody(b2Body*& other) {
    if (!other) return;
    // Cleared before the destruction, so that a contact ending because of it does not lead back to
    // this critter.
    other->GetUserData().pointer = 0;
    PhysVals::destroyBody(other);
    other = nullptr;
}

void Critter::forgetFurtherBody(b2Body*& other) {
    b2World* world = PhysVals::world();
    if (!other || !world) return;
    // The body may have gone with its world; only one that the world still holds is touched.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (b == other) b->GetUserData().pointer = 0;
    other = nullptr;
}

Critter::Critter(platform::ContainerPtr container, b2Body* body, Look look, std::int32_t kind)
    : Actor(std::move(container), body, std::move(look.live), TYPE_CRITTER), hurtCostume_(std::move(look.knockedOut)) {
    if (auto* clip = asClip(costume())) clip->gotoAndStop(1);
    // The kind doubles as the contact check type, which applyDamage reads back to tell fish apart.
    setContactCheckType(kind);
}

Critter::~Critter() {
    if (removalTimer_) removalTimer_->stop();
}

double Critter::scale() const { return costume() ? costume()->scaleY() : 1; }

void Critter::updateMore() {
    // With the default of 400, the first 400 calls bring the counter to 0 and the next one, at -1,
    // asks for removal.
    --frameCounter_;
    if (frameCounter_ < 0) toBeRemovedOnUpdate = true;
    if (costumeY() > MAX_Y_LIMIT) toBeRemovedOnUpdate = true;
    if (contactDamageEnabled()) drive();
}

// The score is a quarter of the multiplied damage, cut toward zero: 30 at multiplier 1 gives 7,
// and 3 gives 0. Only the actor body gets the new filter here, so kinds with further bodies
// override this and filter those themselves.
void Critter::applyDamage(double amount, double multiplier) {
    if (isDestroyed()) return;
    const auto value = static_cast<std::int32_t>(std::trunc(amount * multiplier / 4));
    if (const auto& box = container()) {
        auto pop = std::make_shared<ScorePop>(costumeX(), costumeY(), value);
        pop->pop();
        box->addChild(pop);
    }
    // A fish shows its pop-up but adds nothing to the score.
    if (main && contactCheckType() != CritterInfo::FISH) main->addScore(value);
    // This also stops drive(), which updateMore runs only while contact damage is enabled.
    setContactDamageEnabled(false);
    knockedOut_ = true;

    if (const auto& box = container(); box && costume() && box->hasChild(costume().get())) box->removeChild(costume());
    if (auto* clip = asClip(hurtCostume_)) clip->gotoAndPlay(1);
    setCostume(hurtCostume_);

    // A plain timer: a knocked-out critter goes on schedule even while the game is paused.
    removalTimer_ = std::make_shared<platform::Timer>(Randomizer::randNumberInRange(KNOCK_OUT_MIN_MS, KNOCK_OUT_MAX_MS), 1);
    // The critter owns the timer and the timer owns this listener, so a shared pointer here would
    // keep the critter alive in a cycle.
    std::weak_ptr<Actor> self = weak_from_this();
    removalTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [self](platform::Event&) {
        if (auto critter = self.lock()) critter->toBeRemovedOnUpdate = true;
    });
    removalTimer_->start();

    setKnockedOutFilter(body());
}

void Critter::cleanUpBeforeRemoving() {
    if (removalTimer_) removalTimer_->stop();
    if (main && costume())
        main->gameContentHelper->addPoofAnim(costumeX(), costumeY(), costume()->scaleX(), costume()->scaleY());
    destroyFurtherBodies();
    if (main && poofSounds()) main->soundManager->playRandomPoofSFX(scale() / 2);
}

void Critter::setVelocity(b2Vec2 v) {
    if (body()) body()->SetLinearVelocity(v);
}

void Critter::setLinearDamping(double v) {
    if (body()) body()->SetLinearDamping(float(v));
}

void Critter::setAngularVelocity(double v) {
    if (body()) body()->SetAngularVelocity(float(v));
}

void Critter::setAngularDamping(double v) {
    if (body()) body()->SetAngularDamping(float(v));
}

// Turns the body about its present position. Box2D does not allow SetTransform during a world
// step, so call this between steps.
void Critter::setRotation(double degrees) {
    if (body()) body()->SetTransform(body()->GetPosition(), float(degrees * PhysVals::DEG_TO_RAD));
}

void Critter::setMirroredCostume(bool v) {
    if (const auto& look = costume()) {
        const double sx = look->scaleX();
        // Flips only when the sign disagrees with the request, so repeated calls do not toggle:
        // 0.5 becomes -0.5 on true and stays there on a second true.
        if (v ? sx > 0 : sx < 0) look->setScaleX(-sx);
    }
    mirroredCostume_ = v;
}

}  // namespace vlork
