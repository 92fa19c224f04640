/*
 * Places a water splash in the main sprite and lists it in effects, from which the frame loop
 * later removes it, and keeps the last damage value.
 */
#include "game/GameContentHelper.h"

#include "game/VlorkMain.h"
#include "platform/Assets.h"

namespace vlork {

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
