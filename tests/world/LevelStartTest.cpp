/*
 * Starts levels through the real UiManager and LevelManager inside a GameHarness, then checks the
 * world, the display lists, the running totals and the report that result. The fixture owns one
 * harness; a test either starts a numbered level with doLevel or feeds its own description through
 * startOwn, steps frames, and clears or leaves the level. Both kinds of start take the same path,
 * from the catalogue's description to the live actors, so the tests differ mainly in where the
 * description comes from. Art registration is shared by the whole process, so it is set up before
 * each test and restored after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GameHarness.h"
#include "art/ArtLibrary.h"
#include "WorldStandIns.h"
#include "game/GameReport.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"
#include "platform/Bitmap.h"

using namespace vlork;

namespace {

// Short names for the layout table. The enum is unscoped so that its values convert to the int
// held in Marker and compare directly with CheckPoint::kind().
enum Kind {
    WIN = CheckPoint::TYPE_WIN,
    DEF = CheckPoint::TYPE_DEFENSE,
    INFO = CheckPoint::TYPE_INFO,
    TRIG = CheckPoint::TYPE_TRIGGER,
    PATH = CheckPoint::TYPE_PATH_BUILD,
    SPECIAL = CheckPoint::TYPE_SPECIAL_INSTRUCTIONS
};

// One expected checkpoint. Its position is in pixels, as in a level description, while the physics
// body reports metres.
struct Marker {
    int kind;
    double x, y;
};

struct LevelStartTest : ::testing::Test {
    std::unique_ptr<GameHarness> h;
    // The plain art fills only names that nobody has registered yet, so art that is already there
    // stays in use.
    void SetUp() override {
        world_test::registerStandInArt();
        h = std::make_unique<GameHarness>();
    }
    // A test may have replaced terrain art in the shared registry, and without this the next test
    // would inherit the replacement.
    void TearDown() override { art::registerAllArt(); }
    // The accessors go through h on each call, so they follow a harness that a test has rebuilt. A
    // reference kept from before h.reset() would dangle.
    VlorkMain& game() { return h->game(); }
    UiManager& ui() { return *game().uiManager; }
    LevelManager& levels() { return *game().levelManager; }
    // A level of our own through the real level start.
    void startOwn(std::function<void(LevelDescription&)> fill, int number = 1) {
        // The catalogue ignores the number it is asked for, so every start from here on gets this
        // description until the catalogue is replaced. The defaults are set before fill runs,
        // which lets fill override them. The lambda keeps its own copy of fill, but whatever fill
        // captured by reference must outlive later starts.
        levels().catalogue = [fill](int, LevelDescription& d) {
            d.terrainDim = {800, 600};
            d.startPos = {200, 100};
            fill(d);
        };
        ui().doLevel(number);
    }
    void leave() { ui().leaveLevel(); }
    int bodies() { return game().physics().world().GetBodyCount(); }
};

// Box2D keeps positions as floats in metres, at 30 pixels to the metre: a marker at x = 518 sits
// at about 17.267. The tolerance of a hundredth of a pixel absorbs the rounding of that round
// trip.
bool sameBox(const b2Body* body, const Marker& m) {
    return std::abs(body->GetPosition().x * 30 - m.x) < 1e-2 && std::abs(body->GetPosition().y * 30 - m.y) < 1e-2;
}

}  // namespace

// Written down from the level layouts, independently of the level builders.
TEST_F(LevelStartTest, EveryLevelBuildsWithItsCheckpointsWhereItsLayoutPutsThemAndClearsToAnEmptyWorld) {
    // The order within a level matters, because markers are compared with the built checkpoints
    // index by index. It is not always left to right: level 16 lists its win stone last, at x =
    // 170. Levels 12 and 22 have no win stone, and their defence point and trigger share one spot.
    const std::vector<std::pair<int, std::vector<Marker>>> layouts = {
        {1, {{INFO, 518, 416}, {INFO, 882, 490}, {SPECIAL, 1234, 410}, {WIN, 1442, 419}}},
        {2, {{TRIG, 126, 490}, {INFO, 200, 550}, {TRIG, 500, 510}, {PATH, 520, 580}, {TRIG, 650, 510}, {WIN, 1200, 500}}},
        {3, {{INFO, 388, 468}, {TRIG, 600, 480}, {DEF, 630, 460}, {TRIG, 850, 300}, {WIN, 1077, 385}}},
        {4, {{PATH, 670, 490}, {PATH, 960, 270}, {WIN, 1215, 95}}},
        {5, {{PATH, 140, 330}, {PATH, 570, 280}, {PATH, 935, 410}, {WIN, 1310, 280}}},
        {6, {{TRIG, 150, 220}, {PATH, 300, 240}, {PATH, 780, 50}, {TRIG, 1350, 270}, {TRIG, 2650, 70}, {WIN, 2740, 70}}},
        {7, {{TRIG, 300, 240}, {INFO, 517, 605}, {TRIG, 1020, 590}, {DEF, 1050, 590}, {WIN, 1670, 590}}},
        {8,
         {{TRIG, 317, 452},
          {TRIG, 355, 466},
          {TRIG, 645, 450},
          {TRIG, 820, 376},
          {TRIG, 1370, 360},
          {TRIG, 1960, 550},
          {WIN, 2051, 580}}},
        {9, {{TRIG, 150, 340}, {TRIG, 440, 400}, {TRIG, 700, 410}, {DEF, 750, 410}, {WIN, 1150, 412}}},
        {10, {{TRIG, 275, 740}, {WIN, 1680, 770}}},
        {11, {{PATH, 200, 225}, {WIN, 1090, 555}}},
        {12, {{DEF, 440, 560}, {TRIG, 440, 560}}},
        {13, {{PATH, 96, 200}, {TRIG, 250, 340}, {WIN, 750, 222}}},
        {14, {{PATH, 70, 200}, {TRIG, 130, 240}, {WIN, 1230, 285}}},
        {15, {{TRIG, 910, 850}, {PATH, 750, 880}, {WIN, 1100, 400}}},
        {16, {{DEF, 875, 480}, {DEF, 1375, 480}, {TRIG, 1125, 500}, {TRIG, 925, 480}, {WIN, 170, 400}}},
        {17, {{PATH, 180, 645}, {TRIG, 240, 640}, {WIN, 1230, 235}}},
        {18, {{PATH, 120, 260}, {WIN, 855, 290}}},
        {19, {{TRIG, 100, 200}, {DEF, 430, 480}, {TRIG, 640, 340}, {TRIG, 1120, 425}, {DEF, 1200, 640}, {WIN, 1705, 445}}},
        {20, {{PATH, 150, 265}, {WIN, 984, 620}}},
        {21, {{PATH, 400, 850}, {WIN, 940, 373}}},
        {22, {{DEF, 200, 480}, {TRIG, 200, 480}}},
        {23, {{TRIG, 270, 530}, {TRIG, 1005, 550}, {DEF, 700, 550}, {DEF, 1280, 570}, {WIN, 1590, 575}}},
        {24,
         {{TRIG, 130, 370},
          {INFO, 312, 410},
          {PATH, 460, 460},
          {TRIG, 650, 375},
          {TRIG, 1160, 125},
          {TRIG, 1160, 480},
          {WIN, 1910, 215}}},
        {25,
         {{TRIG, 200, 330},
          {INFO, 330, 385},
          {PATH, 365, 340},
          {PATH, 800, 310},
          {PATH, 1100, 260},
          {TRIG, 640, 530},
          {TRIG, 900, 390},
          {WIN, 1500, 290}}},
    };
    b2World& world = game().physics().world();
    for (const auto& [number, markers] : layouts) {
        SCOPED_TRACE("level " + std::to_string(number));
        // A start that fails is reported on stderr and does not throw out of doLevel, so the text
        // has to be read to notice it. GoogleTest allows one stderr capture at a time, so each
        // capture is closed before the next level begins.
        testing::internal::CaptureStderr();
        ui().doLevel(number);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("did not start"), std::string::npos) << said;

        // ASSERT leaves the whole test, so a failure here also skips the remaining levels. It is
        // used where the lines after it would dereference or index what is missing.
        ASSERT_NE(game().vlork(), nullptr);
        EXPECT_EQ(game().actors.front(), game().vlork());
        // The very list the level manager built is the live one.
        EXPECT_EQ(game().checkPointActors, levels().checkPointsArr());
        ASSERT_EQ(game().checkPointActors->size(), markers.size());
        for (std::size_t i = 0; i < markers.size(); ++i) {
            auto* cp = dynamic_cast<CheckPoint*>((*game().checkPointActors)[i].get());
            ASSERT_NE(cp, nullptr);
            EXPECT_EQ(cp->kind(), markers[i].kind) << i;
            ASSERT_NE(cp->body(), nullptr);
            EXPECT_TRUE(sameBox(cp->body(), markers[i])) << i;
            // Triggers are bodies without a picture; the other kinds have a costume placed
            // directly in the main sprite.
            const bool drawn = markers[i].kind != TRIG;
            EXPECT_EQ(cp->costume() != nullptr, drawn) << i;
            if (drawn) {
                EXPECT_EQ(cp->costume()->parent(), game().mainSprite.get()) << i;
            }
            // Info and special-instruction points survive being touched, so the hero can come back
            // to them. Of these two, only the info kind carries a message.
            const bool kept = markers[i].kind == INFO || markers[i].kind == SPECIAL;
            EXPECT_EQ(cp->consumedOnContact(), !kept) << i;
            EXPECT_EQ(!cp->infoMessage().empty(), markers[i].kind == INFO) << i;
        }
        // Backgrounds in their layers, the terrain picture of the level's size.
        ASSERT_NE(game().farBg, nullptr);
        EXPECT_TRUE(game().farBg->hasChild(levels().bg().get()));
        ASSERT_NE(game().midBg, nullptr);
        EXPECT_TRUE(game().midBg->hasChild(levels().midBg().get()));
        // The close background is optional: either both the game and the level manager have one,
        // or neither does.
        EXPECT_EQ(game().closeBg != nullptr, levels().closeBg() != nullptr);
        ASSERT_NE(game().terrainSpriteBitmap, nullptr);
        EXPECT_EQ(game().terrainSpriteBitmap->bitmapData()->width(), int(levels().terrainDim().x));
        EXPECT_EQ(game().terrainSpriteBitmap->bitmapData()->height(), int(levels().terrainDim().y));

        // Twenty frames of 25 ms are half a second of play, so the clearing below works on a world
        // that has been moving and not just on a freshly built one.
        h->frames(20);
        game().clearLevel();
        // The one body left is the ground body, which belongs to the physics and not to the level.
        // With a count of one, finding it at the head of the body list proves that nothing else
        // remains.
        EXPECT_EQ(world.GetBodyCount(), 1);
        EXPECT_EQ(world.GetBodyList(), game().physics().groundBody());
        EXPECT_TRUE(game().actors.empty());
        EXPECT_TRUE(game().checkPointActors->empty());
        EXPECT_TRUE(game().enemyActors.empty());
        EXPECT_TRUE(game().itemActors.empty());
        EXPECT_EQ(game().vlork(), nullptr);
        EXPECT_EQ(game().mainSprite->numChildren(), 0);
        EXPECT_FALSE(game().checkPointExists(nullptr));
    }
}

TEST_F(LevelStartTest, TerrainIsDrawnIntoOnePictureWhileWaterStaysALiveClip) {
    // The factory and the slab art must be in place before the start, because the terrain is built
    // and painted during it.
    game().terrainFactory = world_test::standInFactory();
    world_test::useStandInTerrainArt();
    startOwn([](LevelDescription& d) {
        d.terrainArr = {{TerrainInfo::TERRAIN_3, 0, 200},
                        {TerrainInfo::TERRAIN_6, 0, 0},  // names no piece: skipped
                        {TerrainInfo::TERRAIN_4, 100, 250},
                        {TerrainInfo::WATER_1, 500, 100},
                        {TerrainInfo::TERRAIN_3, 700, 300}};  // mostly outside the picture
    });
    // The hero and four of the five entries: the entry that names no piece adds no actor and
    // leaves no gap, so TERRAIN_4 follows directly as actor 2.
    ASSERT_EQ(game().actors.size(), 5u);
    EXPECT_EQ(game().actors[0], game().vlork());
    EXPECT_EQ(game().actors[1]->type(), Actor::TYPE_TERRAIN);
    EXPECT_EQ(game().actors[2]->type(), Actor::TYPE_TERRAIN);
    EXPECT_EQ(game().actors[3]->type(), Actor::TYPE_WATER);
    EXPECT_EQ(game().actors[4]->type(), Actor::TYPE_TERRAIN);
    EXPECT_NEAR(game().actors[2]->body()->GetPosition().x * 30, 100, 1e-3);

    const auto& picture = *game().terrainSpriteBitmap->bitmapData();
    EXPECT_EQ(picture.width(), 800);
    // Each sample is a picture pixel, so its place within a piece is the difference from the
    // piece's position: (150, 300) is (50, 50) inside the slab at (100, 250). The first slab
    // reaches that far too, which makes the colour there a test of painting order.
    EXPECT_EQ(picture.getPixel32(50, 230), 0xff998877u);   // the first piece
    EXPECT_EQ(picture.getPixel32(150, 300), 0xff887766u);  // the later piece over it
    // The slab starts at x = 700 in a picture 800 wide, so only its first 100 columns can land in
    // it.
    EXPECT_EQ(picture.getPixel32(750, 350), 0xff998877u);  // what lies inside of the last one
    // This point lies 100 right and 80 down from the water's position. The shift by 24 keeps only
    // the alpha byte, so zero means nothing was painted.
    EXPECT_EQ(picture.getPixel32(600, 180) >> 24, 0u);      // water is not in the picture
    EXPECT_EQ(picture.getPixel32(50, 50) >> 24, 0u);
    EXPECT_TRUE(game().terrainSprite->hasChild(game().terrainSpriteBitmap.get()));

    // Water lives among the actors' costumes; terrain is only pixels.
    EXPECT_EQ(game().actors[3]->costume()->parent(), game().mainSprite.get());
    // Once painted, a terrain costume is not attached to any parent; otherwise the piece would be
    // drawn twice.
    EXPECT_EQ(game().actors[1]->costume()->parent(), nullptr);
}

TEST_F(LevelStartTest, TheLevelTakesItsBestsOutOfTheTotalsAndLeavingOrWinningPutsTheBestBack) {
    struct Case {
        const char* what;
        int bestGems, bestScore;
        int runGems, runScore;
        // These names belong to Case, so Case::WIN is not the checkpoint kind WIN declared above.
        enum { LEAVE, RESTART, WIN } end;
        int gemsAfter, scoreAfter;  // the totals start at 7 gems and 1000 points
    };
    // The win screen scores a won run with 250 more for the hero's full hit points.
    const Case cases[] = {
        {"left after collecting", 3, 500, 2, 120, Case::LEAVE, 7, 1000},
        {"left without a best", 0, 0, 4, 80, Case::LEAVE, 7, 1000},
        {"restarted: the bests are out again", 3, 500, 2, 120, Case::RESTART, 4, 500},
        {"won with more gems and points", 3, 500, 5, 700, Case::WIN, 9, 1450},
        {"won with fewer gems and points", 3, 500, 1, 100, Case::WIN, 7, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old harness is destroyed first; assigning the new one directly would build it while
        // the old one still lived. A fresh harness also brings the totals back to 7 gems for each
        // case.
        h.reset();
        h = std::make_unique<GameHarness>();
        game().setScore(1000);
        // With no best to record the call is skipped, so that case runs on a level without any
        // stored result.
        if (c.bestGems || c.bestScore) levels().chalengeLevelStats(1, 2000, 0, 0, 0, c.bestGems, c.bestScore, c.bestScore);
        ui().doLevel(1);
        EXPECT_EQ(game().gemsNumTotal(), 7 - c.bestGems);
        EXPECT_EQ(game().score(), 1000 - c.bestScore);
        EXPECT_TRUE(game().levelBestsTakenOut());
        for (int i = 0; i < c.runGems; ++i) game().awardGem();
        game().addScore(c.runScore);
        switch (c.end) {
            case Case::LEAVE: ui().leaveLevel(); break;
            case Case::RESTART: ui().restartLevel(); break;
            case Case::WIN: game().endLevel(true); break;
        }
        EXPECT_EQ(game().gemsNumTotal(), c.gemsAfter);
        EXPECT_EQ(game().score(), c.scoreAfter);
    }
}

TEST_F(LevelStartTest, AStartThatFailsKeepsTheTotalsWholeAndTheFrameClockFresh) {
    struct Case {
        const char* what;
        bool inTheDescription;  // else in the start trigger, after the hero is made
    };
    for (const Case c : {Case{"the description fails", true}, Case{"the start trigger fails", false}}) {
        SCOPED_TRACE(c.what);
        h.reset();
        h = std::make_unique<GameHarness>();
        game().setScore(1000);
        levels().chalengeLevelStats(1, 2000, 0, 0, 0, 3, 500, 500);
        // The first case throws before any field is filled in, the second from a callback that
        // runs once the hero exists. In both, doLevel has to catch the exception, since nothing
        // here does.
        levels().catalogue = [c](int, LevelDescription& d) {
            if (c.inTheDescription) throw std::runtime_error("no such layout");
            d.terrainDim = {800, 600};
            d.startPos = {200, 100};
            d.startLevelTrigger = [] { throw std::runtime_error("the script broke"); };
        };
        h->clock.advance(5000);  // a long wait on the loading prompt
        testing::internal::CaptureStderr();
        ui().doLevel(1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.inTheDescription ? "no such layout" : "the script broke"), std::string::npos) << said;
        // The first and last occurrence being at the same position means the message is not
        // repeated.
        EXPECT_EQ(said.find("did not start"), said.rfind("did not start")) << "said once";

        // The bests stayed in the totals, so leaving must not add them a second time.
        EXPECT_FALSE(game().levelBestsTakenOut());
        // Had the failed start left the bests marked as taken out, leaving would add them again
        // and give 10 gems and 1500 points.
        EXPECT_EQ(game().gemsNumTotal(), 7);
        EXPECT_EQ(game().score(), 1000);
        // Frames 25 ms apart step once each: no catching up on the wait.
        h->frames(3);
        // At one step per 25 ms, the wait of 5000 ms would be worth 200 steps if the clock were
        // not restarted. An accumulator of zero shows that neither the wait nor a remainder is
        // carried over.
        EXPECT_EQ(game().accumulator(), 0);
        EXPECT_EQ(game().vlork() != nullptr, !c.inTheDescription);
        ui().leaveLevel();
        EXPECT_EQ(game().gemsNumTotal(), 7);
        EXPECT_EQ(game().score(), 1000);
    }
}

TEST_F(LevelStartTest, ClearingDropsTheRequestsTheLevelLeftButKeepsTheModes) {
    ui().doLevel(3);
    game().startBuildModeOnNextUpdate = true;
    game().startDefenseModeOnNextUpdate = true;
    // Index 2 is the defence point of level 3 in the layout table. It belongs to the level being
    // cleared, so the game must not go on pointing at it.
    game().currDefenseCheckPoint = game().checkPointActors->at(2);
    game().okToEndDefense = true;
    game().playerIsDefending = true;
    game().clearLevel();
    // These flags are acted on at the next update, so one that survived would switch the mode of
    // the following level. The two flags checked last describe a mode, not a pending request, and
    // clearing leaves them as they were.
    EXPECT_FALSE(game().startBuildModeOnNextUpdate);
    EXPECT_FALSE(game().startDefenseModeOnNextUpdate);
    EXPECT_EQ(game().currDefenseCheckPoint, nullptr);
    EXPECT_TRUE(game().okToEndDefense);
    EXPECT_TRUE(game().playerIsDefending);
}

TEST_F(LevelStartTest, ClearingTwiceFindsNothingAndResetsTheCountersAgain) {
    ui().doLevel(2);
    h->frames(5);
    game().awardGem();
    game().clearLevel();
    // The second call meets a world that is already empty, and must end in the same state as the
    // first.
    game().clearLevel();
    // Between levels the frame time rests at -1, not at 0.
    EXPECT_EQ(game().levelFrameTime(), -1);
    EXPECT_EQ(game().levelNumGems(), 0);
    EXPECT_EQ(game().levelScore(), 0);
    EXPECT_FALSE(game().frameLoopAttached());
    EXPECT_EQ(game().physics().world().GetBodyCount(), 1);
    EXPECT_TRUE(game().gameContentSprite->parent() == &game());
}

TEST_F(LevelStartTest, TheInterfaceIsStackedInItsOrderAtTheFirstAndLaterStarts) {
    UiManager& u = ui();
    const auto& left = game().leftThumbController;
    const auto& right = game().rightThumbController;
    // Takes the children in display order, later ones lying above earlier ones. Comparing whole
    // vectors checks the order and also that nothing is missing, doubled or extra.
    auto layer = [&] {
        std::vector<platform::DisplayObject*> out;
        for (auto& c : game().uiSprite->children()) out.push_back(c.get());
        return out;
    };
    ui().doLevel(1);
    EXPECT_EQ(layer(), (std::vector<platform::DisplayObject*>{
                           u.itemsBar.get(), u.gameUI.get(), u.previewScreen.get(), u.msgScreen.get(), left.get(),
                           right.get(), u.undoBuildBtn.get(), u.resetBuildBtn.get(), u.confirmBuildBtn1.get(),
                           u.confirmBuildBtn2.get(), u.shopScreen.get()}));
    game().clearLevel();
    ui().doLevel(2);
    // On a later start the preview screen, the message screen and both thumb controllers come
    // last, above the shop, while the other entries keep their order among themselves.
    EXPECT_EQ(layer(), (std::vector<platform::DisplayObject*>{
                           u.itemsBar.get(), u.gameUI.get(), u.undoBuildBtn.get(), u.resetBuildBtn.get(),
                           u.confirmBuildBtn1.get(), u.confirmBuildBtn2.get(), u.shopScreen.get(),
                           u.previewScreen.get(), u.msgScreen.get(), left.get(), right.get()}));
    // The win, lose and final screens on top of the game object; the shop hidden.
    const auto& top = game().children();
    // The size is unsigned, so with fewer than three children the subtractions below would wrap
    // around to a huge index.
    ASSERT_GE(top.size(), 3u);
    EXPECT_EQ(top[top.size() - 3], u.winScreen);
    EXPECT_EQ(top[top.size() - 2], u.loseScreen);
    EXPECT_EQ(top[top.size() - 1], u.finalWinScreen);
    EXPECT_FALSE(u.shopScreen->visible());
    EXPECT_TRUE(u.gameUI->visible());
    EXPECT_FALSE(u.itemsBarEnabled());
    // Cleared: the in-level interface is hidden.
    game().clearLevel();
    EXPECT_FALSE(u.itemsBar->visible());
    EXPECT_FALSE(u.gameUI->visible());
    EXPECT_FALSE(u.msgScreen->visible());
}

TEST_F(LevelStartTest, ALevelWithPreviewStopsOffersTheTourWhichVisitsEachStopInTurn) {
    std::vector<int> visited;
    startOwn([&visited](LevelDescription& d) {
        // The last two numbers are the seconds taken to travel to a stop and the seconds spent
        // there. At 25 ms a frame, each stay of 1 s is 40 frames and the 0.5 s journey to the
        // second stop is 20. The first stop's travel time plays no part, since the tour begins
        // there.
        d.previewCheckPoints = std::vector<PreviewCheckPointPtr>{
            std::make_shared<PreviewCheckPoint>(platform::Point{100, 50}, [&visited] { visited.push_back(1); }, 3, 1),
            std::make_shared<PreviewCheckPoint>(platform::Point{600, 50}, [&visited] { visited.push_back(2); }, 0.5, 1),
        };
    });
    EXPECT_TRUE(ui().previewScreen->visible());
    EXPECT_TRUE(game().vlorkLocked);
    game().startLevelPreview();
    EXPECT_TRUE(game().levelPreview());
    // The first stop's callback runs within startLevelPreview itself, before any frame.
    EXPECT_EQ(visited, std::vector<int>{1});
    h->frames(40);  // the first stay
    h->frames(10);  // half of the travel
    EXPECT_GT(game().previewPoint().x, 100);
    EXPECT_LT(game().previewPoint().x, 600);
    // With the 10 frames before, this makes 25: the 20 of the journey and about 5 of the second
    // stay. The next 30 bring that stay to about 35 of its 40 frames, and 12 more carry the tour
    // past its end.
    h->frames(15);
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    EXPECT_EQ(game().previewPoint().x, 600);
    h->frames(30);  // most of the second stay
    EXPECT_TRUE(game().levelPreview());
    h->frames(12);
    EXPECT_FALSE(game().levelPreview());
    // The level's time counts from the tour's end.
    EXPECT_LT(game().levelFrameTime(), 12);

    // Cleared in the middle of a tour, the tour ends.
    game().clearLevel();
    startOwn([&visited](LevelDescription& d) {
        d.previewCheckPoints = std::vector<PreviewCheckPointPtr>{
            std::make_shared<PreviewCheckPoint>(platform::Point{0, 0}, [&visited] { visited.push_back(3); }),
            std::make_shared<PreviewCheckPoint>(platform::Point{10, 0}, [&visited] { visited.push_back(4); }),
        };
    });
    game().startLevelPreview();
    game().clearLevel();
    EXPECT_FALSE(game().levelPreview());
    // Ten seconds of frames: a tour that was still alive would have had time to move on, and the
    // missing 4 shows that it did not.
    h->frames(400);
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelStartTest, ADefenceTimeLimitIsArmedOnlyForALevelThatHasOne) {
    ui().doLevel(3);
    // Level 3 has a defence point but no time limit, so the timer depends on the description's
    // defenseTime and not on the checkpoint.
    EXPECT_EQ(game().defenseTimer(), nullptr);
    game().clearLevel();
    startOwn([](LevelDescription& d) { d.defenseTime = 3000; });
    ASSERT_NE(game().defenseTimer(), nullptr);
    // The start only prepares the timer; it does not begin to count until something runs it.
    EXPECT_FALSE(game().defenseTimer()->running());
    EXPECT_EQ(game().defenseTimer()->delay(), 3000);
    game().clearLevel();
    EXPECT_EQ(game().defenseTimer(), nullptr);
}

TEST_F(LevelStartTest, TheReportFollowsTheLevel) {
    ui().doLevel(7);
    // One frame lets the hero touch the trigger he starts on, which is then consumed. That leaves
    // four of the five markers of level 7, with the info point now first.
    h->frame();
    nlohmann::json r = GameReport::report(game());
    EXPECT_EQ(r["screen"], "level");
    EXPECT_EQ(r["level"]["number"], 7);
    EXPECT_EQ(r["level"]["ended"], false);
    EXPECT_EQ(r["level"]["frameTime"], game().levelFrameTime());
    EXPECT_EQ(r["hero"]["hp"], 500);
    EXPECT_EQ(r["hero"]["state"], "normal");
    // The start position is given a few pixels of slack because the hero has already been
    // simulated for a frame.
    EXPECT_NEAR(r["hero"]["x"].get<double>(), 300, 5);
    EXPECT_EQ(r["totals"]["gems"], 7);
    // The first trigger stood at the start and is gone already.
    ASSERT_EQ(r["checkpoints"].size(), 4u);
    EXPECT_EQ(r["checkpoints"][0]["kind"], INFO);
    EXPECT_EQ(r["checkpoints"][0]["x"], 517);
    EXPECT_EQ(r["checkpoints"][0]["y"], 605);

    game().vlork()->applyDamage(1, -1);
    game().endLevel(false);
    // The report is a snapshot held by value, so it has to be taken again after each change to the
    // game.
    r = GameReport::report(game());
    EXPECT_EQ(GameReport::trace(game())["screen"], "lose");
    EXPECT_EQ(r["screen"], "lose");
    EXPECT_EQ(r["level"]["ended"], true);
    EXPECT_EQ(r["level"]["won"], false);
    EXPECT_EQ(r["hero"]["state"], "frozen");
    game().clearLevel();
    r = GameReport::report(game());
    EXPECT_TRUE(r["level"].is_null());
    EXPECT_TRUE(r["hero"].is_null());
    EXPECT_TRUE(r["checkpoints"].empty());
}
