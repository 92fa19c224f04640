#pragma once

#include <vector>

#include "game/actor/critters/CritterInfo.h"
#include "game/manager/SoundManager.h"

namespace vlork {

// The critters that a level script or a spawner brings, as data: groups at their times after
// the wave starts, each with the cries and the flags that go with it. The level manager runs
// a wave (LevelManager::runWave); tests and tools read where its critters come.
struct CritterWave {
    // A critter's cry: one of the sound manager's cries at SFX_VOLUME times the factor.
    struct Cry {
        void (SoundManager::*play)(double volume);
        double factor = 1;
    };

    // What comes at one time. Groups of the same time come together, in table order, and
    // each runs its critters, then its cries, then its flags.
    struct Group {
        double atMs = 0;  // after the wave starts; 0: at once
        std::vector<CritterInfo> critters;
        std::vector<Cry> cries;
        bool okToEndDefense = false;
        bool won = false;
    };

    std::vector<Group> groups;
    // The wave reads the hero's x once as it starts, and every critter's x counts from it.
    bool besideHero = false;
};

}  // namespace vlork
