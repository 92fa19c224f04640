#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/DisplayObjectContainer.h"
#include "platform/EventDispatcher.h"

namespace vlork {

class VlorkMain;

// Base of every object in the scene that has a physics body: ties one body to one costume
// shown in a container, and carries what the frame loop and the contact rules read.
//
// Actors are reference counted (make them with Actor::create) and outlive their destroy():
// lists, timers, tweens and level scripts may still hold one. A destroyed actor has no body
// and no costume, and every later call on it is harmless.
class Actor : public platform::EventDispatcher, public std::enable_shared_from_this<Actor> {
public:
    static constexpr int TYPE_CHECK_POINT = 0;
    static constexpr int TYPE_TERRAIN = 1;
    static constexpr int TYPE_BUILDING_BLOCK = 2;
    static constexpr int TYPE_GROUND_SENSOR = 10;
    static constexpr int TYPE_BROKEN_BUILDING_BLOCK = 20;
    static constexpr int TYPE_PLAYER = 100;
    static constexpr int TYPE_WATER = 123;
    static constexpr int TYPE_CRITTER = 200;
    static constexpr double DEFAULT_HP = 800;
    static constexpr double MAX_Y_LIMIT = 1600;

    // Builds the actor and then places its costume by its own (possibly overridden)
    // updateMyLook(), which a C++ constructor cannot reach.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto actor = std::make_shared<T>(std::forward<Args>(args)...);
        actor->updateMyLook();
        return actor;
    }

    // Any of the first three may be null. Use create().
    Actor(platform::ContainerPtr container, b2Body* body, platform::DisplayObjectPtr costume, int type);
    ~Actor() override;

    virtual void updateMyLook();
    void update();
    virtual void onContactBegin() {}
    virtual void onContactEnd() {}
    virtual void updateMore() {}
    void destroy(bool cleanUp = true);
    virtual void cleanUpBeforeRemoving() {}
    virtual void applyDamage(double amount, double multiplier = 1);

    // The live actor a body carries, or null (no actor, or one that is being destroyed).
    static Actor* fromBody(const b2Body* body);
    // Before a world goes: every actor whose body is in it lets go of the body.
    static void forgetWorld(b2World& world);

    double costumeX() const;
    double costumeY() const;
    const platform::DisplayObjectPtr& costume() const { return costume_; }
    void setCostume(platform::DisplayObjectPtr costume);
    int type() const { return type_; }
    b2Body* body() const { return body_; }
    const platform::ContainerPtr& container() const { return container_; }
    int contactCheckType() const { return contactCheckType_; }
    void setContactCheckType(int v) { contactCheckType_ = v; }
    double hp() const { return hp_; }
    void setHp(double v) { hp_ = v; }
    bool contactDamageEnabled() const { return contactDamageEnabled_; }
    void setContactDamageEnabled(bool v) { contactDamageEnabled_ = v; }
    bool isDestroyed() const { return destroyed_; }

    bool toBeRemovedOnUpdate = false;
    bool flag2 = false;

protected:
    // The game object, found as the container's grandparent (null without costume or container).
    VlorkMain* main = nullptr;

private:
    b2Body* body_ = nullptr;
    platform::DisplayObjectPtr costume_;
    platform::ContainerPtr container_;
    int type_;
    double hp_ = DEFAULT_HP;
    int contactCheckType_ = 0;
    bool contactDamageEnabled_ = true;
    bool destroying_ = false;
    bool destroyed_ = false;
};

using ActorPtr = std::shared_ptr<Actor>;
using ActorList = std::vector<ActorPtr>;

}  // namespace vlork
