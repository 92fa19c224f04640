#pragma once

// The hero, "the vlork": a round snow creature seen three-quarters from the front, facing
// right. It is a rig of parts that are direct children of its clip, posed from a `VlorkPose`.
//
// Character space: the point between the feet, on the ground, is (0, 0); up is -y. The body
// is a gumdrop 48 wide and 52 tall whose own origin is the middle of its bottom, so squash
// and stretch keep it on the ground.
//
// The clothing parts carry the names the game hides: earmuffFront, earmuffBack, scarf,
// scarfDrape1, scarfDrape2, leftMitten, rightMitten, leftBoot, rightBoot. "Left" is the
// near side (drawn in front of the body), "right" the far side. Under each piece there is
// a bare snow hand, foot or head, so the vlork is complete without clothing.

#include <memory>

#include "art/Eyes.h"
#include "art/Pose.h"

namespace art {

enum class Mouth { Smile, Grin, Open, Ooh, Flat, Wobbly, Grimace, Tongue };

struct VlorkPose {
    Xform root;  // the whole character, in character space (pivot: between the feet)
    // Body: offset, lean (degrees, + leans forward), squash about the body's bottom.
    double bodyX = 0, bodyY = 0, lean = 0, squashX = 1, squashY = 1;
    // Arms: swing in degrees from hanging straight down, + toward the front.
    double nearArm = -12, farArm = 12;
    // Feet: the middle of each sole in character space, and a tilt (+ toes up).
    Point nearFoot{-7, 0}, farFoot{8, -0.5};
    double nearFootTilt = 0, farFootTilt = 0;
    // Face: look -1 (over the shoulder) .. 1 (straight ahead), lookY -1 up .. 1 down.
    double look = 0, lookY = 0, eyeOpen = 1, brows = 0;  // brows: + worried, - cross
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    double blush = 1;
    // Scarf tails: swing back in degrees, flutter (wave amount and phase in cycles).
    double drapeSwing = 8, flutter = 0, flutterPhase = 0;
    double muffBounce = 0;  // earmuffs lagging behind the head, + down
};

// Numbers blend; the expression (eyes, mouth) switches halfway.
VlorkPose blend(const VlorkPose& a, const VlorkPose& b, double t);

class VlorkRig {
public:
    // Adds the parts to `clip`, above anything it already has. `anchor` is where the feet
    // stand in the clip's own space; `scale` sizes the whole character there.
    VlorkRig(platform::MovieClip& clip, Point anchor, double scale = 1);

    void pose(const VlorkPose& p);
    // Character space to clip space, and body space to clip space, for extras that follow.
    Xform characterFrame(const VlorkPose& p) const;
    Xform bodyFrame(const VlorkPose& p) const;
    Point anchor() const { return anchor_; }

private:
    using ShapePtr = std::shared_ptr<platform::Shape>;
    Point anchor_;
    double scale_;
    ShapePtr drape2_, muffBack_, farArm_, farMitten_, farFoot_, farBoot_, body_, face_, scarf_, drape1_,
        muffFront_, nearFoot_, nearBoot_, nearArm_, nearMitten_;
};

}  // namespace art
