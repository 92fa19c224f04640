#pragma once

namespace vlork {

// The best results of one level: the fastest won run, the most gems of one won run, and the
// best final score together with the parts that made it up. The three may come from
// different runs.
class LevelStats {
public:
    explicit LevelStats(int levelNum) : _levelNum(levelNum) {}

    // Records one won run (the extra score comes before the final score).
    void chalengeStats(int time, int items, int health, int critters, int gems, int extra, int score);

    int levelNum() const { return _levelNum; }
    int bestLevelTime() const { return _bestLevelTime; }  // frames; -1 while never won
    int bestScore() const { return _bestScore; }
    int bestNumItems() const { return _bestNumItems; }
    int bestHealthScore() const { return _bestHealthScore; }
    int bestNumCritters() const { return _bestNumCritters; }
    int bestExtraScore() const { return _bestExtraScore; }
    int bestNumGems() const { return _bestNumGems; }

private:
    int _levelNum;
    int _bestLevelTime = -1;
    int _bestScore = 0;
    int _bestNumItems = 0;
    int _bestHealthScore = 0;
    int _bestNumCritters = 0;
    int _bestExtraScore = 0;
    int _bestNumGems = 0;
};

}  // namespace vlork
