/*
 * Runs the path build and the defence build-up, from the items bar to the placed blocks. Both
 * starts lock the hero, open the bar and drop in the buttons; createItem then makes a block and
 * hangs it on a mouse joint until releaseItemOnMouse or destroyCurrentItemOnMouse ends the hold. A
 * new block goes into both itemActors and buildOrder_, so removing one has to cover both lists.
 * While hasItemOnMouse_ is set, undo, reset, the end of a path build and the launch do nothing. A
 * release that empties the bar launches the critters or ends the path build, whichever confirm
 * button is visible.
 */
#include "game/VlorkMain.h"

#include <algorithm>

#include "game/VlorkMainParts.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/item/Block.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"

namespace vlork {

namespace {

constexpr double BUTTON_DROP = 120;   // pixels above its place a build button drops in from
constexpr double BUTTON_DROP_SECONDS = 0.5;
constexpr double DRAG_DENSITY = 1;
constexpr double DRAG_FRICTION = 0.1;
constexpr double DRAG_MAX_FORCE_PER_KG = 700;
constexpr float DRAG_FREQUENCY_HZ = 5;
constexpr float DRAG_DAMPING_RATIO = 0.7f;
constexpr double HELD_ITEMS_BAR_ALPHA = 0.5;

// Takes a block out of a list by identity; false when the list does not hold it.
bool takeOut(ActorList& list, const ActorPtr& block) { return std::erase(list, block) > 0; }

}  // namespace

const char* VlorkMain::buildMode() const {
    if (playerIsDefending) return "defending";
    if (!playerIsBuilding) return "none";
    return defenceBuildUp_ ? "defence" : "path";
}

// Each button drops from above to where it stands, also when a drop of an earlier build is
// still under way.
void VlorkMain::dropInBuildButtons(std::initializer_list<platform::DisplayObjectPtr> buttons) {
    for (const auto& button : buttons) {
        // The first drop records the button's y as its home. Later drops read it again only when
        // no tween is running, because in mid-drop y is not the resting place. With a home of 50
        // the button starts at -70 and slides back to 50.
        auto [home, first] = buildButtonHomeY_.try_emplace(button.get(), button->y());
        if (!first && !platform::Tweener::isTweening(button.get())) home->second = button->y();
        button->setY(home->second - BUTTON_DROP);
        tweenTo(button, BUTTON_DROP_SECONDS, {{"y", home->second}});
        button->setVisible(true);
    }
}

void VlorkMain::startPathBuilderMode() {
    // An early return leaves startBuildModeOnNextUpdate set, so the frame loop tries again each
    // frame until the ground sensor touches terrain.
    if (!vlork_ || !vlork_->groundSensorIsTouchingTerrain()) return;
    buildOrder_.clear();
    playerIsBuilding = true;
    defenceBuildUp_ = false;
    uiManager->enableItemsBar();
    vlorkLocked = true;
    dropInBuildButtons({uiManager->undoBuildBtn, uiManager->resetBuildBtn, uiManager->confirmBuildBtn1});
    vlork_->playNormalAnim();
    vlork_->deactivate();
    startBuildModeOnNextUpdate = false;
}

void VlorkMain::startDefenseMode() {
    if (!vlork_ || !vlork_->groundSensorIsTouchingTerrain()) return;
    playerIsBuilding = true;
    defenceBuildUp_ = true;
    uiManager->enableItemsBar();
    dropInBuildButtons({uiManager->undoBuildBtn, uiManager->resetBuildBtn, uiManager->confirmBuildBtn2});
    vlork_->deactivate();
    vlorkLocked = true;
    startDefenseModeOnNextUpdate = false;
    // Cleared so that a value left by an earlier defence cannot end this one as soon as no enemies
    // are left.
    okToEndDefense = false;
    vlork_->startCautiousState();
}

void VlorkMain::setFrictionAndDensity(b2Body* body, double density, double friction) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(float(density));
        f->SetFriction(float(friction));
    }
    // Box2D does not recompute a body's mass when a fixture's density changes, so without this
    // call the old mass would stay in force.
    body->ResetMassData();
}

ActorPtr VlorkMain::createItem(const ItemInfoPtr& info) {
    if (!info) return nullptr;
    auto stage = stage_.lock();
    const double pointerX = stage ? stage->mouseX() : mouseX_, pointerY = stage ? stage->mouseY() : mouseY_;
    const double zoom = currentZoomPercent();
    // Turns the screen position into content coordinates: with the pointer at 300, the content at
    // -100 and a zoom of 2, x is (300 + 100) / 2 = 200. The grab offset is added after the
    // division, so it is in content units and shrinks or grows on screen with the zoom.
    info->setPosition(platform::Point{(pointerX - gameContentSprite->x()) / zoom,
                                      (pointerY - gameContentSprite->y()) / zoom + ITEM_GRAB_OFFSET_Y});
    mouseX_ = pointerX;
    mouseY_ = pointerY;

    ActorPtr block = Block::make(mainSprite, info);
    if (!block) return nullptr;
    itemActors.push_back(block);
    buildOrder_.push_back(block);

    if (b2Body* body = block->body(); body && body->GetFixtureList()) {
        // The first fixture speaks for the whole body: its density and friction are kept here, and
        // releaseItemOnMouse writes them to every fixture.
        const b2Fixture* first = body->GetFixtureList();
        itemOnMouseDensity_ = first->GetDensity();
        itemOnMouseFriction_ = first->GetFriction();
        // Must come before the joint is set up, since both the maximum force and the stiffness
        // below are worked out from the body's mass at drag density.
        setFrictionAndDensity(body, DRAG_DENSITY, DRAG_FRICTION);
        PhysVals::setBullet(body, true);

        b2MouseJointDef pull;
        pull.bodyA = physics_->groundBody();
        pull.bodyB = body;
        // A mouse joint grips the body at the point where the target first lies, so starting at
        // the centre of mass gives no pull and no turning until the target moves.
        pull.target = body->GetWorldCenter();
        pull.collideConnected = false;
        // Scaled by mass so that light and heavy blocks follow the finger alike: a mass of 2
        // allows a force of 1400.
        pull.maxForce = float(DRAG_MAX_FORCE_PER_KG * body->GetMass());
        // The definition's own stiffness and damping of 0 would not pull at all.
        b2LinearStiffness(pull.stiffness, pull.damping, DRAG_FREQUENCY_HZ, DRAG_DAMPING_RATIO, pull.bodyA, pull.bodyB);
        mouseJoint_.reset(PhysVals::createJoint(pull));
        body->SetAwake(true);
    }
    itemOnMouse_ = block;
    hasItemOnMouse_ = true;
    uiManager->itemsBar->setAlpha(HELD_ITEMS_BAR_ALPHA);
    if (uiManager->showsItemsBarInstructionsScreen) uiManager->hideItemsBarInstructionsScreen();
    return block;
}

// The last finger is lifted over the scene: the block stays where it is and falls, with its
// own density and friction again.
void VlorkMain::releaseItemOnMouse() {
    // Cleared before anything else, because launchCritters and endPathBuilderMode, which may be
    // called below, return at once while it is set.
    hasItemOnMouse_ = false;
    openHandCursor();
    showArrowCursor();
    // Has to precede the itemsLen test below, which asks whether any blocks are left to place.
    uiManager->itemsBar->removeCurrentItem();
    ActorPtr block = std::move(itemOnMouse_);
    // A block that left the scene while held took its joint with it.
    if (mouseJoint_) {
        mouseJoint_.destroy();
        if (b2Body* body = block ? block->body() : nullptr) {
            setFrictionAndDensity(body, itemOnMouseDensity_, itemOnMouseFriction_);
            // A Box2D contact keeps the friction mixed when it was made, so contacts that began
            // during the drag would go on using the drag friction without this reset.
            for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->contact->ResetFriction();
        }
    }
    if (uiManager->itemsBar->itemsLen() != 0) return;
    if (uiManager->confirmBuildBtn2->visible()) {
        launchCritters();
        for (auto& button : {uiManager->confirmBuildBtn2, uiManager->resetBuildBtn, uiManager->undoBuildBtn})
            button->setVisible(false);
    } else if (uiManager->confirmBuildBtn1->visible()) {
        endPathBuilderMode();
    }
}

void VlorkMain::destroyCurrentItemOnMouse() {
    if (hasItemOnMouse_) {
        ActorPtr block = std::move(itemOnMouse_);
        hasItemOnMouse_ = false;
        if (block) {
            block->destroy(false);
            // Out of both lists, so that neither the update pass nor a later undo meets the
            // destroyed block.
            takeOut(itemActors, block);
            takeOut(buildOrder_, block);
        }
    }
    mouseJoint_.destroy();
}

void VlorkMain::undoLastBlock() {
    // While a block is held its item is still in the bar: an undo now would offer it twice.
    if (hasItemOnMouse_ || buildOrder_.empty()) return;
    ActorPtr block = buildOrder_.back();
    buildOrder_.pop_back();
    takeOut(itemActors, block);
    // The item goes back to the bar with the same descriptor the block was made from, so it can be
    // placed again.
    if (auto* placed = dynamic_cast<Block*>(block.get()))
        uiManager->itemsBar->addItem(std::make_shared<ItemsBarItem>(placed->itemInfo()));
    block->destroy(true);
}

void VlorkMain::resetBlocks() {
    // This test also keeps the loop finite: undoLastBlock returns without removing anything while
    // a block is held, so buildOrder_ would never become empty.
    if (hasItemOnMouse_) return;
    while (!buildOrder_.empty()) undoLastBlock();
}

void VlorkMain::endPathBuilderMode() {
    if (hasItemOnMouse_) return;
    playerIsBuilding = false;
    // Only the first pass: blocks still moving stay dynamic, and the frame loop repeats the pass
    // until they have come to rest.
    makeAllItemsInPlayStatic();
    uiManager->disableItemsBar();
    vlorkLocked = false;
    for (auto& button : {uiManager->undoBuildBtn, uiManager->resetBuildBtn, uiManager->confirmBuildBtn1})
        button->setVisible(false);
    if (vlork_) vlork_->activate();
    if (uiManager->showsItemsBarInstructionsScreen) uiManager->hideItemsBarInstructionsScreen();
}

void VlorkMain::launchCritters() {
    // Critters must not come while a block still hangs on its joint.
    if (hasItemOnMouse_) return;
    // Without a checkpoint no attack starts and the mode flags stay as they are, but the bar is
    // still closed below.
    if (currDefenseCheckPoint) {
        // Raised first: the attack may end the defence itself.
        playerIsDefending = true;
        playerIsBuilding = false;
        defenceBuildUp_ = false;
        // Held in a local, so the call does not depend on currDefenseCheckPoint staying the same
        // while the trigger runs.
        ActorPtr checkpoint = currDefenseCheckPoint;
        if (auto* cp = dynamic_cast<CheckPoint*>(checkpoint.get())) cp->callTriggerFunction();
        makeAllItemsInPlayDynamic();
        if (defenseTimer_) defenseTimer_->start();
    }
    if (uiManager->showsItemsBarInstructionsScreen) uiManager->hideItemsBarInstructionsScreen();
    uiManager->disableItemsBar();
}

void VlorkMain::endDefenseMode() {
    playerIsDefending = false;
    vlorkLocked = false;
    defenceBuildUp_ = false;
    for (auto& button : {uiManager->undoBuildBtn, uiManager->resetBuildBtn, uiManager->confirmBuildBtn2})
        button->setVisible(false);
    if (vlork_) {
        vlork_->activate();
        vlork_->stopCautiousState();
    }
    ActorList placed;
    // The list is emptied before the blocks are destroyed, so the loop walks its own copy and is
    // not disturbed if itemActors changes meanwhile.
    placed.swap(itemActors);
    buildOrder_.clear();
    for (auto& block : placed) block->destroy(true);
    if (defenseTimer_) {
        defenseTimer_->stop();
        defenseTimer_.reset();
    }
}

void VlorkMain::makeAllItemsInPlayStatic() {
    // Assumed true until an awake block disproves it. With three blocks and one still awake, two
    // turn static, the flag ends false and the next frame tries again; with no blocks at all the
    // work is done at once.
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
