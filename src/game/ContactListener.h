#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <optional>

namespace vlork {

class Actor;
class VlorkMain;

// The game's one contact listener: turns the contacts of a physics step into game events.
// The hero touching and leaving checkpoints, critters and the hero falling into water, the
// hit sounds of placed blocks, frozen blocks waking up, and the damage that critters deal to
// blocks and to the hero and take themselves. Inside the step every body-type and bullet
// change goes through the physics facade's queue; the conditions read the pending values.
class ContactListener : public b2ContactListener {
public:
    // What a critter of one kind does to what it hits.
    struct CritterDamage {
        std::int32_t kind;
        // The block's multiplier by material.
        double wood, ice, stone;
        // The hero's call: applyDamage(heroAmount, heroMultiplier), the amount being
        // heroFactor × 200 × scale, or heroFixed when that is set.
        double heroFactor;
        double heroMultiplier;
        std::optional<double> heroFixed;
        // The hurt sound: the hard hit or a random one, at SFX_VOLUME × volume (× scale).
        bool hardHit;
        double volume;
        bool volumeByScale;

        double blockMultiplier(std::int32_t material) const;
    };
    // The row of a critter kind, or null for a kind that has none.
    static const CritterDamage* damageOf(std::int32_t kind);

    static constexpr double CRITTER_VS_BLOCK_DAMAGE = 300;   // × the critter's scale
    static constexpr double CRITTER_VS_PLAYER_DAMAGE = 200;  // × the critter's scale

    explicit ContactListener(VlorkMain& main) : main_(main) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    void beginFromSide(Actor* self, Actor* other, bool sideA);
    void solveCritterVsWater(Actor* critter, Actor* water);
    void solveWaterVsPlayerContact(Actor* water, Actor* hero);
    void solveBuildingBlockRegularContact(Actor* block, Actor* other);
    // True when the actor was a critter and the callback is done with the contact.
    bool postSolveFromSide(Actor* critter, Actor* other, float impulse);
    void solveCritterOutOnAnythingContact(Actor* critter, Actor* other, float impulse);
    void solveCritterVsBuildingBlockContact(Actor* critter, Actor* block);
    void solveCritterVsPlayerContact(Actor* critter, Actor* hero);

    VlorkMain& main_;
};

}  // namespace vlork
