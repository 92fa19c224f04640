#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/actor/critters/CritterWave.h"
#include "platform/Geometry.h"

namespace vlork {

// What a level runs at its start or at one of its checkpoints: steps, in order. Each step
// acts through `run`; so that a level can be read without playing it (by the terrain checks
// and the tools), a step also names the camera zoom it makes and the critters it brings.
struct LevelScript {
    // Where a script runs that belongs to no checkpoint: the level's start trigger.
    static constexpr int AT_START = 0;

    // A zoom of the game content (VlorkMain::zoomGameContent).
    struct Zoom {
        double factor = 1, offsetX = 0, offsetY = 0;
    };

    struct Step {
        std::function<void()> run;
        std::optional<Zoom> zoom;
        // The wave it brings, or the round its spawner brings again and again; null: none.
        std::shared_ptr<const CritterWave> critters;
    };

    int checkpointKind = AT_START;  // or the kind of the checkpoint whose function it is
    platform::Point at;             // that checkpoint's centre
    std::vector<Step> steps;

    void run() const {
        for (const Step& step : steps)
            if (step.run) step.run();
    }
};

}  // namespace vlork
