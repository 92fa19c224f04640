#include "art/VlorkArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art/DizzyStars.h"
#include "art/Style.h"
#include "art/Vlork.h"
#include "platform/Assets.h"

namespace art {

namespace {

using platform::MovieClip;
using platform::MovieClipPtr;
using ShapePtr = std::shared_ptr<platform::Shape>;

constexpr double kTau = 2 * std::numbers::pi;

// An unknown name falls back to the first entry of the table, so a new clip without an entry
// stands where the standing clip does. The reference stays valid because the table is static.
const HeroClipPlacement& placementOf(const std::string& clip) {
    for (auto& p : heroClipPlacements())
        if (p.clip == clip) return p;
    return heroClipPlacements().front();
}

// The rig is shared because the poser stored in the clip captures it. That copy keeps the rig
// alive after this struct is gone.
struct HeroClip {
    MovieClipPtr clip;
    std::shared_ptr<VlorkRig> rig;
};

// A hero clip of `frames` frames whose feet stand where the costume expects them. Parts
// that `behind` adds lie under the vlork; parts added to the clip afterwards lie over it.
HeroClip startHeroClip(const std::string& name, int frames,
                       const std::function<void(MovieClip&)>& behind = {}) {
    HeroClip h;
    h.clip = posedClip(frames);
    if (behind) behind(*h.clip);
    // The costume enlarges its clips by its scale; drawn that much smaller, the vlork's
    // outline comes out in the same weight as the rest of the world.
    h.rig = std::make_shared<VlorkRig>(*h.clip, heroFeetInClip(placementOf(name)), 1 / HERO_COSTUME_SCALE);
    return h;
}

// --- poses shared by the clips ---

// Eyes closing and opening over six frames from `start`.
double blinkAt(double i, double start) { return 1 - 0.95 * bump(i, start - 0.5, 6); }

// The standing rest pose breathes over 60 frames; every clip that ends standing ends on
// its frame 1.
constexpr int STAND_FRAMES = 60;
// Height and width change in opposite directions, so breathing doesn't seem to add snow. Arms and
// tails use phase offsets of their own, 0.08 and 0.2, so they don't move in step with the chest.
VlorkPose standPose(double i) {
    VlorkPose p;
    double breath = wave(i + 1, STAND_FRAMES);
    p.squashY = 1 + 0.022 * breath;
    p.squashX = 1 - 0.012 * breath;
    p.nearArm = -12 - 3 * wave(i + 1, STAND_FRAMES, 0.08);
    p.farArm = 12 + 3 * wave(i + 1, STAND_FRAMES, 0.08);
    p.drapeSwing = 8 + 3 * wave(i + 1, STAND_FRAMES, 0.2);
    p.muffBounce = -0.6 * breath;
    p.eyeOpen = blinkAt(i, 44);
    return p;
}

constexpr int WALK_FRAMES = 16;
// One full stride in 16 frames, the far foot half a cycle from the near one. At i = 0 the near
// foot passes at x = -1, lifted by 5, while the far foot is on the ground at x = 3. At i = 4 the
// near foot is furthest forward, at 5.5, and the far one furthest back, at -3.5.
VlorkPose walkPose(double i, bool blink) {
    VlorkPose p;
    double u = kTau * i / WALK_FRAMES;
    const double stride = 6.5, lift = 5;
    // Each foot swings forward in the air while the other carries the body back.
    p.nearFoot = {-1 + stride * std::sin(u), -lift * std::max(0.0, std::cos(u))};
    p.farFoot = {3 + stride * std::sin(u + std::numbers::pi), -0.5 - lift * std::max(0.0, std::cos(u + std::numbers::pi))};
    // The first term acts just while the foot is in the air, the second through the whole stride:
    // toes up in front, down behind. The far foot has the same formula with the signs that half a
    // cycle brings.
    p.nearFootTilt = 14 * std::sin(u) * std::max(0.0, std::cos(u)) + 6 * std::sin(u);
    p.farFootTilt = -14 * std::sin(u) * std::max(0.0, -std::cos(u)) - 6 * std::sin(u);
    // Lowest when the feet are apart, highest as they pass.
    double spread = std::abs(std::sin(u));
    // With the feet apart, spread is 1 and the body sits 1.0 lower; as they pass, it is 0 and the
    // body rises by 1.2. The squash below follows the same value, so the body is flattest when
    // lowest.
    p.bodyY = 2.2 * spread - 1.2;
    p.squashY = 1.02 - 0.05 * spread;
    p.squashX = 0.99 + 0.035 * spread;
    p.lean = 3 + 1.5 * std::cos(2 * u);
    p.bodyX = 0.5;
    // Each arm swings against the foot on its own side: when the near foot is furthest forward,
    // the near arm is at -32 and the far arm at 32.
    p.nearArm = -10 - 22 * std::sin(u);
    p.farArm = 10 + 22 * std::sin(u);
    p.look = 0.35;
    p.mouth = Mouth::Smile;
    p.drapeSwing = 30;
    p.flutter = 14;
    // Exactly two waves per loop. A number that isn't whole would make the tails jump when the
    // clip starts over.
    p.flutterPhase = 2 * i / WALK_FRAMES;
    p.muffBounce = 1.2 * spread - 0.6;
    // The two walk clips differ in nothing but the eyelids, so one can take over from the other at
    // the same frame without a visible step.
    if (blink) p.eyeOpen = blinkAt(i, 7);
    return p;
}

// --- the clips ---

MovieClipPtr standClip() {
    auto h = startHeroClip("VlorkStandAnimMC", STAND_FRAMES);
    // The lambda holds its own copy of the rig pointer; capturing h by reference would leave it
    // dangling once this function returns.
    h.clip->setPoser([rig = h.rig](MovieClip&, int f) { rig->pose(standPose(f - 1)); });
    return h.clip;
}

MovieClipPtr walkClip(const std::string& name, bool blink) {
    auto h = startHeroClip(name, WALK_FRAMES);
    h.clip->setPoser([rig = h.rig, blink](MovieClip&, int f) { rig->pose(walkPose(f - 1, blink)); });
    return h.clip;
}

// The game holds frame index 9 while rising and 15 while falling, and plays on from 16
// when the vlork lands; the frames after that settle back to standing.
constexpr int JUMP_FRAMES = 28;
MovieClipPtr jumpClip() {
    auto h = startHeroClip("VlorkJumpAnimMC", JUMP_FRAMES);
    // Every key pose below starts as a copy of this one, so a field it doesn't set keeps its
    // standing value.
    VlorkPose rest = standPose(0);

    VlorkPose crouch = rest;
    crouch.squashY = 0.88, crouch.squashX = 1.06, crouch.bodyY = 1;
    crouch.nearArm = -30, crouch.farArm = 30;
    crouch.eyes = Eyes::Happy, crouch.mouth = Mouth::Grin;
    crouch.nearFoot = {-8, 0}, crouch.farFoot = {9, -0.5};
    crouch.muffBounce = 1.5;

    // No jump pose sets the root, so the clip itself contains no height: just the body, arms and
    // feet change.
    VlorkPose rise = rest;
    rise.squashY = 1.05, rise.squashX = 0.95;
    rise.nearArm = -150, rise.farArm = 150;
    rise.nearFoot = {-5, -2}, rise.farFoot = {7, -3};
    rise.nearFootTilt = -28, rise.farFootTilt = -24;
    rise.lookY = -0.7, rise.mouth = Mouth::Grin;
    rise.drapeSwing = -4, rise.flutter = 8;
    rise.muffBounce = 2;

    VlorkPose apex = rest;
    apex.nearArm = -135, apex.farArm = 130;
    apex.nearFoot = {-7, -1.5}, apex.farFoot = {8, -2};
    apex.nearFootTilt = -12, apex.farFootTilt = -10;
    apex.mouth = Mouth::Ooh;
    apex.drapeSwing = 50, apex.flutter = 10;

    // The tails show the direction of travel. 90 would be straight back, so 100 lifts the tails
    // slightly above level, while the -4 of `rise` presses them down.
    VlorkPose fall = rest;
    fall.squashY = 1.03, fall.squashX = 0.97;
    fall.nearArm = -162, fall.farArm = 158;
    fall.nearFoot = {-8, 0}, fall.farFoot = {9, -0.5};
    fall.nearFootTilt = 6, fall.farFootTilt = 6;
    fall.eyes = Eyes::Wide, fall.lookY = 0.8, fall.mouth = Mouth::Ooh, fall.brows = 0.6;
    fall.drapeSwing = 100, fall.flutter = 12;
    fall.muffBounce = -2;

    VlorkPose land = rest;
    land.squashY = 0.84, land.squashX = 1.06;
    land.nearArm = -28, land.farArm = 28;
    land.nearFoot = {-10, 0}, land.farFoot = {11, -0.5};
    land.eyes = Eyes::Closed, land.mouth = Mouth::Grin;
    land.drapeSwing = 14;
    land.muffBounce = 3;

    VlorkPose rebound = rest;
    rebound.squashY = 1.045, rebound.squashX = 0.97;
    rebound.nearArm = -10, rebound.farArm = 10;
    rebound.mouth = Mouth::Smile;
    rebound.muffBounce = -1;
    rebound.drapeSwing = 2;

    VlorkPose settle = rest;
    settle.squashY = 0.985, settle.squashX = 1.01;

    // Rise is complete at 5 and still in place at 9, and fall is complete at 15, so the two frames
    // the game holds show finished poses. Moving those keys means changing the frames the game
    // stops on.
    Keys<VlorkPose> keys;
    keys.at(0, crouch)
        .at(2, crouch, ease::hold)
        .at(5, rise, ease::out)
        .at(9, rise)
        .at(12, apex)
        .at(15, fall, ease::in)
        .at(17, land, ease::in)
        .at(18, land)
        .at(21, rebound, ease::out)
        .at(24, settle)
        .at(27, rest);
    h.clip->setPoser([rig = h.rig, keys](MovieClip&, int f) {
        double i = f - 1;
        VlorkPose p = keys(i);
        // The key poses all leave the phase at 0, so it is set here to run evenly. The last pose
        // has no flutter, so the phase reached by then doesn't show.
        p.flutterPhase = i * 0.12;
        rig->pose(p);
    });
    return h.clip;
}

// A burst of impact: a white star that flashes out and fades.
ShapePtr addImpact(MovieClip& clip) {
    // Drawn around the origin so that the poser can turn and scale the star about its own centre.
    return addShape(clip, "impact", [](Graphics& g) {
        star(g, {0, 0}, 11, 5, 7, pal::HoneyLight, -90);
        star(g, {0, 0}, 6, 3, 7, pal::Snow, -64, Finish::NoOutline);
    });
}

// One-shot: recoils and hops back from a blow, then stands again by its frame index 25.
constexpr int HIT_FRAMES = 26;
MovieClipPtr hitClip() {
    auto h = startHeroClip("VlorkHitAnim2MC", HIT_FRAMES);
    VlorkPose rest = standPose(0);

    VlorkPose struck = rest;
    struck.squashX = 0.88, struck.squashY = 1.07, struck.lean = -5, struck.bodyX = 2;
    struck.nearArm = -165, struck.farArm = 150;
    struck.eyes = Eyes::Squeeze, struck.mouth = Mouth::Grimace;
    struck.drapeSwing = 70, struck.flutter = 12, struck.muffBounce = -2.5;

    // Up, peak and down are copied from one another, starting with struck, so they keep its
    // squeezed eyes and grimace. A change to struck shows in all of them. From land on, the poses
    // start from rest again.
    VlorkPose up = struck;
    // Unlike the jump, this hop is part of the clip: the root lifts the whole character by 10,
    // then 17, then 5 units, and land returns it to 0.
    up.root = {-1, -10};
    up.squashX = 0.95, up.squashY = 1.05, up.lean = -6;
    up.nearArm = -145, up.farArm = 125;
    up.nearFoot = {-6, -1}, up.farFoot = {7, -1.5};
    up.nearFootTilt = -20, up.farFootTilt = -16;

    VlorkPose peak = up;
    peak.root = {-1, -17};
    peak.lean = -5, peak.squashX = 1, peak.squashY = 1;
    peak.nearArm = -140, peak.farArm = 130;
    peak.drapeSwing = 40;

    VlorkPose down = peak;
    down.root = {-1, -5};
    down.lean = -3;
    down.nearFoot = rest.nearFoot, down.farFoot = rest.farFoot;
    down.nearFootTilt = 4, down.farFootTilt = 4;
    down.drapeSwing = 95, down.muffBounce = -2;

    VlorkPose land = rest;
    land.squashY = 0.89, land.squashX = 1.05, land.lean = -1;
    land.nearArm = -26, land.farArm = 26;
    land.eyes = Eyes::Closed, land.mouth = Mouth::Flat;
    land.muffBounce = 2.5, land.drapeSwing = 12;

    VlorkPose dazed = rest;
    dazed.squashY = 1.03, dazed.squashX = 0.98;
    dazed.nearArm = -24, dazed.farArm = 24;
    dazed.mouth = Mouth::Flat, dazed.brows = 0.8, dazed.lookY = 0.3;

    VlorkPose better = rest;
    better.brows = 0.3;

    Keys<VlorkPose> keys;
    keys.at(0, struck)
        .at(3, up, ease::out)
        .at(7, peak, ease::out)
        .at(12, down, ease::in)
        .at(14, land, ease::in)
        .at(17, dazed, ease::out)
        .at(21, better)
        .at(25, rest);

    auto impact = addImpact(*h.clip);
    h.clip->setPoser([rig = h.rig, keys, impact](MovieClip&, int f) {
        double i = f - 1;
        VlorkPose p = keys(i);
        p.flutterPhase = i * 0.1;
        // Until the daze the eyes are squeezed or shut and ignore eyeOpen. The blink is over
        // before frame index 25, so the clip ends with open eyes.
        if (i >= 17) p.eyeOpen = blinkAt(i, 19);
        rig->pose(p);
        // The blow lands on the front of the body.
        Point at = rig->bodyFrame(p).apply({15, -36});
        // The star grows from 0.6 to full size by frame index 5 and fades between 2 and 6, so it
        // is still growing as it disappears. Its place is taken from the body frame, so it moves
        // with the recoil.
        double k = ramp(i, 0, 5, ease::out);
        place(*impact, {at.x, at.y, i * 9, 0.6 + 0.4 * k, 0.6 + 0.4 * k}, 1 - ramp(i, 2, 6));
    });
    return h.clip;
}

// One-shot: topples backwards, bounces once and lies flat, out cold.
constexpr int KO_FRAMES = 40;
MovieClipPtr knockOutClip() {
    auto h = startHeroClip("VlorkKO_AnimMC", KO_FRAMES);
    VlorkPose rest = standPose(0);

    VlorkPose struck = rest;
    struck.squashX = 0.9, struck.squashY = 1.0;
    struck.nearArm = -95, struck.farArm = 95;
    struck.eyes = Eyes::Squeeze, struck.mouth = Mouth::Grimace;
    struck.drapeSwing = 60, struck.muffBounce = -2;

    VlorkPose tipping = struck;
    tipping.nearArm = -100, tipping.farArm = 100;
    tipping.nearFootTilt = 20, tipping.farFootTilt = 25;

    VlorkPose flat = rest;
    flat.squashX = 0.84, flat.squashY = 1.04;
    flat.nearArm = -100, flat.farArm = 60;
    flat.nearFoot = {-5, 0}, flat.farFoot = {7, 0};
    flat.nearFootTilt = 10, flat.farFootTilt = 16;
    flat.eyes = Eyes::Cross, flat.mouth = Mouth::Tongue, flat.blush = 0.4;
    flat.drapeSwing = 95, flat.muffBounce = 1;

    VlorkPose bounced = flat;
    bounced.squashX = 1.02, bounced.squashY = 0.98;
    bounced.nearArm = -130, bounced.farArm = 90;

    VlorkPose limp = flat;
    limp.squashX = 0.97, limp.squashY = 1;
    limp.nearArm = -95, limp.farArm = 70;

    Keys<VlorkPose> keys;
    keys.at(0, struck).at(4, tipping, ease::out).at(10, flat, ease::in).at(13, bounced, ease::out).at(16, flat, ease::in).at(20, limp);
    // The turn about the back heel: angle and lift are keyed on their own, so the body
    // swings on an arc instead of sliding across.
    Keys<double> angle, lift;
    angle.at(0, 0).at(4, -14, ease::out).at(10, -90, ease::in).at(13, -84, ease::out).at(16, -90, ease::in);
    lift.at(0, 0).at(10, -3, ease::in).at(13, -9, ease::out).at(16, -3, ease::in);

    auto stars = addDizzyStars(*h.clip, {4.6, 4, 4.6});
    h.clip->setPoser([rig = h.rig, keys, angle, lift, stars](MovieClip&, int f) {
        double i = f - 1;
        VlorkPose p = keys(i);
        p.root = Xform::turnAbout({-19, 0}, angle(i), 0, lift(i));
        // Feet twitch in the air once, then lie still.
        double twitch = bump(i, 22, 8);
        p.nearFootTilt += 18 * twitch * std::sin(i * 1.7);
        p.farFootTilt += 14 * twitch * std::sin(i * 1.7 + 1);
        rig->pose(p);
        Point face = rig->bodyFrame(p).apply({6, -33});
        orbit(stars, {face.x, face.y - 15}, 12, 3.5, i / 22.0, ramp(i, 12, 16));
    });
    return h.clip;
}

// One-shot: dizzy with stars circling the head, then shakes it off and stands again by
// its frame index 93.
constexpr int STUNNED_FRAMES = 94;
MovieClipPtr stunnedClip() {
    auto h = startHeroClip("VlorkStunnedAnimMC", STUNNED_FRAMES);
    auto stars = addDizzyStars(*h.clip, {5, 4.4, 5});
    h.clip->setPoser([rig = h.rig, stars](MovieClip&, int f) {
        double i = f - 1;
        VlorkPose rest = standPose(0);
        VlorkPose p = rest;
        double in = ramp(i, 0, 8, ease::out);
        double out = ramp(i, 74, 86);
        double dizzy = in * (1 - out);
        double sway = std::sin(kTau * i / 30);
        double bob = std::cos(kTau * i / 30);
        p.lean = 3 * sway * dizzy;
        p.bodyX = 0.6 * sway * dizzy;
        p.squashY = 1 - 0.035 * dizzy + 0.02 * bob * dizzy;
        p.squashX = 1 + 0.03 * dizzy;
        p.nearArm = lerp(rest.nearArm, -20 - 8 * bob, dizzy);
        p.farArm = lerp(rest.farArm, 20 - 8 * bob, dizzy);
        p.nearFoot = {rest.nearFoot.x - 1.5 * dizzy, 0};
        p.farFoot = {rest.farFoot.x + 1.5 * dizzy, -0.5};
        p.nearFootTilt = 8 * sway * dizzy;
        p.farFootTilt = -6 * sway * dizzy;
        p.drapeSwing = 8 + 20 * sway * dizzy;
        p.muffBounce = -1.2 * bob * dizzy;
        p.flutterPhase = i / 16.0;
        if (i < 5) {
            p.eyes = Eyes::Squeeze;
            p.mouth = Mouth::Grimace;
        } else if (i < 78) {
            p.eyes = Eyes::Dizzy;
            p.mouth = i < 40 ? Mouth::Wobbly : Mouth::Tongue;
            p.lookY = 0.2;
        } else {
            // Shakes it off: a quick no-no of the head, then a blink.
            double shake = bump(i, 77, 9);
            p.look = 0.9 * std::sin((i - 77) * 1.6) * shake;
            p.eyes = i < 86 ? Eyes::Squeeze : Eyes::Open;
            p.mouth = i < 88 ? Mouth::Flat : Mouth::Smile;
            p.eyeOpen = i < 86 ? 1 : blinkAt(i, 86);
        }
        rig->pose(p);
        Point crown = rig->bodyFrame(p).apply({2, -58});
        orbit(stars, crown, 16, 4, i / 26.0, 1 - ramp(i, 74, 84));
    });
    return h.clip;
}

// Loops; nervous glances around for about four seconds, then back to standing by its
// frame index 150 (the game lets it run to 163).
constexpr int CAUTIOUS_FRAMES = 164;
MovieClipPtr cautiousClip() {
    auto h = startHeroClip("VlorkCautiousAnimMC", CAUTIOUS_FRAMES);
    VlorkPose rest = standPose(0);

    VlorkPose tense = rest;
    tense.squashY = 0.95, tense.squashX = 1.03, tense.bodyY = 0.5;
    // Both arms swing forward, in front of the chest. For the near arm that is toward the body, so
    // pose() leaves its shoulder where it is.
    tense.nearArm = 35, tense.farArm = 30;
    tense.nearFoot = {-8, 0}, tense.farFoot = {9, -0.5};
    tense.eyes = Eyes::Wide, tense.brows = 1, tense.mouth = Mouth::Flat;
    tense.drapeSwing = 4;

    VlorkPose back = tense;
    back.look = -1, back.lean = -2, back.bodyX = 0;
    VlorkPose ahead = tense;
    ahead.look = 1, ahead.lean = 2, ahead.bodyX = 0;
    VlorkPose up = tense;
    up.look = 0.2, up.lookY = -1, up.squashY = 0.97, up.mouth = Mouth::Wobbly;
    VlorkPose relief = rest;
    relief.squashY = 0.94, relief.squashX = 1.04;
    relief.eyes = Eyes::Closed, relief.mouth = Mouth::Smile, relief.brows = 0.4;
    relief.nearArm = -26, relief.farArm = 26;

    // Two keys with the same pose hold a glance. The first look back lasts from 16 to 40 and turns
    // ahead over 8 frames; the second pair of glances turns in 4, which reads as growing alarm.
    Keys<VlorkPose> keys;
    keys.at(0, rest)
        .at(10, tense, ease::out)
        .at(16, back, ease::out)
        .at(40, back)
        .at(48, ahead)
        .at(70, ahead)
        .at(74, back, ease::out)
        .at(84, back)
        .at(88, ahead, ease::out)
        .at(96, ahead)
        .at(104, up)
        .at(124, up)
        .at(132, relief, ease::out)
        .at(140, relief)
        .at(150, rest);

    auto drop = addShape(*h.clip, "sweatDrop", [](Graphics& g) {
        outline(g, DETAIL);
        shadedFill(g, pal::IceLight, {-2.6, -7, 5.2, 9});
        g.moveTo(0, -7);
        g.curveTo(2.8, -2.5, 2.6, 0);
        g.curveTo(2.4, 2.4, 0, 2.4);
        g.curveTo(-2.4, 2.4, -2.6, 0);
        g.curveTo(-2.8, -2.5, 0, -7);
        g.closePath();
        g.endFill();
        highlight(g, around(-0.8, -0.6, 0.8, 1.1), 0.9);
    });
    h.clip->setPoser([rig = h.rig, keys, drop](MovieClip&, int f) {
        double i = f - 1;
        VlorkPose p = keys(i);
        // A shiver while tense, and quick blinks between glances.
        double tension = ramp(i, 6, 14) * (1 - ramp(i, 126, 134));
        // The shiver is added to the keyed offset, at most 0.4 to either side, while the muffs'
        // bounce on the next line replaces the keyed one.
        p.bodyX += 0.4 * tension * std::sin(i * 2.3);
        p.muffBounce = 0.6 * tension * std::sin(i * 2.3 + 1);
        // Wide eyes ignore eyeOpen, so a blink has to swap the expression. It falls between the
        // keys at 40 and 48, while the head is turning.
        if (p.eyes == Eyes::Wide && (i >= 42 && i <= 46)) p.eyes = Eyes::Closed;
        // Covers the change from the closed eyes of relief to the open ones of rest: the lids are
        // low around the middle of that stretch, then lift gradually.
        if (i >= 142) p.eyeOpen = blinkAt(i, 143);
        p.flutterPhase = i / 40.0;
        rig->pose(p);
        // A bead of sweat slides down the side of the head while it looks up.
        double slide = ramp(i, 98, 126, ease::linear);
        Point at = rig->bodyFrame(p).apply({-14 + 2 * slide, -44 + 10 * slide});
        // Rotation 0 keeps the drop upright whatever the body's lean. Its opacity starts at 96 and
        // ends at 130, a little outside the slide, so it appears and vanishes almost at rest.
        place(*drop, {at.x, at.y, 0, 1, 1}, bump(i, 96, 34) * 1.4);
    });
    return h.clip;
}

// The ice block around the vlork: its back faces lie under the vlork, the glassy front over
// it. Both are drawn in character space and follow the character's frame.
constexpr double CUBE_L = -36, CUBE_R = 29, CUBE_T = -68, CUBE_B = 3, CUBE_DEPTH = 7;

// The same rectangle as the front, moved CUBE_DEPTH to the right and up: x from -29 to 36, y from
// -75 to -4.
void drawIceBack(Graphics& g) {
    outline(g);
    g.beginGradientFill(platform::Gradient::linear(0, CUBE_T, 0, CUBE_B,
                                                   {{0, pal::IceLight, 0.9}, {1, pal::IceDeep, 0.9}}));
    g.drawRoundRect(CUBE_L + CUBE_DEPTH, CUBE_T - CUBE_DEPTH, CUBE_R - CUBE_L, CUBE_B - CUBE_T, 7);
    g.endFill();
}

// Paints from back to front: top and side faces, the front pane, then the shine. All fills are
// partly transparent, so the vlork underneath stays visible. The corners of the top and side faces
// start a little way in, r * 0.6 or r * 0.4, because the front pane's corners are rounded.
void drawIceFront(Graphics& g) {
    const double d = CUBE_DEPTH, w = CUBE_R - CUBE_L, r = 7;
    // Top and side faces, lit from above.
    outline(g);
    g.beginFill(pal::Frost, 0.85);
    g.moveTo(CUBE_L + r * 0.6, CUBE_T);
    g.lineTo(CUBE_L + d + r * 0.6, CUBE_T - d);
    g.lineTo(CUBE_R + d - r * 0.4, CUBE_T - d);
    g.lineTo(CUBE_R - r * 0.4, CUBE_T);
    g.closePath();
    g.endFill();
    g.beginFill(pal::IceDeep, 0.7);
    g.moveTo(CUBE_R, CUBE_T + r * 0.4);
    g.lineTo(CUBE_R + d, CUBE_T - d + r * 0.4);
    g.lineTo(CUBE_R + d, CUBE_B - d - r * 0.6);
    g.lineTo(CUBE_R, CUBE_B - r * 0.6);
    g.closePath();
    g.endFill();
    // The glassy front: the vlork shows through, tinted cold.
    g.beginGradientFill(platform::Gradient::linear(CUBE_L, CUBE_T, CUBE_R, CUBE_B,
                                                   {{0, pal::Frost, 0.55}, {0.5, pal::Ice, 0.42}, {1, pal::IceDeep, 0.6}}));
    g.drawRoundRect(CUBE_L, CUBE_T, w, CUBE_B - CUBE_T, r);
    g.endFill();
    // Shine: two streaks across the corner, a rim of frost and a few cracks.
    g.noLine();
    g.beginFill(pal::Snow, 0.7);
    g.moveTo(CUBE_L + 6, CUBE_T + 16);
    g.lineTo(CUBE_L + 16, CUBE_T + 5);
    g.lineTo(CUBE_L + 22, CUBE_T + 5);
    g.lineTo(CUBE_L + 6, CUBE_T + 22);
    g.closePath();
    g.endFill();
    g.beginFill(pal::Snow, 0.5);
    g.moveTo(CUBE_L + 6, CUBE_T + 29);
    g.lineTo(CUBE_L + 28, CUBE_T + 6);
    g.lineTo(CUBE_L + 31, CUBE_T + 6);
    g.lineTo(CUBE_L + 6, CUBE_T + 32);
    g.closePath();
    g.endFill();
    mark(g, {{CUBE_R - 4, CUBE_B - 22}, {CUBE_R - 10, CUBE_B - 16}, {CUBE_R - 9, CUBE_B - 10}, {CUBE_R - 16, CUBE_B - 5}},
         DETAIL, pal::Snow, 0.85, Curve::Sharp);
    // A side crack; it begins at the second point of the longer one, so the two read as a fork.
    mark(g, {{CUBE_R - 10, CUBE_B - 16}, {CUBE_R - 4, CUBE_B - 12}}, DETAIL, pal::Snow, 0.85);
    g.beginFill(pal::Snow, 0.8);
    g.drawRoundRect(CUBE_L + 3, CUBE_B - 6, w - 6, 4, 2);
    g.endFill();
    sparkle(g, {CUBE_R - 6, CUBE_T + 7}, 4);
    sparkle(g, {CUBE_L + 9, CUBE_B - 14}, 2.6, pal::Snow, 0.9);
}

// One-shot: frozen solid in a block of ice that rocks back and forth and comes to rest.
constexpr int ICE_FRAMES = 50;
MovieClipPtr iceCubedClip() {
    ShapePtr back;
    auto h = startHeroClip("VlorkIceCubedAnimMC", ICE_FRAMES,
                           [&](MovieClip& clip) { back = addShape(clip, "iceBack", drawIceBack); });
    // Added after the rig and therefore over the vlork, just as `back` was added before it.
    // startHeroClip() has already run the callback at this point, so `back` is set when the poser
    // copies it.
    auto front = addShape(*h.clip, "iceFront", drawIceFront);
    auto glint = addShape(*h.clip, "iceGlint", [](Graphics& g) { sparkle(g, {0, 0}, 6); });

    VlorkPose rest = standPose(0);
    VlorkPose shock = rest;
    shock.squashY = 1.06, shock.squashX = 0.95;
    shock.nearArm = -140, shock.farArm = 135;
    shock.nearFoot = {-6, 0}, shock.farFoot = {7, -0.5};
    shock.eyes = Eyes::Wide, shock.mouth = Mouth::Ooh, shock.brows = 1, shock.lookY = -0.2;
    shock.drapeSwing = 40, shock.muffBounce = -2;

    Keys<VlorkPose> keys;
    keys.at(0, rest).at(4, shock, ease::out);
    // The rock: back over the rear corner of the block, forward over the front one.
    Keys<double> tip;
    // Negative angles lean back. Each swing is smaller than the last (-11, 3, -1.5), and there is
    // a key at 0 between swings because the pivot changes there.
    tip.at(0, 0).at(14, 0).at(20, -11, ease::out).at(25, 0, ease::in).at(28, 3, ease::out).at(31, 0, ease::in)
        .at(33, -1.5, ease::out).at(35, 0, ease::in);

    h.clip->setPoser([rig = h.rig, keys, tip, back, front, glint](MovieClip&, int f) {
        double i = f - 1;
        VlorkPose p = keys(i);
        double a = tip(i);
        // The block turns about the bottom corner it leans on. At -11 degrees the rear corner
        // stays put and the front one, 65 away, rises by 12.4. At angle 0 the pivot makes no
        // difference, so switching corners doesn't make the block jump.
        p.root = Xform::turnAbout({a < 0 ? CUBE_L : CUBE_R, CUBE_B}, a);
        rig->pose(p);
        Xform ch = rig->characterFrame(p);
        // The block grows from the feet up, clear at first, then frosted over.
        double grow = ramp(i, 2, 12, ease::outBack);
        Point base = ch.apply({(CUBE_L + CUBE_R) / 2, CUBE_B});
        // Scaling happens about the middle of the block's base, so the ice rises from the ground.
        // Width starts at 0.4; the height is held at 0.05 or more, so the block is never squeezed
        // to nothing.
        Xform block{base.x, base.y, ch.rotation, 0.4 + 0.6 * grow, std::max(0.05, grow)};
        // Moves the base's middle, (-3.5, 3) in the drawing, to the origin, so that it lands on
        // `base` at every scale.
        Xform offset{-(CUBE_L + CUBE_R) / 2, -CUBE_B};
        place(*back, block.then(offset), ramp(i, 2, 8));
        place(*front, block.then(offset), ramp(i, 3, 12));
        // Two flashes, from 12 when the block is fully grown and from 42 when it has stopped
        // rocking. Between them tw is 0 and the glint is invisible.
        double tw = std::max(bump(i, 12, 8), bump(i, 42, 8));
        Point at = ch.apply({CUBE_R - 8, CUBE_T + 10});
        place(*glint, {at.x, at.y, i * 6, 0.5 + tw, 0.5 + tw}, tw);
    });
    return h.clip;
}

}  // namespace

const std::vector<HeroClipPlacement>& heroClipPlacements() {
    // The standing clip must stay first, because placementOf() falls back to the front entry. The
    // names have to match those given to startHeroClip().
    static const std::vector<HeroClipPlacement> table{
        {"VlorkStandAnimMC", 22, 36, {-30, -40, 60, 100}},
        {"VlorkWalkAnimMC", 23.6, 36.5, {-30, -40, 60, 100}},
        {"VlorkWalkWithBlinkAnimMC", 23.6, 36.5, {-30, -40, 60, 100}},
        {"VlorkHitAnim2MC", 34, 97, {-30, -40, 60, 120}, -30},
        {"VlorkKO_AnimMC", 87, 36.45, {-90, -40, 160, 100}},
        {"VlorkCautiousAnimMC", 18.55, 36.45, {-30, -40, 60, 100}},
        {"VlorkJumpAnimMC", 19.75, 36.45, {-30, -40, 60, 100}},
        {"VlorkStunnedAnimMC", 19, 42, {-30, -46, 60, 100}},
        {"VlorkIceCubedAnimMC", 215, 85, {-200, -100, 245, 230}},
    };
    return table;
}

// Solves that equation for the clip point whose costume position is (0, HERO_FEET_Y). The scale
// drops out of x because the target is 0: for the standing clip x = -22 + 30 = 8.
platform::Point heroFeetInClip(const HeroClipPlacement& p) {
    // costume = scale * (clip + t + rect corner) + (0, costumeY)
    return {-p.tx - p.rect.x, (HERO_FEET_Y - p.costumeY) / HERO_COSTUME_SCALE - p.ty - p.rect.y};
}

// These must equal the names that VlorkRig's constructor gives its clothing parts. The rig's other
// six parts are the bare body, face, arms and feet, which aren't listed.
const std::vector<std::string>& heroClothingNames() {
    static const std::vector<std::string> names{"earmuffFront", "earmuffBack", "scarf",     "scarfDrape1", "scarfDrape2",
                                                "rightMitten",  "leftMitten",  "rightBoot", "leftBoot"};
    return names;
}

// Each factory builds a new clip with a rig of its own, so two instances of one animation don't
// share shapes.
void registerVlorkArt() {
    auto& reg = platform::AssetRegistry::instance();
    reg.add("VlorkStandAnimMC", [] { return standClip(); });
    reg.add("VlorkWalkAnimMC", [] { return walkClip("VlorkWalkAnimMC", false); });
    reg.add("VlorkWalkWithBlinkAnimMC", [] { return walkClip("VlorkWalkWithBlinkAnimMC", true); });
    reg.add("VlorkJumpAnimMC", [] { return jumpClip(); });
    reg.add("VlorkHitAnim2MC", [] { return hitClip(); });
    reg.add("VlorkKO_AnimMC", [] { return knockOutClip(); });
    reg.add("VlorkStunnedAnimMC", [] { return stunnedClip(); });
    reg.add("VlorkIceCubedAnimMC", [] { return iceCubedClip(); });
    reg.add("VlorkCautiousAnimMC", [] { return cautiousClip(); });
}

}  // namespace art
