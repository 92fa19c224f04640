#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Tweenable.h"

namespace platform {

using Ease = double (*)(double);

namespace Easing {
double linear(double t);
double quadOut(double t);  // the default: every tween that names no easing uses it
double expoInOut(double t);
double expoOut(double t);
double strongIn(double t);   // quintic
double strongOut(double t);  // quintic
inline Ease defaultEase() { return quadOut; }
}  // namespace Easing

struct TweenVars {
    std::vector<std::pair<std::string, double>> props;
    Ease ease = Easing::defaultEase();
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    double delay = 0;  // seconds
};

// One running tween. Its target is held weakly: when the target has been dropped, the
// tween ends quietly, without its callbacks.
class Tween {
public:
    bool active() const { return active_; }
    double duration() const { return duration_; }
    // Retargets a running tween: new end values and duration, from where it stands now.
    void updateTo(const std::vector<std::pair<std::string, double>>& props, double newDuration);
    void kill();

private:
    friend class TweenEngine;
    struct Prop {
        std::string name;
        double start;
        double end;
    };
    std::weak_ptr<Tweenable> target_;
    const Tweenable* key_ = nullptr;
    std::vector<Prop> props_;
    double duration_ = 0;  // seconds
    double elapsed_ = 0;
    double delay_ = 0;
    Ease ease_ = nullptr;
    std::function<void()> onUpdate_, onComplete_;
    bool active_ = true;
    bool started_ = false;
    bool fromMode_ = false;
    std::vector<std::pair<std::string, double>> fromValues_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Steps every tween once per frame by the frame's elapsed time. A new tween of a property
// replaces the one running on that property of that object (whose completion then never
// runs); a zero duration completes at once. Tweens are not paused by the game's pause.
class TweenEngine {
public:
    // `startMs`: the clock when the engine starts, so that the first frame's step has its
    // real elapsed time.
    explicit TweenEngine(std::int64_t startMs = 0) : lastStep_(startMs) {}
    TweenPtr to(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars);
    // From the given values to the current ones.
    TweenPtr from(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars);
    bool isTweening(const Tweenable* target) const;
    void killTweensOf(const Tweenable* target);
    void step(std::int64_t nowMs);
    std::size_t activeCount() const;

private:
    TweenPtr start(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars, bool fromMode);
    void begin(Tween& t);
    void advance(Tween& t, double dt);
    std::vector<TweenPtr> tweens_;
    std::int64_t lastStep_;
};

// Shorthands on the current runtime's engine.
namespace Tweener {
TweenPtr to(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars);
TweenPtr from(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars);
bool isTweening(const Tweenable* target);
void killTweensOf(const Tweenable* target);
}  // namespace Tweener

// A free-standing tweenable number, for values that are not properties of a display object.
class TweenValue : public Tweenable {
public:
    explicit TweenValue(double v = 0) : value(v) {}
    bool tweenGet(std::string_view property, double& v) const override;
    bool tweenSet(std::string_view property, double v) override;
    double value;
};

}  // namespace platform
