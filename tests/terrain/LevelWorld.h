#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <vector>

#include "GameHarness.h"

namespace vlork {
class CheckPoint;
}

namespace terrain_test {

// The level the game is playing, as its real start built it: the terrain and water bodies
// that the terrain factory made from the level's placements, and questions about them.
class LevelWorld {
public:
    // With `exceptPiece`, the placements of that piece id are left out.
    explicit LevelWorld(vlork::VlorkMain& game, int exceptPiece = 0);

    const std::vector<b2Body*>& terrain() const { return terrain_; }
    const std::vector<b2Body*>& water() const { return water_; }

    // Whether a shape at a transform (metres) overlaps a terrain fixture, or with
    // `withWater` also a water strip.
    bool overlaps(const b2Shape& shape, const b2Transform& at, bool withWater) const;
    bool overlaps(const b2Shape& shape, b2Vec2 centrePx, bool withWater) const;
    // Whether any fixture of the hero's box or wheel, where they are now, overlaps terrain or
    // water (its ground sensor pushes nothing and does not count).
    bool overlapsHero(const vlork::VlorkActor& hero) const;
    // The first terrain surface below (x, fromY) within `range` pixels.
    std::optional<double> groundBelow(double x, double fromY, double range) const;
    // The lowest point of any terrain fixture, pixels.
    double lowestPoint() const;

private:
    std::vector<b2Body*> terrain_, water_;
};

// The hero's box centre in pixels.
b2Vec2 heroCentre(const vlork::VlorkActor& hero);
// Puts the hero's three bodies where the hero builds them for a start at (x, y), at rest,
// with its wheel locked as when no key is held.
void placeHero(vlork::VlorkActor& hero, double x, double y);
// Whether the hero's box touches a body (a checkpoint's sensor) or a water strip.
bool boxTouches(const vlork::VlorkActor& hero, const b2Body* body);
bool boxInWater(const vlork::VlorkActor& hero);

// The game's contact rules switched off while it lives: checkpoints and water do not react
// to the hero, so the game can be probed without changing the level.
class ContactRulesOff {
public:
    explicit ContactRulesOff(vlork::VlorkMain& game);
    ~ContactRulesOff();
    ContactRulesOff(const ContactRulesOff&) = delete;
    ContactRulesOff& operator=(const ContactRulesOff&) = delete;

private:
    vlork::VlorkMain& game_;
};

// Stands the hero on the first ground below (x, fromY) within `range` and runs the game for
// 40 frames with no input (the contact rules must be off). Returns the ground height when
// the hero fits there and then stands on terrain, out of the water; nothing otherwise.
std::optional<double> standHeroAt(GameHarness& h, const LevelWorld& world, double x, double fromY, double range);

// The arrow keys held for the next frame; only changes are sent.
class HeroKeys {
public:
    explicit HeroKeys(GameHarness& h) : h_(h) {}
    ~HeroKeys() { hold(false, false, false); }
    HeroKeys(const HeroKeys&) = delete;
    HeroKeys& operator=(const HeroKeys&) = delete;
    void hold(bool right, bool left, bool up);

private:
    void set(int code, bool& state, bool down);
    GameHarness& h_;
    bool right_ = false, left_ = false, up_ = false;
};

// The 25 levels in five groups of five: each group is one test process with one game, as
// making the game costs far more than starting a level in it.
constexpr int LEVEL_GROUPS = 5;
std::vector<int> levelGroup(int group);

}  // namespace terrain_test
