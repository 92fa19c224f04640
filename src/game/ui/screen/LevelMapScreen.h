#pragma once

#include <cstdint>
#include <vector>

#include "game/ui/ArtClip.h"
#include "game/ui/LevelSelector.h"
#include "platform/Timer.h"

namespace vlork {

class UiManager;

// The screen from which the player chooses one of the 25 levels: the map art `LevelMapMC`,
// whose `levelsCont` holds the level clips `level1` to `level25` at their places. The
// user-interface manager waits for that art and then builds the selectors once.
class LevelMapScreen : public ArtClip {
public:
    static constexpr int NUM_LEVELS = 25;
    // The map's art is laid out for a screen of this height.
    static constexpr double ART_HEIGHT = 600;
    static constexpr double LEVEL_START_DELAY_MS = 500;

    explicit LevelMapScreen(UiManager& ui, double x = 0, double y = 0);
    ~LevelMapScreen() override;

    // Makes a selector of each level clip, in level order.
    void initLevelSelectors();
    // Stored states, entry i for level i + 1. They come from outside, so at most the first
    // 25 entries count and any value other than 1, 2 or 3 leaves its level as built.
    void applyLevelStates(const std::vector<int>& states);
    // At y 0, scaled by the screen height to its art's height, centred across.
    void placeOnScreen(double screenWidth, double screenHeight);

    // Level numbers outside 1 to 25 are ignored, as are calls before the selectors exist.
    void enableLevel(int n);
    void disableLevel(int n);
    void setAsCompleted(int n);

    const std::vector<LevelSelectorPtr>& levelMC_Vec() const { return levelMC_Vec_; }
    LevelSelector* selector(int n) const;
    LevelSelector* lastLevelSelected() const { return lastLevelSelected_; }
    std::int32_t lastLevelLoaded() const { return lastLevelLoaded_; }
    void setLastLevelLoaded(std::int32_t n) { lastLevelLoaded_ = n; }

    // The levels a win of level n unlocks through the win screen's close button.
    static std::vector<std::int32_t> unlockIndexesOf(int n);

private:
    // The state, with the marks that go with it.
    void showState(int n, int state);
    void onSelectorClick(LevelSelector& selector);

    UiManager& ui_;
    std::vector<LevelSelectorPtr> levelMC_Vec_;
    LevelSelector* lastLevelSelected_ = nullptr;
    std::int32_t lastLevelLoaded_ = 1;
    platform::TimerPtr timer_;
};

}  // namespace vlork
