/*
 * Gives a piece a random lifetime and a restricted collision filter, then counts down each update
 * to its removal and poof.
 */
#include "game/actor/item/BrokenBlockPart.h"

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/util/PhysVals.h"
#include "game/util/Randomizer.h"

namespace vlork {

BrokenBlockPart::BrokenBlockPart(platform::ContainerPtr container, b2Body* body, platform::DisplayObjectPtr art)
    : Actor(std::move(container), body, std::move(art), TYPE_BROKEN_BUILDING_BLOCK),
      removeFramesCount_(Randomizer::randIntInRange(MIN_REMOVE_FRAMES, MAX_REMOVE_FRAMES)) {
    if (!body) return;
    b2Filter filter;
    filter.categoryBits = PhysVals::CATEGORY_NON_PLAY;
    filter.maskBits = PhysVals::CATEGORY_NON_PLAY | PhysVals::CATEGORY_TERRAIN;
    filter.groupIndex = 0;
    // A piece's body may consist of several fixtures, and Box2D keeps the filter per fixture, so
    // each one needs it.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(filter);
}

void BrokenBlockPart::updateMore() {
    // A draw of 30 reaches -1 on the 31st update, which is when the piece goes.
    if (--removeFramesCount_ >= 0) return;
    toBeRemovedOnUpdate = true;
    const auto& art = costume();
    if (art && main)
        main->gameContentHelper->addPoofAnim(art->x(), art->y(), art->scaleX(), art->scaleY(), art->rotation());
}

}  // namespace vlork
