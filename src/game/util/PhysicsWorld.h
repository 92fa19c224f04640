#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace vlork {

class JointRef;

// The one b2World of the run (gravity 10 down, sleeping allowed) with a static ground body
// for joints, the deferral queue of body-type and bullet changes asked for while the world
// steps, and a destruction listener through which joints destroyed with their bodies are
// forgotten. Making one registers it as PhysVals::physics().
class PhysicsWorld final : public b2DestructionListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    b2Body* groundBody() const { return ground_; }
    void setContactListener(b2ContactListener* listener) { world_->SetContactListener(listener); }

    // One step, then the forces are cleared and the queued changes applied in order.
    void step(double seconds, int velocityIterations, int positionIterations);
    std::size_t queuedChanges() const { return queue_.size(); }

    void setBodyType(b2Body* body, b2BodyType type);
    void setBullet(b2Body* body, bool bullet);
    b2BodyType pendingType(const b2Body* body) const;
    bool pendingBullet(const b2Body* body) const;
    // Drops the queued changes of a body about to be destroyed.
    void forget(const b2Body* body);

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    // Says on stderr what was refused; aborts in debug builds.
    static void refuse(const char* what);

private:
    friend class JointRef;
    struct Change {
        b2Body* body;
        bool isType;
        b2BodyType type;
        bool bullet;
    };
    void applyQueue();
    static void apply(const Change& c);
    void request(const Change& c);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Change> queue_;
    std::vector<JointRef*> watchers_;
};

// A joint pointer that becomes null when the joint is destroyed, explicitly or together with
// one of its bodies.
class JointRef {
public:
    JointRef() = default;
    explicit JointRef(b2Joint* joint) { reset(joint); }
    ~JointRef();
    JointRef(const JointRef&) = delete;
    JointRef& operator=(const JointRef&) = delete;

    b2Joint* get() const { return joint_; }
    explicit operator bool() const { return joint_ != nullptr; }
    // Watches another joint (or none) without destroying the one held.
    void reset(b2Joint* joint = nullptr);
    // Destroys the held joint in the world, if there is one.
    void destroy();

private:
    friend class PhysicsWorld;
    void detach();
    b2Joint* joint_ = nullptr;
    PhysicsWorld* owner_ = nullptr;
};

}  // namespace vlork
