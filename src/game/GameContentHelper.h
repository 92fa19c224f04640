#pragma once

#include <cstdint>
#include <memory>

#include "game/actor/critters/Critter.h"
#include "game/actor/critters/CritterInfo.h"
#include "game/util/PauseTimer.h"
#include "platform/EventDispatcher.h"

namespace vlork {

class VlorkMain;

// Effects, damage pop-ups, the critter factory and the three continuous critter spawners.
class GameContentHelper {
public:
    static constexpr double SLIDE_FIRST_MS = 40;
    static constexpr double SLIDE_PERIOD_MS = 4000;
    static constexpr int FISH_PERIOD = 180;
    static constexpr int FISH_START_COUNT = 120;
    static constexpr int PAIR_PERIOD = 240;
    static constexpr int PAIR1_START_COUNT = 80;
    static constexpr int PAIR2_START_COUNT = 40;
    static constexpr std::int32_t PAIR_LIFETIME = 200;

    explicit GameContentHelper(VlorkMain& main) : main_(main) {}

    void addPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1, double rotation = 0);
    void addWaterSplash(double x, double y, double scaleX = 1, double scaleY = 1);
    void addDamageMC(double x, double y, int value);

    // The critter factory: the critter of the description's kind in the container (the game
    // content), given the description's set values and appended to the game object's
    // critters. Null, and nothing made, for a kind without a critter.
    CritterPtr addEnemyCritter(const platform::ContainerPtr& container, const CritterInfo& info);

    // Penguins sliding in from the right, the first 40 ms after the start, then every 4 s of
    // unpaused time until the first completion after a stop.
    void startContinuousPenguinSlide();
    void stopContinuousPenguinSlide() { penguinSlide_ = false; }
    bool spawnsPenguinSlider() const { return penguinSlide_; }
    // Four fish leaping out of the water, on the 61st unpaused frame and then every 181.
    void startContinuousFishTricks();
    void stopContinuousFishTricks();
    bool isRunningContFishTricks() const { return fishTricks_ != 0; }
    // Two pairs of penguins dropping in, on the 161st and 201st unpaused frames, then every 241.
    void startContinuousPenguin24();
    void stopContinuousPenguin24();
    bool isRunningContPeng24() const { return penguin24_ != 0; }

    int lastDamageShown() const { return lastDamage_; }

private:
    void onPenguinSlideComplete(const std::weak_ptr<PauseTimer>& timer, platform::ListenerId self);
    void fishTricksFrame();
    void penguin24Frame();
    // A per-frame handler on the game object's frame event, beside the frame loop.
    platform::ListenerId onEachFrame(void (GameContentHelper::*handler)());
    void detach(platform::ListenerId& id);

    VlorkMain& main_;
    int lastDamage_ = 0;
    bool penguinSlide_ = false;
    platform::ListenerId fishTricks_ = 0, penguin24_ = 0;
    int fishCounter_ = 0;
    int pairCounter1_ = 0, pairCounter2_ = 0;
};

}  // namespace vlork
