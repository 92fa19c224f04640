/*
 * Builds a level, scores it, ends it and takes it apart again. startLevel() creates the level data
 * before prepareLevel() turns it into layers, hero, terrain and timers, and clearLevel() undoes
 * that work and resets the per-level state. While a level runs, its recorded best is held out of
 * the overall totals, and a win puts the better result back. The preview is a chain in which
 * previewArrive() waits on a timer, previewLeave() tweens to the next stop, and the tween's end
 * calls previewArrive() again.
 */
#include "game/VlorkMain.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "game/GameContentHelper.h"
#include "game/VlorkMainParts.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/terrain/TerrainFactory.h"
#include "game/actor/terrain/TerrainInfo.h"
#include "game/event/VlorkActorEvent.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"

namespace vlork {

using platform::Event;
using platform::TouchEvent;

void VlorkMain::startLevel(int levelNum) {
    levelBestsTakenOut_ = false;
    levelWon_ = false;
    // A failure in any step is logged and not passed on, so the clock reset and the hiding of the
    // loading prompt below still happen.
    try {
        levelManager->createLevel(levelNum);
        prepareLevel();
        if (vlork_) {
            vlork_->stop();
            vlork_->activate();
        }
        vlorkLocked = false;
        auto& level = levelManager->currentLevel();
        if (level.previewCheckPoints && !level.previewCheckPoints->empty()) {
            uiManager->previewScreen->setVisible(true);
            // The lock makes checkDirection() return early, so input cannot walk the hero off
            // during the preview.
            vlorkLocked = true;
            if (vlork_) vlork_->stop();
        }
        if (level.startLevelTrigger) level.startLevelTrigger();
        // If an earlier step throws, this is skipped and levelBestsTakenOut_ stays false, so
        // giveBackNewBests() will not add back something that was never subtracted.
        takeOutLevelBests(levelNum);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vlork: level %d did not start fully: %s\n", levelNum, e.what());
    } catch (...) {
        std::fprintf(stderr, "vlork: level %d did not start fully: unknown failure\n", levelNum);
    }
    // Whatever failed above, a stale frame clock would give a long run of double steps.
    prevTime_ = clockNow();
    uiManager->hideLoadingPrompt();
}

// Keeps a replay from counting twice. With a total of 5000 and a best of 1200, play starts from
// 3800; a run of 900 makes 4700, and giveBackNewBests() turns that into 4700 - 900 + 1200 = 5000.
// A level with no stats subtracts nothing.
void VlorkMain::takeOutLevelBests(int levelNum) {
    const LevelStats* best = levelManager->getLevelStats(levelNum);
    levelScore_ = 0;
    gemsNumTotal_ -= best ? best->bestNumGems() : 0;
    uiManager->updateGemsCounter();
    setScore(score_ - (best ? best->bestScore() : 0));
    levelBestsTakenOut_ = true;
}

// After a win, the totals count the level's best run again, as recorded by the win screen.
void VlorkMain::giveBackNewBests() {
    if (!levelBestsTakenOut_) return;
    // Cleared at once, so a second call cannot add the best again.
    levelBestsTakenOut_ = false;
    const LevelStats* best = levelManager->lastLevelStats();
    if (!best) return;
    if (levelNumGems_ < best->bestNumGems()) {
        // Both calls change the total and the level count together: a run of 2 gems against a best
        // of 5 takes 2 off and adds 5, leaving the level count at 5.
        consumeGems(levelNumGems_);
        awardGems(best->bestNumGems());
    }
    // setScore() changes the total alone, so levelScore_ still holds what this run earned.
    if (levelScore_ < best->bestScore()) setScore(score_ - levelScore_ + best->bestScore());
}

void VlorkMain::prepareLevel() {
    auto& level = levelManager->currentLevel();
    if (level.bg) {
        farBg = cachedLayer();
        farBg->addChild(level.bg);
        farBg->setScale(realStageWidth / 1024);
        addChild(farBg);
    }
    if (level.midBg) {
        midBg = cachedLayer();
        midBg->addChild(level.midBg);
        addChild(midBg);
    }
    if (level.closeBg) {
        closeBg = cachedLayer();
        closeBg->addChild(level.closeBg);
        terrainSprite2->addChild(closeBg);
    }
    // Added after the far and middle backgrounds, so the playfield is drawn over them.
    addChild(gameContentSprite);
    // The fallback list keeps checkPointActors non-null, which clearLevel() relies on when it
    // dereferences it.
    checkPointActors = level.checkPointsArr ? level.checkPointsArr : std::make_shared<ActorList>();

    vlork_ = Actor::create<VlorkActor>(*this, mainSprite, level.startPos.x, level.startPos.y);
    vlork_->addEventListener(VlorkActorEvent::VLORK_HP_CHANGE, [this](Event&) { onVlorkHpChange(); });
    updateSwag();
    // The hero goes to the front of the list, ahead of the terrain that buildTerrain() appends.
    actors.insert(actors.begin(), vlork_);

    buildTerrain();
    uiManager->prepItemsBar(level.itemsArr, true);

    defenseTimer_.reset();
    // The timer is only prepared here, not started. A level with no defence time has a null
    // defenseTimer_.
    if (level.defenseTime > 0) {
        defenseTimer_ = std::make_shared<platform::Timer>(level.defenseTime, 1);
        defenseTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) {
            endDefenseMode();
            // Critters are just flagged here, so enemyActors does not change while this loop walks
            // it.
            for (auto& critter : enemyActors) critter->toBeRemovedOnUpdate = true;
        });
    }
    uiManager->assesShopScreenItemsState();
}

// Water stays a live clip among the actors; every other piece exists on screen only as
// pixels of the one terrain picture, later pieces over earlier ones.
void VlorkMain::buildTerrain() {
    auto& level = levelManager->currentLevel();
    const int tw = int(std::trunc(level.terrainDim.x)), th = int(std::trunc(level.terrainDim.y));
    // The minimum of 1 avoids a bitmap of zero or negative size when a level has no terrain
    // dimensions.
    auto picture = std::make_shared<platform::BitmapData>(std::max(1, tw), std::max(1, th), true, 0);
    for (const TerrainInfo& placement : level.terrainArr) {
        const bool water = placement.type() == TerrainInfo::WATER_1;
        // A null container keeps the piece's own costume off the screen; its art is drawn into the
        // picture instead, and the actor is still kept in the list.
        ActorPtr piece = terrainFactory->createTerrainPiece(water ? platform::ContainerPtr(mainSprite) : nullptr,
                                                            placement.x(), placement.y(), placement.type());
        if (!piece) continue;
        if (!water && piece->costume()) {
            const auto& art = *piece->costume();
            // Drawing ignores the costume's own position, so the translation puts it back in
            // place.
            picture->draw(art, platform::Matrix::translation(art.x(), art.y()), nullptr, std::nullopt, true);
        }
        actors.push_back(piece);
    }
    terrainSpriteBitmap = std::make_shared<platform::Bitmap>(picture, true);
    terrainSprite->addChild(terrainSpriteBitmap);
}

void VlorkMain::initGameUi() {
    UiManager& ui = *uiManager;
    addChild(uiSprite);
    // The UI objects outlive a level, so this adds only those not yet on the sprite.
    auto ensure = [this](const platform::DisplayObjectPtr& e) {
        if (!uiSprite->hasChild(e.get())) uiSprite->addChild(e);
    };
    ensure(ui.itemsBar);
    ui.disableItemsBar();
    ui.itemsBar->setVisible(true);
    ensure(ui.gameUI);
    ui.gameUI->setVisible(true);
    for (auto& e : {ui.previewScreen, ui.msgScreen, leftThumbController, rightThumbController}) uiSprite->addChild(e);
    leftThumbController->setVisible(true);
    rightThumbController->setVisible(true);
    for (auto& e : {ui.undoBuildBtn, ui.resetBuildBtn, ui.confirmBuildBtn1, ui.confirmBuildBtn2}) ensure(e);
    if (!uiSprite->hasChild(ui.shopScreen.get())) {
        uiSprite->addChild(ui.shopScreen);
        ui.shopScreen->setVisible(false);
    }
    for (auto& e : {ui.winScreen, ui.loseScreen, ui.finalWinScreen}) addChild(e);
    showArrowCursor();
    // The cast gives null when the HUD is not a container, and the button step is then skipped.
    if (auto* hud = dynamic_cast<platform::DisplayObjectContainer*>(ui.gameUI.get())) {
        for (const char* name : {"resetBtn", "closeBtn"}) {
            if (auto button = hud->getChildByName(name)) {
                hud->addChild(button);
                button->setVisible(true);
            }
        }
    }
    auto stage = stage_.lock();
    if (!stage) return;
    auto attach = [&](const char* type, void (VlorkMain::*handler)(const TouchEvent&)) {
        // Keeps a later level from attaching the same handler twice, which would handle each touch
        // two times.
        if (stage->hasEventListener(type)) return;
        stageListeners_.push_back(stage->on<TouchEvent>(type, [this, handler](TouchEvent& e) { (this->*handler)(e); }));
    };
    attach(TouchEvent::TOUCH_MOVE, &VlorkMain::onMouseMovedHandler);
    attach(TouchEvent::TOUCH_ROLL_OVER, &VlorkMain::onMouseMovedHandler);
    attach(TouchEvent::TOUCH_BEGIN, &VlorkMain::onMouseDownHandler);
    attach(TouchEvent::TOUCH_END, &VlorkMain::onMouseUpHandler);
}

void VlorkMain::endLevel(bool win) {
    // The first result counts: a loss reported after a win is ignored until clearLevel() resets
    // the flag.
    if (levelEnded_) return;
    levelEnded_ = true;
    levelWon_ = win;
    if (win) {
        // Must come before giveBackNewBests(), which reads the stats that the win screen has
        // recorded.
        uiManager->showWinScreen();
        giveBackNewBests();
    } else {
        uiManager->showLoseScreen();
    }
}

void VlorkMain::clearLevel() {
    auto destroyAll = [](ActorList& list, bool cleanUp) {
        // Destroying may add to the list (poofs, parts); those go in the next round.
        while (!list.empty()) {
            ActorList batch;
            // Swapping the list out first lets destroy() append to it without invalidating the
            // loop.
            batch.swap(list);
            for (auto& a : batch) a->destroy(cleanUp);
        }
    };
    // Box2D frees a body's joints together with the body, so the mouse joint goes before the items
    // it may hold.
    mouseJoint_.destroy();
    hasItemOnMouse_ = false;
    itemOnMouse_.reset();
    destroyAll(itemActors, false);
    buildOrder_.clear();
    destroyAll(actors, true);
    vlork_.reset();
    // Walks a copy, in case destroying a checkpoint changes the list. A fresh list then replaces
    // the old one, which may be the level's own.
    for (auto& cp : ActorList(*checkPointActors)) cp->destroy(true);
    checkPointActors = std::make_shared<ActorList>();
    destroyAll(enemyActors, true);
    for (auto& e : effects)
        if (auto* parent = e->parent()) parent->removeChild(e.get());
    for (auto& e : effects2)
        if (auto* parent = e->parent()) parent->removeChild(e.get());
    effects.clear();
    effects2.clear();
    gameContentHelper->stopContinuousPenguinSlide();
    gameContentHelper->stopContinuousFishTricks();
    gameContentHelper->stopContinuousPenguin24();
    zoomGameContent();
    levelEnded_ = false;
    if (frameListener_) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    if (defenseTimer_) {
        defenseTimer_->stop();
        defenseTimer_->removeEventListenersOfType(platform::TimerEvent::TIMER_COMPLETE);
        defenseTimer_.reset();
    }
    for (auto& record : runningTimers_) {
        if (!record.timer()) continue;
        // Stopped and detached, so a preview wait from the old level cannot fire into the next
        // one.
        record.timer()->stop();
        if (record.func() && record.timer()->hasListener(record.func())) record.timer()->removeEventListener(record.func());
    }
    runningTimers_.clear();
    previewStops_.clear();
    // With this false, previewLeave() and the tween callback do nothing if they still run.
    levelPreview_ = false;
    platform::Tweener::killTweensOf(previewPoint_.get());

    UiManager& ui = *uiManager;
    ui.disableItemsBar();
    ui.itemsBar->setVisible(false);
    ui.gameUI->setVisible(false);
    ui.shopScreen->setVisible(false);
    // Pointers to the members are used so that reset() empties the members themselves and not
    // copies.
    for (auto* bg : {&farBg, &midBg}) {
        if (!*bg) continue;
        (*bg)->removeChildren();
        removeChild(bg->get());
        bg->reset();
    }
    if (closeBg) {
        closeBg->removeChildren();
        terrainSprite2->removeChild(closeBg.get());
        closeBg.reset();
    }
    terrainSprite->removeChildren();
    terrainSpriteBitmap.reset();
    for (auto& e : {ui.msgScreen, ui.previewScreen, ui.undoBuildBtn, ui.resetBuildBtn, ui.confirmBuildBtn1,
                    ui.confirmBuildBtn2})
        e->setVisible(false);
    ui.hideInstructionsScreen();
    ui.hideItemsBarInstructionsScreen();
    removeChild(gameContentSprite.get());
    buildContentLayers();
    gamePaused_ = false;
    isZooming = false;
    mouseDown_ = false;
    ui.isReseting = false;
    levelFrameTime_ = -1;
    levelScore_ = 0;
    levelNumGems_ = 0;
    crittersDefeated_ = 0;
    // The mode flags carry into the next level, but a request the old level left pending, and
    // its defence point, must not: the next level would start a build it does not have, or
    // launch the old level's attack.
    startBuildModeOnNextUpdate = false;
    startDefenseModeOnNextUpdate = false;
    currDefenseCheckPoint.reset();
    levelBestsTakenOut_ = false;
    levelWon_ = false;
}

// Lets the tween engine read the point by property name; false tells it that the name is unknown.
bool VlorkMain::PreviewPoint::tweenGet(std::string_view p, double& v) const {
    if (p == "x") v = x;
    else if (p == "y") v = y;
    else return false;
    return true;
}

bool VlorkMain::PreviewPoint::tweenSet(std::string_view p, double v) {
    if (p == "x") x = v;
    else if (p == "y") y = v;
    else return false;
    return true;
}

void VlorkMain::startLevelPreview() {
    const auto& stops = levelManager->currentLevel().previewCheckPoints;
    if (!stops || stops->empty()) return;
    // Works on its own copy of the stops, which clearLevel() can empty without touching the level
    // data.
    previewStops_ = *stops;
    previewStop_ = 0;
    levelPreview_ = true;
    // Starts right on the first stop, so that stop is shown without a tween.
    previewPoint_->x = previewStops_.front()->pos().x;
    previewPoint_->y = previewStops_.front()->pos().y;
    previewArrive();
}

void VlorkMain::previewArrive() {
    const PreviewCheckPointPtr stop = previewStops_[previewStop_];
    if (stop->functionToRun()) stop->functionToRun()();
    // The factor turns seconds into the timer's milliseconds: 2.5 becomes 2500.
    auto wait = std::make_shared<PauseTimer>(stop->showForTime() * 1000, 1);
    const platform::ListenerId done =
        wait->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) { previewLeave(); });
    wait->start();
    // Registering lets pauseGame() hold the wait and clearLevel() cancel it.
    registerRunningTimer(wait, done);
}

void VlorkMain::previewLeave() {
    if (!levelPreview_) return;
    // With three stops, the first two calls move on to index 1 and 2; the third reaches 3 and ends
    // the preview.
    if (++previewStop_ >= previewStops_.size()) {
        levelPreview_ = false;
        levelFrameTime_ = 0;
        return;
    }
    const PreviewCheckPointPtr next = previewStops_[previewStop_];
    tweenTo(previewPoint_, next->tweenTime(), {{"x", next->pos().x}, {"y", next->pos().y}}, [this] {
        if (levelPreview_) previewArrive();
    });
}

}  // namespace vlork
