#pragma once

#include <memory>
#include <string>

#include "game/costume/ReadyVectorAnimation.h"
#include "platform/Geometry.h"

namespace vlork {

class VlorkMain;

// Effects, damage pop-ups, the critter factory and the spawners. For now: the poofs and gem
// poofs, drawn once into frames that every instance shares, the water splash (when its art
// exists) and the calls the hero and the level clear make; the pop-ups, the factory and the
// spawners come with their issue.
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

    explicit GameContentHelper(VlorkMain& main);

    // A poof centred on (x, y) at scale 1; the scale and rotation act about its top-left corner.
    void addPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1, double rotation = 0);
    // A gem rising out of a broken block at (x, y), and the gem awarded.
    void addIceGemPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1);
    void addStoneGemPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1);
    void addWoodGemPoofAnim(double x, double y, double scaleX = 1, double scaleY = 1);
    void addWaterSplash(double x, double y, double scaleX = 1, double scaleY = 1);
    void addDamageMC(double x, double y, int value);
    void stopContinuousPenguinSlide() {}
    void stopContinuousFishTricks() {}
    void stopContinuousPenguin24() {}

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

    VlorkMain& main_;
    const platform::Rectangle poofCanvas_{0, 0, POOF_WIDTH, POOF_HEIGHT};
    const platform::Rectangle gemPoofCanvas_{0, 0, GEM_POOF_WIDTH, GEM_POOF_HEIGHT};
    SharedFrames poofFrames_, iceGemPoofFrames_, stoneGemPoofFrames_, woodGemPoofFrames_;
    int lastDamage_ = 0;
};

}  // namespace vlork
