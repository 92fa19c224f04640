#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Sprite.h"

namespace vlork {

// One level on the level map: the map's own clip of the level (its look, one frame per
// state), a number badge, and a locked and a completed mark.
class LevelSelector : public platform::Sprite {
public:
    static constexpr std::int32_t STATE_ENABLED = 1;
    static constexpr std::int32_t STATE_DISABLED = 2;
    static constexpr std::int32_t STATE_COMPLETED = 3;

    LevelSelector(double x, double y, platform::DisplayObjectPtr look, int levelNum, int state = STATE_DISABLED);

    const platform::DisplayObjectPtr& look() const { return look_; }
    int levelNum() const { return levelNum_; }
    int state() const { return state_; }
    // Moves the look to the state's frame; the marks are the map's to show.
    void setState(int state);
    const std::vector<std::int32_t>& unlockIndexes() const { return unlockIndexes_; }
    void setUnlockIndexes(std::vector<std::int32_t> levels) { unlockIndexes_ = std::move(levels); }
    const platform::DisplayObjectPtr& badge() const { return badge_; }
    const platform::DisplayObjectPtr& levelDisabled() const { return levelDisabled_; }
    const platform::DisplayObjectPtr& levelCompleted() const { return levelCompleted_; }

    // The badge shows the circle of a selected level from now on.
    void pressed();
    bool showsSelectedCircle() const;

private:
    platform::DisplayObjectPtr look_;
    int levelNum_;
    int state_ = STATE_DISABLED;
    std::vector<std::int32_t> unlockIndexes_;
    platform::DisplayObjectPtr badge_, levelDisabled_, levelCompleted_;
};

using LevelSelectorPtr = std::shared_ptr<LevelSelector>;

}  // namespace vlork
