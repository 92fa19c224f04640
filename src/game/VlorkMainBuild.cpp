#include "game/VlorkMain.h"

#include "game/actor/VlorkActor.h"
#include "game/util/PhysVals.h"

namespace vlork {

void VlorkMain::startPathBuilderMode() {
    // The request stays set until the hero stands on terrain or a block and the mode starts.
}

void VlorkMain::startDefenseMode() {}

// Taking, dragging and placing blocks come with the blocks; until then nothing is held.
ActorPtr VlorkMain::createItem(const ItemInfoPtr&) { return nullptr; }
void VlorkMain::destroyCurrentItemOnMouse() {}
void VlorkMain::undoLastBlock() {}
void VlorkMain::resetBlocks() {}
void VlorkMain::endPathBuilderMode() {}
void VlorkMain::launchCritters() {}

void VlorkMain::endDefenseMode() {
    playerIsDefending = false;
    vlorkLocked = false;
    if (vlork_) {
        vlork_->activate();
        vlork_->stopCautiousState();
    }
    for (auto& block : ActorList(itemActors)) block->destroy(true);
    itemActors.clear();
    buildOrder_.clear();
}

void VlorkMain::makeAllItemsInPlayStatic() {
    allItemsAreTurnedStatic_ = true;
    makeAllItemsInPlayStaticCalled_ = true;
    for (auto& block : itemActors) {
        b2Body* body = block->body();
        if (!body) continue;
        if (body->IsAwake()) allItemsAreTurnedStatic_ = false;
        else PhysVals::setBodyType(body, b2_staticBody);
    }
}

void VlorkMain::makeAllItemsInPlayDynamic() {
    for (auto& block : itemActors) {
        PhysVals::setBodyType(block->body(), b2_dynamicBody);
        PhysVals::setBullet(block->body(), false);
    }
}

}  // namespace vlork
