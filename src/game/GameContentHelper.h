#pragma once

namespace vlork {

class VlorkMain;

// Effects, damage pop-ups, the critter factory and the spawners. For now: the water splash
// (when its art exists) and the calls the hero and the level clear make; the pre-rendered
// poofs, the pop-ups, the factory and the spawners come with their issue.
class GameContentHelper {
public:
    explicit GameContentHelper(VlorkMain& main) : main_(main) {}

    void addWaterSplash(double x, double y, double scaleX = 1, double scaleY = 1);
    void addDamageMC(double x, double y, int value);
    void stopContinuousPenguinSlide() {}
    void stopContinuousFishTricks() {}
    void stopContinuousPenguin24() {}

    int lastDamageShown() const { return lastDamage_; }

private:
    VlorkMain& main_;
    int lastDamage_ = 0;
};

}  // namespace vlork
