#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/Actor.h"
#include "game/actor/checkpoint/PreviewCheckPoint.h"
#include "game/actor/item/ItemInfo.h"
#include "game/costume/ReadyVectorAnimation.h"
#include "game/costume/VlorkMC_VectorAnimations.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/TimerAndListener.h"
#include "platform/Bitmap.h"
#include "platform/MovieClip.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"

namespace platform {
class EncryptedLocalStore;
}  // namespace platform

namespace vlork {

class ContactListener;
class GameContentHelper;
class LevelManager;
class PhysicsWorld;
class SoundManager;
class TerrainFactory;
class TimeManager;
class UiManager;
class VlorkActor;

// The game object: root of the game's display tree and the hub every other part reaches.
// It owns the managers, the one physics world, the display layers, the actor lists, the
// timer registry and the hero of the current level, and runs the frame loop.
class VlorkMain : public platform::Sprite {
public:
    // ---------------------------------------------------------- start-up and layers (VlorkMain.cpp)
    // What the embedding program (or a test) decides; the clock comes with the runtime.
    struct Config {
        std::optional<std::uint64_t> seed;  // the random source's seed, when given
        std::string dataDir;                // where progress is kept; empty: not kept
    };

    static constexpr double THUMB_STRIP_HEIGHT = 300;
    static constexpr double THUMB_ZONE_WIDTH = 92;

    // Makes the game object, puts it on the stage and runs the start-up.
    static std::shared_ptr<VlorkMain> create(platform::Stage& stage, Config config = {});
    explicit VlorkMain(Config config);
    ~VlorkMain() override;

    // owned objects
    std::unique_ptr<GameContentHelper> gameContentHelper;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<UiManager> uiManager;
    std::unique_ptr<TerrainFactory> terrainFactory;
    std::unique_ptr<LevelManager> levelManager;
    ContactListener* contactListener() const { return contactListener_.get(); }
    PhysicsWorld& physics() { return *physics_; }
    TimeManager& timeManager() { return *timeManager_; }

    // display layers
    platform::SpritePtr farBg, midBg, closeBg;
    platform::SpritePtr gameContentSprite, terrainSprite2, mainSprite, terrainSprite;
    platform::BitmapPtr terrainSpriteBitmap;
    platform::SpritePtr uiSprite;
    platform::DisplayObjectPtr leftThumbController, rightThumbController;

    // the screen
    double realStageWidth = 0, realStageHeight = 0, realStageHalfWidth = 0, realStageHalfHeight = 0;
    double thumbZoneEdge() const { return thumbZoneEdge_; }

    // lists
    ActorList actors;
    std::shared_ptr<ActorList> checkPointActors = std::make_shared<ActorList>();
    ActorList enemyActors;
    ActorList itemActors;
    std::vector<platform::DisplayObjectPtr> effects;
    std::vector<ReadyVectorAnimationPtr> effects2;
    void addActor(ActorPtr actor);
    bool checkPointExists(const Actor* checkpoint) const;

    // the hero
    const std::shared_ptr<VlorkActor>& vlork() const { return vlork_; }
    static inline VlorkCostumePtr sharedVlorkMC;

    // ---------------------------------------------------------- frame loop (VlorkMainFrameLoop.cpp)
    void game_ENTER_FRAME_Handler();
    bool frameLoopAttached() const { return frameListener_ != 0; }
    void attachFrameLoop();
    void onVlorkHpChange();
    // for tests of the lag correction
    std::int32_t accumulator() const { return accumulator_; }
    int levelFrameTime() const { return levelFrameTime_; }

    // ---------------------------------------------------------- level start, end, clearing, preview (VlorkMainLevel.cpp)
    void startLevel(int levelNum);
    void initGameUi();
    void endLevel(bool win);
    void clearLevel();
    void startLevelPreview();
    bool levelEnded() const { return levelEnded_; }
    bool levelWon() const { return levelEnded_ && levelWon_; }
    bool levelPreview() const { return levelPreview_; }
    // Where the preview tour's camera looks, in content pixels.
    platform::Point previewPoint() const { return {previewPoint_->x, previewPoint_->y}; }
    // The defence time limit of the level, armed at its start when the level has one.
    const platform::TimerPtr& defenseTimer() const { return defenseTimer_; }

    // ---------------------------------------------------------- touch, keys, direction marker (VlorkMainInput.cpp)
    static constexpr int DIRECTION_RIGHT = 0;
    static constexpr int DIRECTION_LEFT = 180;
    static constexpr int DIRECTION_UP_LEFT = 225;
    static constexpr int DIRECTION_UP = 270;
    static constexpr int DIRECTION_UP_RIGHT = 315;

    void onMouseDownHandler(const platform::TouchEvent& e);
    void onMouseUpHandler(const platform::TouchEvent& e);
    void onMouseMovedHandler(const platform::TouchEvent& e);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void updateDirectionArrow();
    void checkDirection();
    void showHandCursor();
    void showArrowCursor();
    void openHandCursor();
    void closeHandCursor();
    bool mouseOverUI() const { return mouseOverUI_; }
    void setMouseOverUI(bool v) { mouseOverUI_ = v; }
    int directionCode() const { return direction_; }
    bool thumbControlled() const { return thumbControlled_; }
    bool handMode() const { return handCursorMC_->visible(); }
    bool touchDown() const { return mouseDown_; }
    platform::MovieClip& cursorMC() { return *cursorMC_; }
    platform::MovieClip& handCursorMC() { return *handCursorMC_; }

    // ---------------------------------------------------------- camera and zoom (VlorkMainCamera.cpp)
    double currentZoomPercent() const { return camera_->zoom; }
    double centerOffsetX() const { return camera_->offsetX; }
    double centerOffsetY() const { return camera_->offsetY; }
    double scrollRangeX = 160;
    bool isZooming = false;
    void scrollCanvas();
    void zoomGameContent(double factor = 1, double offsetX = 0, double offsetY = 0);
    void scrollCanvas2(platform::Point p);

    // ---------------------------------------------------------- pause, focus, timer registry (VlorkMainPause.cpp)
    void pauseGame();
    void unpauseGame();
    bool gamePaused() const { return gamePaused_; }
    void registerRunningTimer(PauseTimerPtr timer, platform::ListenerId func);
    void pauseRegisteredTimers();
    void unpauseRegisteredTimers();
    const std::vector<TimerAndListener>& runningTimers() const { return runningTimers_; }

    // ---------------------------------------------------------- build and defence modes, dragging (VlorkMainBuild.cpp)
    bool startBuildModeOnNextUpdate = false;
    bool startDefenseModeOnNextUpdate = false;
    ActorPtr currDefenseCheckPoint;
    bool playerIsBuilding = false;
    bool playerIsDefending = false;
    bool okToEndDefense = false;
    bool vlorkLocked = false;
    static constexpr double ITEM_GRAB_OFFSET_Y = -80;  // a held block hangs this far above the finger
    bool hasItemOnMouse() const { return hasItemOnMouse_; }
    // The held block (it may have left the scene meanwhile) and its pulling joint, if any.
    const ActorPtr& itemOnMouse() const { return itemOnMouse_; }
    b2MouseJoint* mouseJoint() const { return static_cast<b2MouseJoint*>(mouseJoint_.get()); }
    // The blocks placed in the current build, which undo and reset walk back; blocks that
    // have left the scene stay in it.
    const ActorList& buildOrder() const { return buildOrder_; }
    // "none", "path" (a path build), "defence" (a defence build-up) or "defending" (launched).
    const char* buildMode() const;
    void startPathBuilderMode();
    void startDefenseMode();
    // Takes a block from the items bar: it is made under the finger and held on a pulling
    // joint. Null (and nothing held) for a descriptor that names no block kind.
    ActorPtr createItem(const ItemInfoPtr& info);
    // The held block goes back to the bar: it vanishes without parts.
    void destroyCurrentItemOnMouse();
    void undoLastBlock();
    void resetBlocks();
    void endPathBuilderMode();
    void launchCritters();
    void endDefenseMode();
    void makeAllItemsInPlayStatic();
    void makeAllItemsInPlayDynamic();
    // The frame loop runs the static-making pass again until it finds every block asleep.
    bool staticPassPending() const { return makeAllItemsInPlayStaticCalled_ && !allItemsAreTurnedStatic_; }

    // ---------------------------------------------------------- totals and saving (VlorkMainTotals.cpp)
    // The entries of the saved progress, one AMF3 value each, in the order of a save.
    static constexpr const char* SWAG_KEY = "swagArr";
    static constexpr const char* TOTAL_GEMS_KEY = "totalGems";
    static constexpr const char* SCORE_KEY = "score";
    static constexpr const char* LEVEL_STATS_KEY = "levelStatsVals";
    static constexpr const char* LEVEL_STATES_KEY = "levelStates";
    static constexpr std::array<const char*, 5> PROGRESS_KEYS = {SWAG_KEY, TOTAL_GEMS_KEY, SCORE_KEY,
                                                                 LEVEL_STATS_KEY, LEVEL_STATES_KEY};
    int score() const { return score_; }
    void setScore(int v);
    void addScore(int n);
    void awardGem();
    void awardGems(int n);
    void consumeGems(int n, bool totalOnly = false);
    int levelScore() const { return levelScore_; }
    void setLevelScore(int v) { levelScore_ = v; }
    int gemsNumTotal() const { return gemsNumTotal_; }
    int levelNumGems() const { return levelNumGems_; }
    // Whether the running level's start took its best gems and best score out of the
    // totals (a start that failed early did not); only then may leaving it put them back.
    bool levelBestsTakenOut() const { return levelBestsTakenOut_; }
    int crittersDefeated() const { return crittersDefeated_; }
    void setCrittersDefeated(int v) { crittersDefeated_ = v; }
    std::array<int, 4> swagArray{0, 0, 0, 0};
    // The stored level-selector states, when progress held them.
    const std::optional<std::vector<int>>& levelStates() const { return levelStates_; }
    void updateSwag();
    // Writes the clothing, the totals, the level records and the map's states in one write
    // of the store; nothing without one (no data directory, or one that cannot be used).
    void saveGameProgress();
    // Once at start-up, after the level manager: the defaults, then what the store holds
    // that the game can use.
    void loadGameProgress();

private:
    // start-up and layers
    void startUp(platform::Stage& stage);
    void onResize();
    void buildContentLayers();
    void placeThumbStrips();
    std::int32_t clockNow() const;

    Config config_;
    std::weak_ptr<platform::Stage> stage_;
    std::vector<platform::ListenerId> stageListeners_;
    std::unique_ptr<TimeManager> timeManager_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<ContactListener> contactListener_;
    std::shared_ptr<VlorkActor> vlork_;

    // frame loop
    void stepWorld();
    void updatePass(ActorList& list, bool checkpoints);

    platform::ListenerId frameListener_ = 0;
    std::int32_t prevTime_ = 0;
    std::int32_t accumulator_ = 0;
    std::int32_t levelFrameTime_ = 0;

    // level start, end, clearing, preview
    void prepareLevel();
    void buildTerrain();
    void takeOutLevelBests(int levelNum);
    void giveBackNewBests();
    void previewArrive();
    void previewLeave();

    // The preview tour's camera point, tweened between the stops.
    struct PreviewPoint : platform::Tweenable {
        double x = 0, y = 0;
        bool tweenGet(std::string_view p, double& v) const override;
        bool tweenSet(std::string_view p, double v) override;
    };
    std::shared_ptr<PreviewPoint> previewPoint_ = std::make_shared<PreviewPoint>();
    std::vector<PreviewCheckPointPtr> previewStops_;
    std::size_t previewStop_ = 0;
    platform::TimerPtr defenseTimer_;
    bool levelEnded_ = false;
    bool levelWon_ = false;
    bool levelPreview_ = false;

    // touch, keys, direction marker
    void steerFromKeys();

    std::array<bool, 2> tArr_{false, false};
    double mouseX_ = 0, mouseY_ = 0;
    bool mouseDown_ = false;
    bool mouseOverUI_ = false;
    int direction_ = DIRECTION_RIGHT;
    bool thumbControlled_ = false;
    double thumbZoneEdge_ = -THUMB_ZONE_WIDTH;
    std::map<int, bool> keyStateArrray_;
    bool rightPressed_ = false, leftPressed_ = false, upPressed_ = false;
    platform::MovieClipPtr cursorMC_, handCursorMC_;

    // camera and zoom
    // The zoom values, tweened as one object.
    struct CameraValues : platform::Tweenable {
        double zoom = 1, offsetX = 0, offsetY = 0;
        bool tweenGet(std::string_view p, double& v) const override;
        bool tweenSet(std::string_view p, double v) override;
    };
    double terrainWidth() const;

    std::shared_ptr<CameraValues> camera_ = std::make_shared<CameraValues>();
    platform::Point mainSpriteOffset_;

    // pause, focus, timer registry
    void onDeactivate();
    void onActivate();

    std::vector<TimerAndListener> runningTimers_;
    bool gamePaused_ = false;
    bool enableSoundOnActivate_ = true;

    // build and defence modes, dragging
    void releaseItemOnMouse();
    void dropInBuildButtons(std::initializer_list<platform::DisplayObjectPtr> buttons);
    static void setFrictionAndDensity(b2Body* body, double density, double friction);

    ActorList buildOrder_;
    ActorPtr itemOnMouse_;
    JointRef mouseJoint_;
    double itemOnMouseDensity_ = 0, itemOnMouseFriction_ = 0;
    bool hasItemOnMouse_ = false;
    bool defenceBuildUp_ = false;
    // Where each build button stands when it has dropped in.
    std::map<const platform::DisplayObject*, double> buildButtonHomeY_;
    bool makeAllItemsInPlayStaticCalled_ = true;
    bool allItemsAreTurnedStatic_ = false;

    // totals and saving
    std::unique_ptr<platform::EncryptedLocalStore> progressStore_;
    bool levelBestsTakenOut_ = false;
    std::optional<std::vector<int>> levelStates_;
    int score_ = 0, levelScore_ = 0, gemsNumTotal_ = 7, levelNumGems_ = 0, crittersDefeated_ = 0;
};

}  // namespace vlork
