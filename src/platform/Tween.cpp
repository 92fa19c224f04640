/*
 * Moves named numeric properties of objects towards end values, a little on each step. A request
 * passes through start(), which takes the properties over from older tweens and puts the new one
 * in the engine's list; begin() reads the start values once the delay is used up, and advance()
 * writes the eased values and runs the callbacks. Stopping a tween only clears its active flag,
 * and its entry leaves the list at the end of the next step().
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"

namespace platform {

namespace Easing {
double linear(double t) { return t; }
double quadOut(double t) { return t * (2 - t); }
// The ends are pinned because the curve only comes near them: at t = 0 the first half would give
// 0.5 * 2^-10, about 0.0005. Both halves meet at 0.5.
double expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (t < 0.5) return 0.5 * std::pow(2, 20 * t - 10);
    return 1 - 0.5 * std::pow(2, -20 * t + 10);
}
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double strongIn(double t) { return t * t * t * t * t; }
double strongOut(double t) {
    double u = 1 - t;
    return 1 - u * u * u * u * u;
}
}  // namespace Easing

void Tween::updateTo(const std::vector<std::pair<std::string, double>>& props, double newDuration) {
    if (!active_) return;
    auto target = target_.lock();
    if (!target) {
        active_ = false;
        return;
    }
    // Every property restarts from its present value, and one not named in `props` keeps its old
    // end but runs over the new duration. With linear easing, a tween to 100 that stands at 40 and
    // is sent to 200 in 2 s passes 120 after 1 s.
    for (auto& p : props_) {
        double now;
        if (target->tweenGet(p.name, now)) p.start = now;
    }
    for (auto& [name, end] : props) {
        auto it = std::find_if(props_.begin(), props_.end(), [&](const Prop& p) { return p.name == name; });
        if (it != props_.end()) {
            it->end = end;
        } else {
            double now;
            if (target->tweenGet(name, now)) props_.push_back({name, now, end});
        }
    }
    duration_ = std::max(0.0, newDuration);
    elapsed_ = 0;
    started_ = true;
    delay_ = 0;
}

void Tween::kill() { active_ = false; }

TweenPtr TweenEngine::start(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars, bool fromMode) {
    auto t = std::make_shared<Tween>();
    if (!target) {
        // Callers get an inactive tween rather than null, so they can call its methods unchecked.
        t->active_ = false;
        return t;
    }
    t->target_ = target;
    // Serves only to compare identity and is never dereferenced, as the object may be gone.
    t->key_ = target.get();
    t->duration_ = std::max(0.0, seconds);
    t->delay_ = std::max(0.0, vars.delay);
    t->ease_ = vars.ease ? vars.ease : Easing::defaultEase();
    t->onUpdate_ = std::move(vars.onUpdate);
    t->onComplete_ = std::move(vars.onComplete);
    t->fromMode_ = fromMode;

    // The new tween takes over these properties from any tween running on the same object;
    // a tween left with nothing to animate ends without its completion.
    auto taken = [&](const std::string& name) {
        return std::any_of(vars.props.begin(), vars.props.end(), [&](auto& np) { return np.first == name; });
    };
    for (auto& other : tweens_) {
        if (!other->active_ || other->key_ != t->key_) continue;
        std::erase_if(other->props_, [&](const Tween::Prop& p) { return taken(p.name); });
        // A tween still waiting out its delay has its properties here, not yet in props_, so both
        // lists must be searched.
        std::erase_if(other->fromValues_, [&](auto& fv) { return taken(fv.first); });
        if (other->props_.empty() && other->fromValues_.empty()) other->active_ = false;
    }

    if (fromMode) {
        // From the given values to the present ones; the given values show at once.
        for (auto& [name, v] : vars.props) {
            // Read before tweenSet() overwrites it, since the present value becomes the end.
            double now;
            if (!target->tweenGet(name, now)) continue;
            t->props_.push_back({name, v, now});
            target->tweenSet(name, v);
        }
        t->started_ = true;
    } else {
        // Despite the name, these are end values here; begin() pairs them with start values.
        t->fromValues_ = vars.props;
    }
    tweens_.push_back(t);
    if (t->delay_ <= 0) begin(*t);
    // With no duration the callbacks run before the caller receives the tween.
    if (t->active_ && t->started_ && t->duration_ <= 0) advance(*t, 0);
    return t;
}

void TweenEngine::begin(Tween& t) {
    if (t.started_) return;
    auto target = t.target_.lock();
    if (!target) {
        t.active_ = false;
        return;
    }
    // Start values are read now, not at creation, so changes made to the object during the delay
    // don't cause a jump.
    for (auto& [name, end] : t.fromValues_) {
        double now;
        if (target->tweenGet(name, now)) t.props_.push_back({name, now, end});
    }
    t.fromValues_.clear();
    t.started_ = true;
}

void TweenEngine::advance(Tween& t, double dt) {
    auto target = t.target_.lock();
    if (!target) {
        t.active_ = false;  // the object is gone: end quietly
        return;
    }
    t.elapsed_ += dt;
    // Frame steps of 0.025 s do not add up exactly in binary: a 4 s tween would otherwise
    // end a frame late, at 3.9999999 s.
    constexpr double ROUNDING = 1e-9;
    double k = t.duration_ <= 0 || t.elapsed_ + ROUNDING >= t.duration_ ? 1.0 : t.elapsed_ / t.duration_;
    double e = k >= 1 ? 1.0 : t.ease_(k);
    // From 0 to 100 over 2 s with quadOut, 0.5 s gives k = 0.25, e = 0.25 * 1.75 = 0.4375 and the
    // value 43.75.
    for (auto& p : t.props_) target->tweenSet(p.name, p.start + (p.end - p.start) * e);
    if (t.onUpdate_) {
        auto f = t.onUpdate_;
        f();
    }
    // The flag is tested again because onUpdate_ may have killed the tween, which must then not
    // complete.
    if (k >= 1 && t.active_) {
        // Cleared before the callback, so that code run on completion no longer finds this tween
        // running.
        t.active_ = false;
        if (t.onComplete_) {
            auto f = t.onComplete_;
            f();
        }
    }
}

TweenPtr TweenEngine::to(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars) {
    return start(target, seconds, std::move(vars), false);
}

TweenPtr TweenEngine::from(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars) {
    return start(target, seconds, std::move(vars), true);
}

bool TweenEngine::isTweening(const Tweenable* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
        // A new object can get the address of a dead one, so a matching key counts only while the
        // target lives.
        return t->active_ && t->key_ == target && !t->target_.expired();
    });
}

void TweenEngine::killTweensOf(const Tweenable* target) {
    for (auto& t : tweens_)
        if (t->key_ == target) t->active_ = false;
}

std::size_t TweenEngine::activeCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->active_; });
}

void TweenEngine::step(std::int64_t nowMs) {
    // A clock that goes backwards counts as no time passed.
    double dt = std::max<std::int64_t>(0, nowMs - lastStep_) / 1000.0;
    lastStep_ = nowMs;
    // Tweens made by callbacks during this step wait for the next one.
    std::vector<TweenPtr> snapshot = tweens_;
    // Callbacks may add to tweens_, which would invalidate iterators into it; the copy also keeps
    // each tween alive through its turn.
    for (auto& t : snapshot) {
        if (!t->active_) continue;
        double left = dt;
        if (!t->started_) {
            if (t->delay_ > left) {
                t->delay_ -= left;
                continue;
            }
            // Time beyond the delay goes to the animation: with a 0.04 s delay and 0.025 s steps,
            // the second step uses 0.015 s for the delay and advances by 0.01 s.
            left -= t->delay_;
            t->delay_ = 0;
            begin(*t);
            if (!t->active_) continue;
        }
        advance(*t, left);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_; });
}

namespace Tweener {
TweenPtr to(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars) {
    return Runtime::current().tweens().to(target, seconds, std::move(vars));
}
TweenPtr from(const std::shared_ptr<Tweenable>& target, double seconds, TweenVars vars) {
    return Runtime::current().tweens().from(target, seconds, std::move(vars));
}
bool isTweening(const Tweenable* target) { return Runtime::current().tweens().isTweening(target); }
void killTweensOf(const Tweenable* target) { Runtime::current().tweens().killTweensOf(target); }
}  // namespace Tweener

// Any name reaches the same number, but start() replaces tweens by name, so two under different
// names would both write it.
bool TweenValue::tweenGet(std::string_view, double& v) const {
    v = value;
    return true;
}

bool TweenValue::tweenSet(std::string_view, double v) {
    value = v;
    return true;
}

}  // namespace platform
