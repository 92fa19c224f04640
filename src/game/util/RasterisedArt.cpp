#include "game/util/RasterisedArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Assets.h"

namespace vlork {

platform::BitmapPtr RasterisedArt::of(const std::string& clipName) {
    auto art = platform::createAsset(clipName);
    if (!art) return nullptr;
    // Measured to the far edges, so a drawing that does not reach back to its origin is not
    // cut short on the right or at the bottom.
    const platform::Rectangle r = art->getBounds(art.get());
    const int w = int(std::ceil(std::max(0.0, r.right())));
    const int h = int(std::ceil(std::max(0.0, r.bottom())));
    if (w == 0 || h == 0) return nullptr;
    auto pixels = std::make_shared<platform::BitmapData>(w, h, true, 0);
    pixels->draw(*art, platform::Matrix{}, nullptr, std::nullopt, true);
    auto bitmap = std::make_shared<platform::Bitmap>(pixels, true);
    bitmap->setPixelSnapping(true);
    return bitmap;
}

platform::BitmapPtr RasterisedArt::shared(const std::string& clipName) {
    static std::map<std::string, platform::BitmapDataPtr> drawn;
    auto it = drawn.find(clipName);
    if (it == drawn.end()) {
        const platform::BitmapPtr first = of(clipName);
        it = drawn.emplace(clipName, first ? first->bitmapData() : nullptr).first;
    }
    if (!it->second) return nullptr;
    auto bitmap = std::make_shared<platform::Bitmap>(it->second, true);
    bitmap->setPixelSnapping(true);
    return bitmap;
}

}  // namespace vlork
