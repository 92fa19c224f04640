/*
 * Shows or hides a glow on the checkpoint art as contact begins and ends. The constructor and both
 * contact methods call `wire`, so parts that were not there at first are picked up later.
 */
#include "game/ui/InfoCheckPoint.h"

#include "platform/Assets.h"

namespace vlork {

InfoCheckPoint::InfoCheckPoint() {
    art_ = platform::createAsset("InfoCheckPointMC");
    if (art_) addChild(art_);
    wire();
}

bool InfoCheckPoint::wire() {
    auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(art_.get());
    if (!clip) return false;
    // The assignment inside the test limits the preparation to the first find; later calls leave
    // the glow's visibility alone.
    if (!glow_ && (glow_ = clip->findDescendant("energyGlowMC"))) {
        glow_->setCacheAsBitmap(true);
        glow_->setVisible(false);
    }
    if (!totem_ && (totem_ = clip->findDescendant("totemMC"))) {
        totem_->setCacheAsBitmap(true);
        totem_->setVisible(true);
    }
    return glow_ && totem_;
}

void InfoCheckPoint::contactBegin() {
    wire();
    if (glow_) glow_->setVisible(true);
}

void InfoCheckPoint::contactEnd() {
    wire();
    if (glow_) glow_->setVisible(false);
}

// Reads false as well when the glow has not been found.
bool InfoCheckPoint::glowShown() const { return glow_ && glow_->visible(); }

}  // namespace vlork
