#pragma once

// How a critter's two costumes are built from one picture. A critter is drawn in its
// costume's space, about the origin of the body that carries the costume, at scale 1 and
// facing left. The picture is split into what never moves (`body`), the face, which is
// drawn for an expression, and a few loose parts that flop about in a knock-out.
//
// The live costume shows the picture once, awake: the game stops it at its first frame and
// turns it with the body, so it is one still. The knocked-out costume plays KO_FRAMES
// frames: squashed by the blow, then wobbling, crossed eyes and dizzy stars.

#include <functional>
#include <string>
#include <vector>

#include "art/Eyes.h"
#include "art/Pose.h"

namespace art::critters {

// 700 ms at 40 frames per second: the longest a knocked-out critter is shown.
inline constexpr int KO_FRAMES = 28;

struct Face {
    bool knockedOut = false;
    EyeLook eyes;
};

struct Flop {
    std::string name;
    std::function<void(Graphics&)> draw;  // in costume space, as it hangs at rest
    Point pivot;                          // where it hangs from
    double swing = 0;                     // degrees it flails through in a knock-out
    bool behind = false;                  // under the body
};

struct CritterPicture {
    std::function<void(Graphics&)> body;
    std::function<void(Graphics&, const Face&)> face;
    std::vector<Flop> flops;
    Point crown;                   // the top of the head: the stars circle above it
    double starOrbit = 16;         // half the width of their circle
    Point pivot;                   // what the knocked-out critter wobbles about
    double wobble = 10;            // degrees of its first swing
    Eyes dazedEyes = Eyes::Cross;  // its eyes once the blow has sunk in
};

platform::MovieClipPtr liveClip(const CritterPicture& p);
platform::MovieClipPtr knockedOutClip(const CritterPicture& p);

// --- drawing helpers shared by the kinds ---

// A critter's eye: open while it is live; the marks of a knock-out are drawn larger, so that
// they read on the small critters too.
void critterEye(Graphics& g, Point c, double height, double wk, const Face& f, bool nearSide = true);
// Two rosy cheeks' worth of blush: one soft oval.
void blush(Graphics& g, Point c, double w, double h, double alpha = 0.55);
// A knocked-out tongue hanging from `m`, `size` long, tipped a little to the side.
void tongue(Graphics& g, Point m, double size, double lean = 0.3);

// --- the kinds' pictures, one file each, and the pop-ups ---
CritterPicture grizzlyPicture();
CritterPicture polarBearPicture();
CritterPicture penguinPicture();
CritterPicture ramPicture();
CritterPicture beaverPicture();
CritterPicture fishPicture();
void registerPopUpArt();

}  // namespace art::critters
