/*
 * Builds the stone once, at construction: absent art leaves an empty sprite, and a missing `bg`
 * skips the caching.
 */
#include "game/ui/WinCheckPoint.h"

#include "platform/Assets.h"

namespace vlork {

WinCheckPoint::WinCheckPoint() {
    auto art = platform::createAsset("WinCheckPointMC");
    if (!art) return;
    addChild(art);
    if (auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(art.get()))
        if (auto bg = clip->findDescendant("bg")) bg->setCacheAsBitmap(true);
}

}  // namespace vlork
