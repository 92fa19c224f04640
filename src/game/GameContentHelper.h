#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/actor/critters/Critter.h"
#include "game/actor/critters/CritterInfo.h"
#include "game/actor/critters/CritterWave.h"
#include "game/costume/ReadyVectorAnimation.h"
#include "game/util/PauseTimer.h"
#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"

namespace vlork {

class VlorkMain;

// Effects, damage pop-ups, the critter factory and the three continuous critter spawners.
// The poofs and gem poofs are drawn once into frames that every instance shares.
class GameContentHelper {
public:
    static constexpr double POOF_WIDTH = 111;
    static constexpr double POOF_HEIGHT = 66;
    static constexpr double POOF_HALF_WIDTH = 55.5;
    static constexpr double POOF_HALF_HEIGHT = 33;
    static constexpr double GEM_POOF_WIDTH = 101;
    static constexpr double GEM_POOF_HEIGHT = 214;
    // Where the gem-poof clip's origin lies on its canvas.
    static constexpr double GEM_POOF_ORIGIN_X = 62;
    static constexpr double GEM_POOF_ORIGIN_Y = 192;
    static constexpr double SLIDE_FIRST_MS = 40;
    static constexpr double SLIDE_PERIOD_MS = 4000;
    static constexpr int FISH_PERIOD = 180;
    static constexpr int FISH_START_COUNT = 120;
    static constexpr int PAIR_PERIOD = 240;
    static constexpr int PAIR1_START_COUNT = 80;
    static constexpr int PAIR2_START_COUNT = 40;
    static constexpr std::int32_t PAIR_LIFETIME = 200;

    explicit GameContentHelper(VlorkMain& main);

    // A poof centred on (x, y) at scale 1; the scale and rotation act about its top-left corner.
    void addPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1, double rotation = 0);
    // A gem rising out of a broken block at (x, y), and the gem awarded.
    void addIceGemPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1);
    void addStoneGemPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1);
    void addWoodGemPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1);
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

    // What each spawner brings every time, as data: the slide's one penguin, the four fish,
    // and the two penguin pairs (one group each, each on its own count).
    static const CritterWave& penguinSlideRound();
    static const CritterWave& fishTricksRound();
    static const CritterWave& penguinPairs();

    int lastDamageShown() const { return lastDamage_; }
    // The shared frames; empty where the art is missing.
    const FrameList& poofFrames() const { return *poofFrames_; }
    const FrameList& iceGemPoofFrames() const { return *iceGemPoofFrames_; }
    const FrameList& stoneGemPoofFrames() const { return *stoneGemPoofFrames_; }
    const FrameList& woodGemPoofFrames() const { return *woodGemPoofFrames_; }

private:
    using SharedFrames = std::shared_ptr<const FrameList>;
    // Every frame of a clip drawn with its origin at `origin` of a transparent canvas.
    static SharedFrames preRender(const std::string& clipName, const platform::Rectangle& canvas, platform::Point origin);
    void addEffect(const SharedFrames& frames, const platform::Rectangle& canvas, platform::Point topLeft,
                   double scaleX, double scaleY, double rotation);
    void addGemPoofAnim(const SharedFrames& frames, double x, double y, double scaleX, double scaleY);
    void bring(const CritterWave::Group& group);
    void onPenguinSlideComplete(const std::weak_ptr<PauseTimer>& timer, platform::ListenerId self);
    void fishTricksFrame();
    void penguin24Frame();
    // A per-frame handler on the game object's frame event, beside the frame loop.
    platform::ListenerId onEachFrame(void (GameContentHelper::*handler)());
    void detach(platform::ListenerId& id);

    VlorkMain& main_;
    const platform::Rectangle poofCanvas_{0, 0, POOF_WIDTH, POOF_HEIGHT};
    const platform::Rectangle gemPoofCanvas_{0, 0, GEM_POOF_WIDTH, GEM_POOF_HEIGHT};
    SharedFrames poofFrames_, iceGemPoofFrames_, stoneGemPoofFrames_, woodGemPoofFrames_;
    int lastDamage_ = 0;
    bool penguinSlide_ = false;
    platform::ListenerId fishTricks_ = 0, penguin24_ = 0;
    int fishCounter_ = 0;
    int pairCounter1_ = 0, pairCounter2_ = 0;
};

}  // namespace vlork
