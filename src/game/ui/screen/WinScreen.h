#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "game/ui/ArtClip.h"

namespace vlork {

// The screen over a won level (art `WinScreenMC`, drawn about its centre): the run's score
// and the level's best, line by line, and the close and next buttons, which the
// user-interface manager wires.
class WinScreen : public ArtClip {
public:
    static constexpr int ITEM_POINTS = 100;
    static constexpr int CRITTER_POINTS = 25;
    static constexpr double GROW_TIME = 1;       // seconds
    static constexpr double GROW_FROM = 0.01;    // scale

    // The text fields of the table, this run's and the best run's, line by line.
    static constexpr std::array<std::pair<const char*, const char*>, 7> FIELDS = {{
        {"timeScoreTF", "bestTimeScoreTF"},
        {"itemsScoreTF", "bestItemsScoreTF"},
        {"healthScoreTF", "bestHealthScoreTF"},
        {"crittersScoreTF", "bestCrittersScoreTF"},
        {"numGemsTF", "bestNumGemsTF"},
        {"extraScoreTF", "bestExtraScoreTF"},
        {"finalScoreTF", "bestFinalScoreTF"},
    }};

    // What a run is worth: 100 for each item left in the bar, half the hero's hit points,
    // 25 for each critter a block knocked out, and the points earned on critters.
    struct Score {
        int items = 0, health = 0, critters = 0, extra = 0;
        int final() const { return items + health + critters + extra; }
    };
    static Score score(int itemsLeft, double heroHp, int crittersDefeated, int extraScore);

    // One line of the table as it reads: the run, or the level's best.
    struct Line {
        int frames = 0, items = 0, health = 0, critters = 0, gems = 0, extra = 0, final = 0;
    };
    // The texts of a line, in the order of FIELDS.
    static std::array<std::string, FIELDS.size()> texts(const Line& line);

    WinScreen() : ArtClip("WinScreenMC") {}

    void showRun(const Line& line) { write(line, false); }
    void showBest(const Line& line) { write(line, true); }
    // Shown at full opacity, growing from its centre.
    void show();
    void hide();

private:
    void write(const Line& line, bool best);
};

using WinScreenPtr = std::shared_ptr<WinScreen>;

}  // namespace vlork
