/*
 * Runs the game as one display object: it holds the layers, the physics world, the managers and
 * the actor lists, and drives them from a frame listener. startLevel builds a level out of the
 * level manager's data, game_ENTER_FRAME_Handler steps the physics, updates the lists, steers the
 * hero and checks for the end, and clearLevel takes it all down and puts fresh layers in place.
 * Touch and key handlers mostly record state, which the frame handler reads later. Timers, tweens
 * and stage listeners call back into the object, so teardown has to stop or detach them.
 */
#include "game/VlorkMain.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "game/ContactListener.h"
#include "game/GameContentHelper.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/terrain/TerrainFactory.h"
#include "game/actor/terrain/TerrainInfo.h"
#include "game/event/VlorkActorEvent.h"
#include "game/manager/LevelManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/TimeManager.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/Randomizer.h"
#include "platform/Assets.h"
#include "platform/Runtime.h"

namespace vlork {

using platform::Event;
using platform::KeyboardEvent;
using platform::TouchEvent;

namespace {

constexpr int VELOCITY_ITERATIONS = 10;
constexpr int POSITION_ITERATIONS = 10;
constexpr std::int32_t FRAME_MS = 25;

platform::SpritePtr cachedLayer() {
    auto layer = std::make_shared<platform::Sprite>();
    layer->setCacheAsBitmap(true);
    return layer;
}

platform::DisplayObjectPtr thumbStrip(const char* art) {
    auto strip = platform::createAsset(art);
    if (!strip) strip = std::make_shared<platform::Sprite>();
    strip->setCacheAsBitmap(true);
    return strip;
}

// The markers of the input state are never drawn: their frames are state only.
platform::MovieClipPtr marker(int frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setTotalFrames(frames);
    clip->gotoAndStop(1);
    return clip;
}

using Props = std::vector<std::pair<std::string, double>>;

void tweenTo(const std::shared_ptr<platform::Tweenable>& target, double seconds, Props props,
             std::function<void()> onComplete = {}) {
    platform::TweenVars vars;
    vars.props = std::move(props);
    vars.onComplete = std::move(onComplete);
    platform::Tweener::to(target, seconds, std::move(vars));
}

}  // namespace

// The tweener reaches the camera by name, so these strings must match the ones zoomGameContent
// passes. An unknown name returns false and leaves v as it was.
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

std::shared_ptr<VlorkMain> VlorkMain::create(platform::Stage& stage, Config config) {
    auto main = std::make_shared<VlorkMain>(std::move(config));
    stage.addChild(main);
    main->startUp(stage);
    return main;
}

// The game object stays unnamed, so that display paths start at the screens
// ("mainScreen/startBtn").
VlorkMain::VlorkMain(Config config) : config_(std::move(config)) {}

// Stage listeners and timers go first, as their callbacks hold a bare pointer to this object and
// could otherwise fire during or after the teardown.
VlorkMain::~VlorkMain() {
    if (auto stage = stage_.lock())
        for (platform::ListenerId id : stageListeners_) stage->removeEventListener(id);
    for (auto& record : runningTimers_)
        if (record.timer()) record.timer()->stop();
    // Actors first, while the world that holds their bodies still exists; the hero lets go
    // of its extra bodies too.
    if (vlork_) vlork_->destroy(true);
    actors.clear();
    enemyActors.clear();
    itemActors.clear();
    buildOrder_.clear();
    checkPointActors->clear();
    vlork_.reset();
    currDefenseCheckPoint.reset();
    if (physics_) {
        physics_->setContactListener(nullptr);
        // Actors held elsewhere must not reach into the world once it is gone.
        Actor::forgetWorld(physics_->world());
    }
}

std::int32_t VlorkMain::clockNow() const { return std::int32_t(platform::Runtime::current().now()); }

// Seeding comes before anything is built, so random draws made on the way come from the seeded
// sequence. The resize listener is attached before the UI manager exists, which is why onResize
// tests for it.
void VlorkMain::startUp(platform::Stage& stage) {
    if (config_.seed) Randomizer::seed(*config_.seed);
    stage_ = std::static_pointer_cast<platform::Stage>(stage.shared_from_this());
    stageListeners_.push_back(stage.addEventListener(Event::RESIZE, [this](Event&) { onResize(); }));
    stageListeners_.push_back(stage.addEventListener(Event::DEACTIVATE, [this](Event&) { onDeactivate(); }));
    stageListeners_.push_back(stage.addEventListener(Event::ACTIVATE, [this](Event&) { onActivate(); }));

    gameContentHelper = std::make_unique<GameContentHelper>(*this);
    buildContentLayers();
    timeManager_ = std::make_unique<TimeManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    contactListener_ = std::make_unique<ContactListener>(*this);
    physics_->setContactListener(contactListener_.get());
    soundManager = std::make_unique<SoundManager>();
    uiSprite = std::make_shared<platform::Sprite>();
    addChild(uiSprite);
    uiManager = std::make_unique<UiManager>(*this);
    uiManager->doLogo();

    score_ = 0;
    levelScore_ = 0;
    keyStateArrray_.clear();
    stageListeners_.push_back(
        stage.on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) { keyDown(e.keyCode); }));
    stageListeners_.push_back(
        stage.on<KeyboardEvent>(KeyboardEvent::KEY_UP, [this](KeyboardEvent& e) { keyUp(e.keyCode); }));

    terrainFactory = std::make_unique<TerrainFactory>();
    runningTimers_.clear();
    levelManager = std::make_unique<LevelManager>(*this);
    swagArray = {0, 0, 0, 0};
    loadGameProgress();

    cursorMC_ = marker(3);
    handCursorMC_ = marker(2);
    handCursorMC_->setVisible(true);

    sharedVlorkMC = std::make_shared<VlorkMC_VectorAnimations>(swagArray);

    if (!leftThumbController) leftThumbController = thumbStrip("ThumbControllerLeftMC");
    if (!rightThumbController) rightThumbController = thumbStrip("ThumbControllerRightMC");
    placeThumbStrips();
    tArr_ = {false, false};
}

// Children draw in the order they are added, so terrainSprite2 lies behind the actors in
// mainSprite and terrainSprite in front. clearLevel calls this again to replace the layers, so
// pointers to the old ones must not be kept across levels.
void VlorkMain::buildContentLayers() {
    gameContentSprite = std::make_shared<platform::Sprite>();
    gameContentSprite->setName("gameContentSprite");
    terrainSprite2 = cachedLayer();
    mainSprite = std::make_shared<platform::Sprite>();
    mainSprite->setName("mainSprite");
    terrainSprite = cachedLayer();
    gameContentSprite->addChild(terrainSprite2);
    gameContentSprite->addChild(mainSprite);
    gameContentSprite->addChild(terrainSprite);
    addChild(gameContentSprite);
}

void VlorkMain::placeThumbStrips() {
    const double y = (realStageHeight - THUMB_STRIP_HEIGHT) / 2;
    if (!leftThumbController) leftThumbController = thumbStrip("ThumbControllerLeftMC");
    if (!rightThumbController) rightThumbController = thumbStrip("ThumbControllerRightMC");
    leftThumbController->setPosition(0, y);
    rightThumbController->setPosition(realStageWidth, y);
    thumbZoneEdge_ = realStageWidth - THUMB_ZONE_WIDTH;
}

void VlorkMain::onResize() {
    auto stage = stage_.lock();
    if (!stage) return;
    realStageWidth = stage->fullScreen() ? stage->fullScreenWidth() : stage->stageWidth();
    realStageHeight = stage->fullScreen() ? stage->fullScreenHeight() : stage->stageHeight();
    realStageHalfWidth = realStageWidth / 2;
    realStageHalfHeight = realStageHeight / 2;
    placeThumbStrips();
    if (uiManager) uiManager->centreScreens();
}

// ---------------------------------------------------------------- lists

void VlorkMain::addActor(ActorPtr actor) {
    if (actor) actors.push_back(std::move(actor));
}

bool VlorkMain::checkPointExists(const Actor* checkpoint) const {
    for (auto& cp : *checkPointActors)
        if (cp.get() == checkpoint) return true;
    return false;
}

void VlorkMain::setScore(int v) {
    score_ = v;
    uiManager->updateScore(score_);
}

void VlorkMain::addScore(int n) {
    score_ += n;
    levelScore_ += n;
    uiManager->updateScore(score_);
}

void VlorkMain::awardGem() { awardGems(1); }

void VlorkMain::awardGems(int n) {
    gemsNumTotal_ += n;
    levelNumGems_ += n;
    uiManager->updateGemsCounter();
}

void VlorkMain::consumeGems(int n, bool totalOnly) {
    gemsNumTotal_ -= n;
    if (!totalOnly) levelNumGems_ -= n;
    uiManager->updateGemsCounter();
}

// ---------------------------------------------------------------- frame loop

void VlorkMain::attachFrameLoop() {
    // A second listener would run the game twice a frame. clearLevel zeroes the id, so the loop
    // can be attached again for the next level.
    if (frameListener_) return;
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { game_ENTER_FRAME_Handler(); });
}

void VlorkMain::stepWorld() { physics_->step(timeManager_->getTimeStep(), VELOCITY_ITERATIONS, POSITION_ITERATIONS); }

// One frame: aim, physics, camera, actor passes, effects, steering, end checks and pending modes,
// in that order. Aiming runs even while paused; the rest waits.
void VlorkMain::game_ENTER_FRAME_Handler() {
    updateDirectionArrow();
    if (gamePaused_) {
        // The clock keeps up during a pause, so the paused time does not count as elapsed
        // afterwards.
        prevTime_ = clockNow();
        return;
    }
    const std::int32_t now = clockNow();
    const std::int32_t elapsed = now - prevTime_;
    prevTime_ = now;
    // Collects how far frames run over 25 ms. Starting from 0, two frames of 40 ms add 15 each; at
    // 30 the second one takes an extra step and leaves 5. A single 225 ms frame adds 200, which
    // costs an extra step in this frame and the next six if those run at 25 ms.
    accumulator_ += elapsed - FRAME_MS;
    stepWorld();
    if (accumulator_ > FRAME_MS) {
        stepWorld();
        accumulator_ -= FRAME_MS;
        prevTime_ = clockNow();
    }
    scrollCanvas();

    updatePass(actors, false);
    {
        auto checkpoints = checkPointActors;  // a trigger may replace the live list
        updatePass(*checkpoints, true);
    }
    updatePass(enemyActors, false);
    updatePass(itemActors, false);

    // Counting the entries up front keeps effects added during the walk for the next frame. An
    // entry that is no movie clip, or whose clip is at its last frame, is taken off the list and
    // the screen.
    const std::size_t effectCount = effects.size();
    for (std::size_t i = 0, seen = 0; seen < effectCount && i < effects.size(); ++seen) {
        auto effect = effects[i];
        auto* clip = dynamic_cast<platform::MovieClip*>(effect.get());
        if (!clip || clip->currentFrame() >= clip->totalFrames()) {
            effects.erase(effects.begin() + std::ptrdiff_t(i));
            if (auto* parent = effect->parent()) parent->removeChild(effect.get());
        } else {
            ++i;
        }
    }
    const std::size_t effect2Count = effects2.size();
    for (std::size_t i = 0, seen = 0; seen < effect2Count && i < effects2.size(); ++seen) {
        auto effect = effects2[i];
        effect->nextFrame();
        if (effect->isAtEnd()) {
            effects2.erase(effects2.begin() + std::ptrdiff_t(i));
            if (auto* parent = effect->parent()) parent->removeChild(effect.get());
        } else {
            ++i;
        }
    }

    if (vlorkLocked && vlork_) vlork_->stop();
    // During the preview the camera follows the preview point and the frame ends here, so
    // steering, loss checks and pending modes wait and levelFrameTime_ does not count.
    if (levelPreview_) {
        scrollCanvas2(previewPoint());
        if (vlork_) vlork_->stop();
        return;
    }
    if (!isZooming) checkDirection();

    // Falling below MAX_Y_LIMIT loses the level just as running out of hp does. y grows downwards,
    // so greater means lower.
    if (!levelEnded_ && vlork_) {
        if (vlork_->hp() < 1) endLevel(false);
        else if (vlork_->costumeY() > Actor::MAX_Y_LIMIT) endLevel(false);
    }
    if (startDefenseModeOnNextUpdate) startDefenseMode();
    if (startBuildModeOnNextUpdate) startPathBuilderMode();
    if (playerIsDefending && okToEndDefense && enemyActors.empty()) endDefenseMode();
    if (makeAllItemsInPlayStaticCalled_ && !allItemsAreTurnedStatic_) makeAllItemsInPlayStatic();
    ++levelFrameTime_;
}

void VlorkMain::updatePass(ActorList& list, bool checkpoints) {
    // The entries the list held when the pass began; those added meanwhile wait a frame.
    std::size_t remaining = list.size();
    std::size_t i = 0;
    while (remaining > 0 && i < list.size()) {
        --remaining;
        // This copy keeps the actor alive even if its own update takes it off the list.
        ActorPtr actor = list[i];
        actor->update();
        if (checkpoints) {
            auto* cp = dynamic_cast<CheckPoint*>(actor.get());
            if (cp && cp->triggerFunctionOnNextUpdate()) cp->callTriggerFunction();
        }
        if (!actor->toBeRemovedOnUpdate) {
            ++i;
            continue;
        }
        // update() may have changed the list, so the entry at i is checked before it is erased. If
        // the actor has moved, it is removed by value, and i is held within the shorter list.
        if (i < list.size() && list[i] == actor) {
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            std::erase(list, actor);
            i = std::min(i, list.size());
        }
        actor->destroy(true);
    }
}

void VlorkMain::onVlorkHpChange() {
    if (!vlork_) return;
    uiManager->updatePlayerHP(vlork_->hp() / VlorkActor::VLORK_DEFAULT_HP);
    if (vlork_->hp() < 1) endLevel(false);
}

// ---------------------------------------------------------------- level start, end, clearing

void VlorkMain::startLevel(int levelNum) {
    levelBestsTakenOut_ = false;
    levelWon_ = false;
    // An exception on the way is logged and the level carries on with what was built. The steps
    // below the handlers still run, so the loading prompt goes away.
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
            vlorkLocked = true;
            if (vlork_) vlork_->stop();
        }
        if (level.startLevelTrigger) level.startLevelTrigger();
        // Runs last, so a failure above leaves levelBestsTakenOut_ false and giveBackNewBests then
        // changes nothing.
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

// Replaying a level must not count it twice, so its best run is subtracted while the new run
// lasts. With a total of 500 and a best of 200 the run starts from 300; scoring 260 ends at 560,
// while scoring 150 ends at 450 and giveBackNewBests lifts it back to 500. A level without stats
// subtracts nothing.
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
    // Without a matching takeOutLevelBests the best run is still in the totals and would be added
    // twice.
    if (!levelBestsTakenOut_) return;
    levelBestsTakenOut_ = false;
    const LevelStats* best = levelManager->lastLevelStats();
    if (!best) return;
    // The run's gems are swapped for the best run's: with 3 collected and a best of 5, both counts
    // lose 3 and gain 5. The score line below changes the total alone and leaves levelScore_ at
    // the run's own value.
    if (levelNumGems_ < best->bestNumGems()) {
        consumeGems(levelNumGems_);
        awardGems(best->bestNumGems());
    }
    if (levelScore_ < best->bestScore()) setScore(score_ - levelScore_ + best->bestScore());
}

// Builds the current level from back to front: backgrounds, content layer, hero, terrain, then the
// items bar. Between levels clearLevel has to run first, as nothing here empties the lists or
// layers.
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
    addChild(gameContentSprite);
    // The list is shared with the level, not copied; a level without one gets an empty list, since
    // the loops dereference the pointer unchecked.
    checkPointActors = level.checkPointsArr ? level.checkPointsArr : std::make_shared<ActorList>();

    vlork_ = Actor::create<VlorkActor>(*this, mainSprite, level.startPos.x, level.startPos.y);
    vlork_->addEventListener(VlorkActorEvent::VLORK_HP_CHANGE, [this](Event&) { onVlorkHpChange(); });
    updateSwag();
    // The hero goes in front of the list, so it is updated before the other actors.
    actors.insert(actors.begin(), vlork_);

    buildTerrain();
    uiManager->prepItemsBar(level.itemsArr, true);

    defenseTimer_.reset();
    // The timer is set up but not started here. When it runs out, the critters are marked and
    // leave in the next update pass.
    if (level.defenseTime > 0) {
        defenseTimer_ = std::make_shared<platform::Timer>(level.defenseTime, 1);
        defenseTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) {
            endDefenseMode();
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
    auto picture = std::make_shared<platform::BitmapData>(std::max(1, tw), std::max(1, th), true, 0);
    for (const TerrainInfo& placement : level.terrainArr) {
        const bool water = placement.type() == TerrainInfo::WATER_1;
        ActorPtr piece = terrainFactory->createTerrainPiece(water ? platform::ContainerPtr(mainSprite) : nullptr,
                                                            placement.x(), placement.y(), placement.type());
        if (!piece) continue;
        if (!water && piece->costume()) {
            const auto& art = *piece->costume();
            picture->draw(art, platform::Matrix::translation(art.x(), art.y()), nullptr, std::nullopt, true);
        }
        // Painted pieces join the list too, so that they are updated and destroyed along with the
        // level's other actors.
        actors.push_back(piece);
    }
    terrainSpriteBitmap = std::make_shared<platform::Bitmap>(picture, true);
    terrainSprite->addChild(terrainSpriteBitmap);
}

// Can be run again for a later level: ensure skips elements already in uiSprite, and attach skips
// event types that already have a listener, so touches are not handled twice.
void VlorkMain::initGameUi() {
    UiManager& ui = *uiManager;
    addChild(uiSprite);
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
        if (stage->hasEventListener(type)) return;
        stageListeners_.push_back(stage->on<TouchEvent>(type, [this, handler](TouchEvent& e) { (this->*handler)(e); }));
    };
    attach(TouchEvent::TOUCH_MOVE, &VlorkMain::onMouseMovedHandler);
    attach(TouchEvent::TOUCH_ROLL_OVER, &VlorkMain::onMouseMovedHandler);
    attach(TouchEvent::TOUCH_BEGIN, &VlorkMain::onMouseDownHandler);
    attach(TouchEvent::TOUCH_END, &VlorkMain::onMouseUpHandler);
}

// The first result stands, so several causes may report the end in one frame. The frame loop is
// not stopped here; clearLevel does that.
void VlorkMain::endLevel(bool win) {
    if (levelEnded_) return;
    levelEnded_ = true;
    levelWon_ = win;
    if (win) {
        // The win screen records the run's stats, which giveBackNewBests then reads, so it has to
        // be shown first.
        uiManager->showWinScreen();
        giveBackNewBests();
    } else {
        uiManager->showLoseScreen();
    }
}

// Takes the level down: actors first, then effects, frame loop, timers, UI and layers, and last
// the counters and flags. The old level must not call back into the next one, hence the stops and
// removals on the way.
void VlorkMain::clearLevel() {
    auto destroyAll = [](ActorList& list, bool cleanUp) {
        // Destroying may add to the list (poofs, parts); those go in the next round.
        while (!list.empty()) {
            ActorList batch;
            batch.swap(list);
            for (auto& a : batch) a->destroy(cleanUp);
        }
    };
    hasItemOnMouse_ = false;
    destroyAll(itemActors, false);
    buildOrder_.clear();
    destroyAll(actors, true);
    vlork_.reset();
    // A copy is walked in case destroy alters the list, and a new list replaces the old one, which
    // the level's data may share.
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
    // Besides being stopped, the timers lose their registered listeners, so a timer still held
    // elsewhere cannot call into the next level.
    for (auto& record : runningTimers_) {
        if (!record.timer()) continue;
        record.timer()->stop();
        if (record.func() && record.timer()->hasListener(record.func())) record.timer()->removeEventListener(record.func());
    }
    runningTimers_.clear();
    previewStops_.clear();
    levelPreview_ = false;
    // The tween's completion would go on to the next stop of a tour that is over.
    platform::Tweener::killTweensOf(previewPoint_.get());

    UiManager& ui = *uiManager;
    ui.disableItemsBar();
    ui.itemsBar->setVisible(false);
    ui.gameUI->setVisible(false);
    ui.shopScreen->setVisible(false);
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
    // zoomGameContent above set this; left on, it would block scrolling and steering until its
    // tween ends.
    isZooming = false;
    mouseDown_ = false;
    ui.isReseting = false;
    // The increment at the end of the first full frame brings this to 0.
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

// Copies the stops, so the tour keeps its own list. From here previewArrive and previewLeave
// follow each other in turn, by way of a timer at the stop and a tween between stops, until the
// last stop has been shown.
void VlorkMain::startLevelPreview() {
    const auto& stops = levelManager->currentLevel().previewCheckPoints;
    if (!stops || stops->empty()) return;
    previewStops_ = *stops;
    previewStop_ = 0;
    levelPreview_ = true;
    previewPoint_->x = previewStops_.front()->pos().x;
    previewPoint_->y = previewStops_.front()->pos().y;
    previewArrive();
}

// The stop's function runs on arrival, and the view then rests for showForTime seconds, times 1000
// for the timer's milliseconds. Registering the timer lets a pause hold it and clearLevel stop it.
void VlorkMain::previewArrive() {
    const PreviewCheckPointPtr stop = previewStops_[previewStop_];
    if (stop->functionToRun()) stop->functionToRun()();
    auto wait = std::make_shared<PauseTimer>(stop->showForTime() * 1000, 1);
    const platform::ListenerId done =
        wait->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) { previewLeave(); });
    wait->start();
    registerRunningTimer(wait, done);
}

void VlorkMain::previewLeave() {
    if (!levelPreview_) return;
    // With three stops, 0 to 2, the third call makes this 3 and ends the preview, which starts the
    // level's frame count at 0.
    if (++previewStop_ >= previewStops_.size()) {
        levelPreview_ = false;
        levelFrameTime_ = 0;
        return;
    }
    const PreviewCheckPointPtr next = previewStops_[previewStop_];
    // The tween moves the preview point, not the view: the frame handler passes the point to
    // scrollCanvas2. The flag is tested again on completion because the preview may have ended
    // during the tween.
    tweenTo(previewPoint_, next->tweenTime(), {{"x", next->pos().x}, {"y", next->pos().y}}, [this] {
        if (levelPreview_) previewArrive();
    });
}

// ---------------------------------------------------------------- camera

double VlorkMain::terrainWidth() const { return terrainSprite ? terrainSprite->width() : 0; }

// Scrolls by nearly a screen when the hero nears either edge, keeping 330 pixels of the old view.
// d is the hero's distance from the right edge. On a stage 1024 wide with x at 0, zoom 1 and
// terrain 3000 wide, a hero at 1000 has d = 24 and, if that is within scrollRangeX, the target is
// max(-694, -1976) = -694.
void VlorkMain::scrollCanvas() {
    if (isZooming || !vlork_) return;
    const double w = realStageWidth;
    const double zoom = currentZoomPercent();
    const double x = gameContentSprite->x();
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

// The sprite and camera_ are tweened over the same second, so code that converts through
// currentZoomPercent stays in step with what is drawn. An old offset of 100, a factor of 0.5 and a
// new offset of 20 put x at 70. isZooming holds off scrolling and steering until the sprite's
// tween completes.
void VlorkMain::zoomGameContent(double factor, double offsetX, double offsetY) {
    const double ox0 = centerOffsetX(), oy0 = centerOffsetY();
    mainSpriteOffset_ = {gameContentSprite->x() + ox0, gameContentSprite->y() + oy0};
    isZooming = true;
    tweenTo(gameContentSprite, 1,
            {{"scaleX", factor}, {"scaleY", factor}, {"x", ox0 * factor + offsetX}, {"y", oy0 * factor + offsetY}},
            [this] { isZooming = false; });
    tweenTo(camera_, 1, {{"currentZoomPercent", factor}, {"centerOffsetX", offsetX}, {"centerOffsetY", offsetY}});
    if (!midBg) return;
    // Factors from 0.9 up, other than 1, leave the middle background as it is. Below that it
    // shrinks less than the content: 0.8 gives it a scale of 0.88.
    if (factor == 1) {
        tweenTo(midBg, 1, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"x", mainSpriteOffset_.x}, {"y", mainSpriteOffset_.y}});
    } else if (factor < 0.9) {
        const double s = factor + factor / 10;
        tweenTo(midBg, 1,
                {{"scaleX", s}, {"scaleY", s}, {"x", mainSpriteOffset_.x * factor / 10}, {"y", mainSpriteOffset_.y * factor / 10}});
    }
}

void VlorkMain::scrollCanvas2(platform::Point p) {
    tweenTo(gameContentSprite, 0.5, {{"x", -p.x}, {"y", -p.y}});
}

// ---------------------------------------------------------------- input

void VlorkMain::onMouseDownHandler(const TouchEvent& e) {
    // tArr_ has a slot for touches 0 and 1, so other ids are ignored.
    if (e.touchPointID > 1 || e.touchPointID < 0) return;
    mouseDown_ = true;
    cursorMC_->gotoAndStop(3);
    tArr_[std::size_t(e.touchPointID)] = true;
    mouseX_ = e.stageX;
    mouseY_ = e.stageY;
}

void VlorkMain::onMouseMovedHandler(const TouchEvent& e) {
    // Moves count while the touch is down; a hovering pointer does not change mouseX_ and mouseY_.
    if (e.touchPointID > 1 || e.touchPointID < 0 || !tArr_[std::size_t(e.touchPointID)]) return;
    mouseX_ = e.stageX;
    mouseY_ = e.stageY;
    if (uiManager->isReseting) return;
    // Moving a dragged block's pulling target comes with the dragging of blocks.
}

void VlorkMain::onMouseUpHandler(const TouchEvent& e) {
    if (e.touchPointID > 1 || e.touchPointID < 0) return;
    tArr_[std::size_t(e.touchPointID)] = false;
    // 1 - id is the other finger's slot. While that finger stays down the press goes on, so
    // lifting one of two does not end the steering.
    if (tArr_[std::size_t(1 - e.touchPointID)]) return;
    if (uiManager->isReseting) return;
    mouseDown_ = false;
    if (vlork_ && vlork_->wheel()) vlork_->wheel()->SetFixedRotation(true);
    cursorMC_->gotoAndStop(mouseOverUI_ ? 2 : 1);
    // Releasing a held block comes with the dragging of blocks.
}

void VlorkMain::keyDown(int keyCode) { keyStateArrray_[keyCode] = true; }

void VlorkMain::keyUp(int keyCode) {
    keyStateArrray_[keyCode] = false;
    if (!vlork_) return;
    // These act on release, so holding a key does not repeat the damage.
    if (keyCode == 72) vlork_->applyDamage(10);
    else if (keyCode == 74) vlork_->applyDamage(50);
    else if (keyCode == 73) vlork_->applyDamage(1, -1);
}

void VlorkMain::showHandCursor() { handCursorMC_->setVisible(true); }
void VlorkMain::showArrowCursor() {
    handCursorMC_->setVisible(false);
    cursorMC_->setVisible(!playerIsBuilding && !playerIsDefending);
}
void VlorkMain::openHandCursor() { handCursorMC_->gotoAndStop(1); }
void VlorkMain::closeHandCursor() { handCursorMC_->gotoAndStop(2); }

// Chooses direction_ from the thumb strips if the pointer is over one, else from the angle between
// hero and pointer. It settles the aim alone; checkDirection turns it into movement later in the
// frame. In hand mode the last direction stays.
void VlorkMain::updateDirectionArrow() {
    if (handMode()) return;
    auto stage = stage_.lock();
    const double pointerY = stage ? stage->mouseY() : mouseY_;
    const double stripY = rightThumbController ? rightThumbController->y() : 0;
    if (stripY != 0 && pointerY < stripY + THUMB_STRIP_HEIGHT) {
        const double b = mouseY_ - stripY;
        // Bands of 100 pixels from the top of the strip: in the left zone a height of 50 means up,
        // 150 up-left and 250 left.
        auto band = [b](int top, int middle, int bottom) {
            if (b > 0 && b <= 100) return top;
            if (b > 100 && b <= 200) return middle;
            return bottom;
        };
        if (mouseX_ < THUMB_ZONE_WIDTH) {
            direction_ = band(DIRECTION_UP, DIRECTION_UP_LEFT, DIRECTION_LEFT);
            thumbControlled_ = true;
            cursorMC_->setRotation(direction_);
            return;
        }
        if (mouseX_ > thumbZoneEdge_) {
            direction_ = band(DIRECTION_UP, DIRECTION_UP_RIGHT, DIRECTION_RIGHT);
            thumbControlled_ = true;
            cursorMC_->setRotation(direction_);
            return;
        }
    }
    thumbControlled_ = false;
    if (!vlork_ || !vlork_->body()) return;
    double a;
    if (mouseOverUI_) {
        a = 225;
    } else {
        // The body's centre is in physics units; RATIO turns it into content pixels, then zoom and
        // the sprite's x and y into stage pixels, where the pointer is measured.
        const b2Vec2 c = vlork_->body()->GetWorldCenter();
        const double zoom = currentZoomPercent();
        const double dx = mouseX_ - (double(c.x) * PhysVals::RATIO * zoom + gameContentSprite->x());
        const double dy = mouseY_ - (double(c.y) * PhysVals::RATIO * zoom + gameContentSprite->y());
        // Rounded to whole degrees and brought into 0 to 359. y grows downwards, so a pointer
        // straight above the hero gives -90, which becomes 270 and falls in the up range.
        a = std::floor(std::atan2(dy, dx) * 57.29577951308232 + 0.5);
        if (a < 0) a += 360;
    }
    // From 45 to 135 degrees, below the hero, no case applies and the last direction stays.
    if (a >= 345 || a < 45) direction_ = DIRECTION_RIGHT;
    else if (a > 135 && a <= 195) direction_ = DIRECTION_LEFT;
    else if (a > 195 && a <= 255) direction_ = DIRECTION_UP_LEFT;
    else if (a > 255 && a <= 285) direction_ = DIRECTION_UP;
    else if (a > 285 && a < 345) direction_ = DIRECTION_UP_RIGHT;
    cursorMC_->setRotation(direction_);
}

// "And nothing more" in the diagonal cases is read as the end of the whole steering step:
// the wheel is neither freed nor locked and stop() is not called, as the up case says
// outright. So a diagonal held in the air steers without standing the hero each frame.
void VlorkMain::checkDirection() {
    rightPressed_ = leftPressed_ = upPressed_ = false;
    if (mouseOverUI_ || hasItemOnMouse_ || vlorkLocked || !vlork_) return;
    VlorkActor& hero = *vlork_;
    // In the air this pushes the hero sideways; on the ground it jumps that way, if a jump is
    // allowed.
    auto diagonal = [&hero](int sign) {
        if (!hero.groundSensorIsTouching()) {
            if (sign > 0) hero.moveRight();
            else hero.moveLeft();
            return;
        }
        if (!hero.canJump()) return;
        hero.jump(sign > 0 ? VlorkActor::JUMP_DIRECTION_RIGHT : VlorkActor::JUMP_DIRECTION_LEFT);
    };
    if (mouseDown_) {
        switch (direction_) {
            case DIRECTION_RIGHT:
                hero.moveRight();
                rightPressed_ = true;
                break;
            case DIRECTION_LEFT:
                hero.moveLeft();
                leftPressed_ = true;
                break;
            case DIRECTION_UP:
                // A refused jump returns at once and skips stop(); a jump made goes on to the end,
                // where stop() is called as no side is pressed.
                if (!hero.canJump(true)) return;
                hero.jump(VlorkActor::JUMP_DIRECTION_UP);
                break;
            case DIRECTION_UP_LEFT: return diagonal(-1);
            case DIRECTION_UP_RIGHT: return diagonal(1);
            default: break;
        }
    } else {
        auto down = [this](int code) {
            auto it = keyStateArrray_.find(code);
            return it != keyStateArrray_.end() && it->second;
        };
        upPressed_ = down(platform::Keys::UP) || down(87);
        rightPressed_ = down(platform::Keys::RIGHT) || down(68);
        leftPressed_ = !rightPressed_ && (down(platform::Keys::LEFT) || down(65));
        if (rightPressed_ || leftPressed_) {
            const int sign = rightPressed_ ? 1 : -1;
            if (upPressed_) {
                if (!hero.groundSensorIsTouching()) {
                    diagonal(sign);
                    return;
                }
                if (!hero.canJump()) return;
                hero.jump(sign > 0 ? VlorkActor::JUMP_DIRECTION_RIGHT : VlorkActor::JUMP_DIRECTION_LEFT);
            } else if (sign > 0) {
                hero.moveRight();
            } else {
                hero.moveLeft();
            }
        }
        if (upPressed_) {
            if (!hero.canJump(true)) return;
            hero.jump(VlorkActor::JUMP_DIRECTION_UP);
        }
    }
    if (rightPressed_ || leftPressed_) {
        // The wheel is freed so that it can roll while a side is pressed; with no side pressed,
        // stop() takes over.
        if (hero.wheel()) hero.wheel()->SetFixedRotation(false);
    } else {
        hero.stop();
    }
}

// ---------------------------------------------------------------- modes (the build issue completes them)

void VlorkMain::startPathBuilderMode() {
    // The request stays set until the hero stands on terrain or a block and the mode starts.
}

void VlorkMain::startDefenseMode() {}

// Ends the defence, whether the critters are gone or the time is up: the hero is freed and the
// blocks are destroyed. A copy of the list is walked since destroy may change itemActors.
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

// Blocks at rest become static; one still awake clears allItemsAreTurnedStatic_, and the frame
// handler calls again next frame. With no blocks it is done at once.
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

// ---------------------------------------------------------------- pause, focus, timers

void VlorkMain::pauseGame() {
    // The flag stops the frame handler's work; registered timers run apart from it and have to be
    // paused separately.
    gamePaused_ = true;
    pauseRegisteredTimers();
}

void VlorkMain::unpauseGame() {
    gamePaused_ = false;
    unpauseRegisteredTimers();
}

void VlorkMain::registerRunningTimer(PauseTimerPtr timer, platform::ListenerId func) {
    runningTimers_.emplace_back(std::move(timer), func);
}

void VlorkMain::pauseRegisteredTimers() {
    // A copy is walked, so a timer registered meanwhile cannot invalidate the loop.
    for (auto& record : std::vector<TimerAndListener>(runningTimers_))
        if (record.timer()) record.timer()->pause();
}

void VlorkMain::unpauseRegisteredTimers() {
    for (auto& record : std::vector<TimerAndListener>(runningTimers_))
        if (record.timer()) record.timer()->resume();
}

// Focus notices come edge-triggered from the platform, so a second loss cannot overwrite
// the remembered sound switch.
void VlorkMain::onDeactivate() {
    pauseGame();
    enableSoundOnActivate_ = soundManager->soundOn();
    soundManager->setSoundOn(false);
}

void VlorkMain::onActivate() {
    unpauseGame();
    // Sound that was switched off before the focus was lost stays off.
    soundManager->setSoundOn(enableSoundOnActivate_);
}

// ---------------------------------------------------------------- totals and progress

void VlorkMain::updateSwag() {
    if (vlork_) vlork_->updateSwag(swagArray);
}

void VlorkMain::saveGameProgress() {
    // Writing to the store comes with the totals issue; the level states it will write are
    // the map's, read now.
    if (auto states = uiManager->levelStates(); !states.empty()) levelStates_ = std::move(states);
}

// Sets the starting totals: 7 gems, no score and a swag array of zeros. The fields are set
// directly, so the counters on screen are not refreshed from here.
void VlorkMain::loadGameProgress() {
    swagArray = {0, 0, 0, 0};
    gemsNumTotal_ = 7;
    score_ = 0;
}

}  // namespace vlork
