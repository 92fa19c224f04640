/*
 * Builds the game object, wires it to the stage and takes it apart again. Creation has two steps:
 * the object is first made and put on the stage, then startUp builds the layers, physics, managers
 * and input state in a fixed order. Stage events come back through listeners that capture this
 * object, so their ids are kept for the destructor to remove. Teardown runs against the world's
 * lifetime, with actors going before the world that holds their bodies.
 */
#include "game/VlorkMain.h"

#include "game/ContactListener.h"
#include "game/GameContentHelper.h"
#include "game/VlorkMainParts.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/terrain/TerrainFactory.h"
#include "game/manager/LevelManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/TimeManager.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/Randomizer.h"
#include "platform/Assets.h"
#include "platform/Runtime.h"
#include "platform/Storage.h"

namespace vlork {

using platform::Event;
using platform::KeyboardEvent;

namespace {

// Missing art gives an empty sprite, so callers can place the strip without testing for null.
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

}  // namespace

std::shared_ptr<VlorkMain> VlorkMain::create(platform::Stage& stage, Config config) {
    // The stage takes a shared pointer, which exists only once the constructor has returned; that
    // is why the set-up is not done there.
    auto main = std::make_shared<VlorkMain>(std::move(config));
    stage.addChild(main);
    main->startUp(stage);
    return main;
}

// The game object stays unnamed, so that display paths start at the screens
// ("mainScreen/startBtn").
VlorkMain::VlorkMain(Config config) : config_(std::move(config)) {}

// The listeners hold a raw pointer to this object, so they must be gone before it is. The stage is
// held weakly, and if it has already gone there is nothing to remove them from.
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
        // From here on the world makes no calls into the contact listener, whichever of the two is
        // freed first.
        physics_->setContactListener(nullptr);
        // Actors held elsewhere must not reach into the world once it is gone.
        Actor::forgetWorld(physics_->world());
    }
}

std::int32_t VlorkMain::clockNow() const { return std::int32_t(platform::Runtime::current().now()); }

void VlorkMain::startUp(platform::Stage& stage) {
    // Seeding comes before anything is built, so that a given seed covers every random draw of the
    // start-up. Without a seed the randomizer is left as it is.
    if (config_.seed) Randomizer::seed(*config_.seed);
    // Requires a stage already owned by a shared pointer; shared_from_this throws otherwise.
    stage_ = std::static_pointer_cast<platform::Stage>(stage.shared_from_this());
    stageListeners_.push_back(stage.addEventListener(Event::RESIZE, [this](Event&) { onResize(); }));
    stageListeners_.push_back(stage.addEventListener(Event::DEACTIVATE, [this](Event&) { onDeactivate(); }));
    stageListeners_.push_back(stage.addEventListener(Event::ACTIVATE, [this](Event&) { onActivate(); }));

    // The content layers do not exist yet, which is fine because the helper's constructor only
    // draws its frames.
    gameContentHelper = std::make_unique<GameContentHelper>(*this);
    buildContentLayers();
    timeManager_ = std::make_unique<TimeManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    contactListener_ = std::make_unique<ContactListener>(*this);
    // The world gets a plain pointer, and contactListener_ remains the owner.
    physics_->setContactListener(contactListener_.get());
    soundManager = std::make_unique<SoundManager>();
    uiSprite = std::make_shared<platform::Sprite>();
    // Added after gameContentSprite, so the screens lie above the game content.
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
    // The zeroes above must stay ahead of the load, or they would wipe out what it restores. The
    // counters are refreshed after it, to show the loaded values.
    loadGameProgress();
    uiManager->updateScore(score_);
    uiManager->updateGemsCounter();

    cursorMC_ = marker(3);
    handCursorMC_ = marker(2);
    handCursorMC_->setVisible(true);

    // Made from swagArray, so it has to follow the reset and the load.
    sharedVlorkMC = std::make_shared<VlorkMC_VectorAnimations>(swagArray);

    // A resize notice may already have made the strips through placeThumbStrips, hence the tests.
    if (!leftThumbController) leftThumbController = thumbStrip("ThumbControllerLeftMC");
    if (!rightThumbController) rightThumbController = thumbStrip("ThumbControllerRightMC");
    placeThumbStrips();
    tArr_ = {false, false};
}

// The order of the addChild calls is the drawing order: terrainSprite2 lies behind mainSprite and
// terrainSprite in front, so critters and effects added to mainSprite pass between the two terrain
// layers.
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

// Can run before startUp reaches its own strip code, so it makes any strip that is missing. The
// zone edge depends on the stage width and is recomputed with the positions.
void VlorkMain::placeThumbStrips() {
    const double y = (realStageHeight - THUMB_STRIP_HEIGHT) / 2;
    if (!leftThumbController) leftThumbController = thumbStrip("ThumbControllerLeftMC");
    if (!rightThumbController) rightThumbController = thumbStrip("ThumbControllerRightMC");
    leftThumbController->setPosition(0, y);
    rightThumbController->setPosition(realStageWidth, y);
    thumbZoneEdge_ = realStageWidth - THUMB_ZONE_WIDTH;
}

// The sizes are stored before the strips and screens are placed, since placeThumbStrips reads
// them. The listener is attached before uiManager exists, so a notice in between must skip the
// screens.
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

// Compares addresses only and reads nothing through the given pointer.
bool VlorkMain::checkPointExists(const Actor* checkpoint) const {
    for (auto& cp : *checkPointActors)
        if (cp.get() == checkpoint) return true;
    return false;
}

}  // namespace vlork
