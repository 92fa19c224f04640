#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/GameContentHelper.h"
#include "game/actor/critters/Critter.h"
#include "game/actor/critters/CritterInfo.h"

// A stand-in for a placed block: a box of the block type and a material that notes every
// damage the contact rules deal it.
class RecordingBlock : public vlork::Actor {
public:
    struct Hit {
        double amount, multiplier;
    };
    RecordingBlock(b2Body* body, int material);
    void applyDamage(double amount, double multiplier) override { hits.push_back({amount, multiplier}); }
    std::vector<Hit> hits;
};

// A flat level (ground top at y 500, the hero standing at x 300) and the critter factory.
class CritterFixture : public ::testing::Test {
protected:
    static constexpr double GROUND = 500;
    GameHarness h;

    vlork::VlorkMain& game() { return h.game(); }
    vlork::GameContentHelper& helper() { return *game().gameContentHelper; }
    void SetUp() override { start(); }
    void start(GameHarness::FlatLevel level = {});

    vlork::CritterPtr spawn(std::int32_t kind, double x, double y, double scale = 1,
                            const std::function<void(vlork::CritterInfo&)>& more = {});
    // A box of the block type, `half` its half-extents in pixels.
    std::shared_ptr<RecordingBlock> recordingBlock(double x, double y, double halfW, double halfH, int material,
                                                   b2BodyType type = b2_staticBody);
    bool inScene(const vlork::CritterPtr& c) const;
    // Frames until the condition holds; -1 when it did not within the limit.
    int frameUntil(const std::function<bool()>& done, int limit = 400);
    // The plays of sounds whose names begin with the prefix since the log was last cleared.
    std::vector<platform::SoundMixer::PlayRecord> played(const std::string& prefix);
    // The value of the score pop-up made last, and how many there are in the scene; -1, 0 without.
    int lastScorePop();
    int scorePopCount();
    void clearSounds() { h.runtime.sound().clearLog(); }
};
