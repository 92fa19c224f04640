/*
 * Links a Box2D body and a display object through the body's user data pointer, which is how code
 * that holds only a body finds its actor. update() copies the simulated pose to the costume and
 * then runs the subclass hook. destroy() takes the pair apart once, or only raises a flag while
 * the world is locked. Whichever side goes first, the link is cleared, so neither the body nor the
 * actor keeps a pointer to the other.
 */
#include "game/actor/Actor.h"

#include "game/VlorkMain.h"
#include "game/util/PhysVals.h"
#include "platform/MovieClip.h"

namespace vlork {

Actor::Actor(platform::ContainerPtr container, b2Body* body, platform::DisplayObjectPtr costume, int type)
    : type_(type) {
    if (body) {
        body_ = body;
        body_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    }
    costume_ = std::move(costume);
    if (costume_ && container) {
        container->addChild(costume_);
        if (auto* layer = container->parent()) main = dynamic_cast<VlorkMain*>(layer->parent());
    }
    container_ = std::move(container);
}

Actor::~Actor() {
    // An actor dropped without destroy() must not leave a body pointing at it.
    if (body_) body_->GetUserData().pointer = 0;
}

Actor* Actor::fromBody(const b2Body* body) {
    if (!body) return nullptr;
    auto* actor = reinterpret_cast<Actor*>(const_cast<b2Body*>(body)->GetUserData().pointer);
    // During destroy() the user data still points here while cleanUpBeforeRemoving() runs, so the
    // flag has to hide the actor.
    if (!actor || actor->destroying_ || actor->destroyed_) return nullptr;
    return actor;
}

void Actor::forgetWorld(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        auto* actor = reinterpret_cast<Actor*>(b->GetUserData().pointer);
        if (actor && actor->body_ == b) actor->body_ = nullptr;
        b->GetUserData().pointer = 0;
    }
}

void Actor::updateMyLook() {
    if (!costume_ || !body_) return;
    const b2Vec2 p = body_->GetPosition();
    costume_->setPosition(double(p.x) * PhysVals::RATIO, double(p.y) * PhysVals::RATIO);
    costume_->setRotation(double(body_->GetAngle()) * PhysVals::RAD_TO_DEG);
}

void Actor::update() {
    if (destroyed_) return;
    // A static body does not move, so its costume keeps the place that create() or setCostume()
    // gave it.
    if (body_ && body_->GetType() != b2_staticBody) updateMyLook();
    updateMore();
}

void Actor::applyDamage(double, double) {}

double Actor::costumeX() const { return costume_ ? costume_->x() : 0; }
double Actor::costumeY() const { return costume_ ? costume_->y() : 0; }

void Actor::setCostume(platform::DisplayObjectPtr costume) {
    if (destroyed_) return;
    costume_ = std::move(costume);
    if (costume_ && container_) {
        container_->addChild(costume_);
        updateMyLook();
    }
}

void Actor::destroy(bool cleanUp) {
    if (destroying_ || destroyed_) return;
    if (PhysVals::isLocked()) {
        // Removal inside a step is a flag for the frame loop, never a destruction.
        toBeRemovedOnUpdate = true;
        return;
    }
    destroying_ = true;
    // The removals below may drop the last outside reference; this one keeps the object alive
    // until the function returns. Without an owning shared_ptr, lock() gives null instead of
    // throwing.
    auto keepAlive = weak_from_this().lock();
    // Runs while body and costume still exist, so that an override can release what hangs on them.
    if (cleanUp) cleanUpBeforeRemoving();
    if (costume_ && container_ && container_->hasChild(costume_.get())) container_->removeChild(costume_);
    if (type_ == TYPE_WATER)
        if (auto* clip = dynamic_cast<platform::MovieClip*>(costume_.get())) clip->stop();
    costume_.reset();
    if (b2Body* b = body_) {
        body_ = nullptr;
        // Cleared first: the end-contact callbacks that DestroyBody runs see no actor here.
        b->GetUserData().pointer = 0;
        PhysVals::destroyBody(b);
    }
    destroyed_ = true;
    destroying_ = false;
}

}  // namespace vlork
