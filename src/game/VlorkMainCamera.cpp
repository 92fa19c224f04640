/*
 * Scrolls and scales gameContentSprite through tweens. zoomGameContent tweens the values in
 * camera_ alongside the sprite, using the property names tweenGet and tweenSet accept, so readers
 * of the zoom see in-between values during the change. isZooming keeps scrollCanvas out until the
 * sprite's tween ends, because both drive its x.
 */
#include "game/VlorkMain.h"

#include <algorithm>

#include "game/VlorkMainParts.h"
#include "game/actor/VlorkActor.h"

namespace vlork {

bool VlorkMain::CameraValues::tweenGet(std::string_view p, double& v) const {
    if (p == "currentZoomPercent") v = zoom;
    else if (p == "centerOffsetX") v = offsetX;
    else if (p == "centerOffsetY") v = offsetY;
    else return false;
    return true;
}

bool VlorkMain::CameraValues::tweenSet(std::string_view p, double v) {
    if (p == "currentZoomPercent") zoom = v;
    else if (p == "centerOffsetX") offsetX = v;
    else if (p == "centerOffsetY") offsetY = v;
    else return false;
    return true;
}

double VlorkMain::terrainWidth() const { return terrainSprite ? terrainSprite->width() : 0; }

void VlorkMain::scrollCanvas() {
    if (isZooming || !vlork_) return;
    const double w = realStageWidth;
    const double zoom = currentZoomPercent();
    const double x = gameContentSprite->x();
    // The hero's distance from the right screen edge. With a width of 800, the hero at 700, zoom 1
    // and x at 0 it is 100, below the default range of 160, so the content moves left by 470, but
    // never past the terrain's right end.
    const double d = w - vlork_->costumeX() * zoom - x;
    double target;
    if (d < scrollRangeX) {
        target = std::max(x - (w - 330), w - terrainWidth() * zoom);
    } else if (d > w - scrollRangeX) {
        target = std::min(x + (w - 330), 0.0);
    } else {
        return;
    }
    tweenTo(gameContentSprite, 0.5, {{"x", target}});
}

void VlorkMain::zoomGameContent(double factor, double offsetX, double offsetY) {
    const double ox0 = centerOffsetX(), oy0 = centerOffsetY();
    mainSpriteOffset_ = {gameContentSprite->x() + ox0, gameContentSprite->y() + oy0};
    isZooming = true;
    tweenTo(gameContentSprite, 1,
            {{"scaleX", factor}, {"scaleY", factor}, {"x", ox0 * factor + offsetX}, {"y", oy0 * factor + offsetY}},
            [this] { isZooming = false; });
    tweenTo(camera_, 1, {{"currentZoomPercent", factor}, {"centerOffsetX", offsetX}, {"centerOffsetY", offsetY}});
    if (!midBg) return;
    if (factor == 1) {
        tweenTo(midBg, 1, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"x", mainSpriteOffset_.x}, {"y", mainSpriteOffset_.y}});
    } else if (factor < 0.9) {
        // The background shrinks a little less than the content: a factor of 0.5 gives 0.55.
        // Factors from 0.9 up, other than 1, leave it untouched.
        const double s = factor + factor / 10;
        tweenTo(midBg, 1,
                {{"scaleX", s}, {"scaleY", s}, {"x", mainSpriteOffset_.x * factor / 10}, {"y", mainSpriteOffset_.y * factor / 10}});
    }
}

void VlorkMain::scrollCanvas2(platform::Point p) {
    tweenTo(gameContentSprite, 0.5, {{"x", -p.x}, {"y", -p.y}});
}

}  // namespace vlork
