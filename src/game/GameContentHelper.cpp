#include "game/GameContentHelper.h"

#include <cmath>
#include <map>
#include <utility>

#include "game/VlorkMain.h"
#include "game/manager/UiManager.h"
#include "platform/Assets.h"

namespace vlork {

GameContentHelper::GameContentHelper(VlorkMain& main)
    : main_(main),
      poofFrames_(preRender("PoofAnimMC", poofCanvas_, {0, 0})),
      iceGemPoofFrames_(preRender("IceGemPoofAnimMC", gemPoofCanvas_, {GEM_POOF_ORIGIN_X, GEM_POOF_ORIGIN_Y})),
      stoneGemPoofFrames_(preRender("StoneGemPoofAnimMC", gemPoofCanvas_, {GEM_POOF_ORIGIN_X, GEM_POOF_ORIGIN_Y})),
      woodGemPoofFrames_(preRender("WoodGemPoofAnimMC", gemPoofCanvas_, {GEM_POOF_ORIGIN_X, GEM_POOF_ORIGIN_Y})) {}

// The art of a name does not change while its factory stays the same, so the frames are
// drawn once per run (and per replaced factory) and shared by every game object.
GameContentHelper::SharedFrames GameContentHelper::preRender(const std::string& clipName,
                                                             const platform::Rectangle& canvas, platform::Point origin) {
    static std::map<std::pair<std::string, std::uint64_t>, SharedFrames> drawn;
    const auto key = std::make_pair(clipName, platform::AssetRegistry::instance().generation(clipName));
    if (auto it = drawn.find(key); it != drawn.end()) return it->second;

    auto frames = std::make_shared<FrameList>();
    if (auto art = platform::createAsset(clipName)) {
        auto* clip = dynamic_cast<platform::MovieClip*>(art.get());
        const int count = clip ? clip->totalFrames() : 1;
        for (int f = 1; f <= count; ++f) {
            if (clip) clip->gotoAndStop(f);
            auto frame = std::make_shared<platform::BitmapData>(int(canvas.width), int(canvas.height), true, 0);
            frame->draw(*art, platform::Matrix::translation(origin.x, origin.y), nullptr, std::nullopt, true);
            frames->push_back(std::move(frame));
        }
    }
    SharedFrames shared = std::move(frames);
    drawn.emplace(key, shared);
    return shared;
}

void GameContentHelper::addEffect(const SharedFrames& frames, const platform::Rectangle& canvas, platform::Point topLeft,
                                  double scaleX, double scaleY, double rotation) {
    // Without frames the effect would never reach its end; missing art shows nothing.
    if (frames->empty() || !main_.mainSprite) return;
    auto effect = std::make_shared<ReadyVectorAnimation>(frames, canvas, false);
    effect->setPosition(topLeft.x, topLeft.y);
    effect->setScaleX(scaleX);
    effect->setScaleY(scaleY);
    effect->setRotation(rotation);
    main_.effects2.push_back(effect);
    main_.mainSprite->addChild(effect);
}

void GameContentHelper::addPoofAnim(double x, double y, double scaleX, double scaleY, double rotation) {
    addEffect(poofFrames_, poofCanvas_, {x - POOF_HALF_WIDTH, y - POOF_HALF_HEIGHT}, scaleX, scaleY, rotation);
}

void GameContentHelper::addGemPoofAnim(const SharedFrames& frames, double x, double y, double scaleX, double scaleY) {
    addEffect(frames, gemPoofCanvas_, {x - GEM_POOF_ORIGIN_X, y - GEM_POOF_ORIGIN_Y}, scaleX, scaleY, 0);
    main_.awardGem();
    main_.uiManager->updateGemsCounter();
    main_.uiManager->assesShopScreenItemsState();
}

void GameContentHelper::addIceGemPoofAnim(double x, double y, double scaleX, double scaleY) {
    addGemPoofAnim(iceGemPoofFrames_, x, y, scaleX, scaleY);
}

void GameContentHelper::addStoneGemPoofAnim(double x, double y, double scaleX, double scaleY) {
    addGemPoofAnim(stoneGemPoofFrames_, x, y, scaleX, scaleY);
}

void GameContentHelper::addWoodGemPoofAnim(double x, double y, double scaleX, double scaleY) {
    addGemPoofAnim(woodGemPoofFrames_, x, y, scaleX, scaleY);
}

void GameContentHelper::addWaterSplash(double x, double y, double scaleX, double scaleY) {
    auto splash = platform::createAsset("WaterSplashMC");
    if (!splash || !main_.mainSprite) return;
    splash->setPosition(x, y);
    splash->setScaleX(scaleX);
    splash->setScaleY(scaleY);
    main_.effects.push_back(splash);
    main_.mainSprite->addChild(splash);
}

void GameContentHelper::addDamageMC(double, double, int value) { lastDamage_ = value; }

}  // namespace vlork
