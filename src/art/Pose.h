#pragma once

// Building posed clips: a clip of N frames whose parts are made once and posed per frame.
//
//     auto clip = art::posedClip(24);
//     auto wing = art::addShape(*clip, "wing", [](Graphics& g) { ...drawn once... });
//     art::Keys<double> flap;
//     flap.at(1, -20).at(12, 35, art::ease::inOut).at(24, -20, art::ease::inOut);
//     clip->setPoser([wing, flap](platform::MovieClip&, int f) {
//         art::place(*wing, {.x = 4, .y = -10, .rotation = flap(f)});
//     });
//
// Parts are posed through `Xform`s (position, rotation, scale). Hierarchies are composed by
// `parent.then(child)`, so a hand can hang from an arm that hangs from a body while every part
// stays a direct, named child of the clip. Parts whose outline must bend (ribbons, faces) are
// redrawn in the poser with `redraw`.
//
// Posers set transforms and alpha only, never `visible`: the game hides some named parts once
// and expects them to stay hidden in every frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MovieClip.h"
#include "platform/Shape.h"

namespace art {

using platform::Graphics;
using platform::Point;

// A placement without skew: scale, then rotate (degrees, clockwise on screen), then move.
struct Xform {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    Point apply(Point p) const;
    // The child's placement inside this one. Skew that a non-uniform scale would give a
    // rotated child is dropped; for the gentle squashes of cartoon poses it does not show.
    Xform then(const Xform& child) const;
    static Xform at(Point p, double rotation = 0) { return {p.x, p.y, rotation, 1, 1}; }
    // A turn about `pivot` (in the parent's space), then a move by (dx, dy).
    static Xform turnAbout(Point pivot, double degrees, double dx = 0, double dy = 0);
};

void place(platform::DisplayObject& o, const Xform& t);
void place(platform::DisplayObject& o, const Xform& t, double alpha);

// --- easing: maps 0..1 onto 0..1 ---
using Ease = double (*)(double);
namespace ease {
double linear(double t);
double in(double t);
double out(double t);
double inOut(double t);
double outBack(double t);  // overshoots a little, then settles
double hold(double t);     // stays at the start value until the next key
}  // namespace ease

double lerp(double a, double b, double t);
Point lerp(Point a, Point b, double t);
inline double blend(double a, double b, double t) { return lerp(a, b, t); }
inline Point blend(Point a, Point b, double t) { return lerp(a, b, t); }

// Values at key frames, eased in between. T needs `blend(a, b, t)` (found by lookup in T's
// namespace, or the overloads above). Before the first key the first value holds, after the
// last key the last.
template <class T>
class Keys {
public:
    // A key at `frame`; `e` shapes the way from the previous key to this one.
    Keys& at(double frame, T value, Ease e = ease::inOut) {
        auto it = keys_.begin();
        while (it != keys_.end() && it->frame <= frame) ++it;
        keys_.insert(it, Key{frame, std::move(value), e});
        return *this;
    }
    bool empty() const { return keys_.empty(); }
    T operator()(double frame) const {
        if (keys_.empty()) return T{};
        if (frame <= keys_.front().frame) return keys_.front().value;
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            const Key& b = keys_[i];
            if (frame <= b.frame) {
                const Key& a = keys_[i - 1];
                double span = b.frame - a.frame;
                double t = span > 0 ? (frame - a.frame) / span : 1;
                return blend(a.value, b.value, b.ease(t));
            }
        }
        return keys_.back().value;
    }

private:
    struct Key {
        double frame;
        T value;
        Ease ease;
    };
    std::vector<Key> keys_;
};

// --- timing helpers, for frames numbered from 1 ---
double cycle(double frame, double period);           // 0..1, repeating every `period` frames
double wave(double frame, double period, double phase = 0);  // sine, -1..1, phase in cycles
// 0 before `start`, 1 from `end` on, eased between.
double ramp(double frame, double start, double end, Ease e = ease::inOut);
// A bump: 0 outside [start, start + length], rising to 1 in its middle.
double bump(double frame, double start, double length);

// --- clips and parts ---
platform::MovieClipPtr posedClip(int frames);
std::shared_ptr<platform::Shape> addShape(platform::DisplayObjectContainer& parent, const std::string& name,
                                          const std::function<void(Graphics&)>& draw = {});
// Clears a shape's drawing and draws it anew.
void redraw(platform::Shape& s, const std::function<void(Graphics&)>& draw);

}  // namespace art
