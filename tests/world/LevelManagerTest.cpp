/*
 * Builds levels through the level manager and checks what it then holds: terrain, items,
 * checkpoints, backgrounds and the records of best results. There are 25 levels in the catalogue
 * but 30 records, and a number outside the catalogue gets the layout of level one. The manager
 * holds one current level, so a build replaces what the accessors return, and a test that compares
 * two levels keeps the first one's data before building the next. The catalogue totals are fixed
 * numbers, so adding or removing a piece, item or gem in a level means adjusting them.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "WorldStandIns.h"
#include "game/manager/LevelManager.h"

using namespace vlork;

namespace {

struct LevelManagerTest : ::testing::Test {
    std::unique_ptr<GameHarness> h;
    void SetUp() override {
        world_test::registerStandInArt();
        h = std::make_unique<GameHarness>();
    }
    LevelManager& lm() { return *h->game().levelManager; }
    // Each level is built after the previous one is cleared, as the game does.
    void build(int n) {
        h->game().clearLevel();
        lm().createLevel(n);
    }
};

// Wraps plain numbers as an array of stored values, each held as a double; that lets a test hand
// the loader values a 32-bit integer cannot hold, such as 3.5 or 4e10.
platform::Amf3Value::Array amf(const std::vector<double>& values) {
    platform::Amf3Value::Array out;
    out.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out[i].value = values[i];
    return out;
}

}  // namespace

TEST_F(LevelManagerTest, AFreshManagerIsOnLevelOneWithThirtyFreshRecordsAndAnEmptyDescription) {
    // A manager of its own, so that levels built by the game's manager do not show in it.
    LevelManager fresh(h->game());
    EXPECT_EQ(fresh.levelNum(), 1);
    ASSERT_EQ(fresh.levelStatsVector().size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        const LevelStats* s = fresh.getLevelStats(n);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->levelNum(), n);
        // -1 stands for no time yet; the record itself exists from the start.
        EXPECT_EQ(s->bestLevelTime(), -1);
        EXPECT_EQ(s->bestScore(), 0);
        EXPECT_EQ(s->bestNumGems(), 0);
    }
    // Records are asked for by level number, from 1 to 30; 0 and 31 give null instead of a
    // neighbouring record.
    EXPECT_EQ(fresh.getLevelStats(0), nullptr);
    EXPECT_EQ(fresh.getLevelStats(31), nullptr);
    EXPECT_TRUE(fresh.terrainArr().empty());
    EXPECT_TRUE(fresh.itemsArr().empty());
    EXPECT_TRUE(fresh.checkPointsArr()->empty());
    EXPECT_EQ(fresh.bg(), nullptr);
    EXPECT_FALSE(fresh.currentLevel().startLevelTrigger);
    EXPECT_FALSE(fresh.previewCheckPoints().has_value());
}

TEST_F(LevelManagerTest, LevelNumbersOutsideTheCatalogueBuildLevelOneUnderTheirOwnNumber) {
    build(25);
    EXPECT_TRUE(lm().isOnLastLevel());
    build(24);
    EXPECT_FALSE(lm().isOnLastLevel());
    build(1);
    // `auto` takes a copy here, which is needed because the next build replaces the terrain.
    const auto levelOne = lm().terrainArr();
    const auto levelOneStart = lm().startPos();
    for (int n : {26, 0, -3}) {
        build(n);
        EXPECT_EQ(lm().levelNum(), n);
        EXPECT_FALSE(lm().isOnLastLevel());
        ASSERT_EQ(lm().terrainArr().size(), levelOne.size());
        EXPECT_EQ(lm().terrainArr()[0].type(), TerrainInfo::TERRAIN_1);
        EXPECT_EQ(lm().startPos().x, levelOneStart.x);
        EXPECT_EQ(lm().checkPointsArr()->size(), 4u);
    }
    // 26 has no layout of its own but lies within the 30 records, so its results belong to record
    // 26 and not to level one.
    build(26);
    EXPECT_EQ(lm().lastLevelStats(), lm().getLevelStats(26));
}

TEST_F(LevelManagerTest, LevelsShareTheBackgroundBitmapsAndDropWhatTheyDoNotName) {
    build(1);
    EXPECT_EQ(lm().bg(), lm().bitmapBG1);
    EXPECT_EQ(lm().midBg(), lm().bitmapMidBG1);
    EXPECT_EQ(lm().closeBg(), lm().bitmapCloseBG1);
    ASSERT_NE(lm().bg(), nullptr);
    const auto far = lm().bg();
    build(5);  // the same far layer, no close layer
    EXPECT_EQ(lm().bg(), far);
    EXPECT_EQ(lm().closeBg(), nullptr);
    // Two names for one bitmap would collapse in the set and bring the count below 11.
    std::set<const platform::DisplayObject*> distinct;
    for (const auto* b : {&lm().bitmapBG1, &lm().bitmapBG2, &lm().bitmapMidBG1, &lm().bitmapMidBG2,
                          &lm().bitmapCloseBG1, &lm().bitmapCloseBG2, &lm().bitmapCloseBG3, &lm().bitmapCloseBG4,
                          &lm().bitmapCloseBG8, &lm().bitmapCloseBG20, &lm().bitmapCloseBG21})
        distinct.insert(b->get());
    EXPECT_EQ(distinct.size(), 11u);
}

TEST_F(LevelManagerTest, ALevelsItemsReplaceThePreviousLevelsAndLevelsOneAndEightOfferNone) {
    build(14);
    EXPECT_EQ(lm().itemsArr().size(), 21u);
    build(1);
    EXPECT_TRUE(lm().itemsArr().empty());
    build(8);
    EXPECT_TRUE(lm().itemsArr().empty());
}

// The catalogue as a whole: pieces, items and gems.
TEST_F(LevelManagerTest, TheCatalogueHoldsItsPiecesItemsAndGems) {
    int terrain = 0, water = 0, items = 0, gems = 0, gemOnBoard = 0, piece14 = 0;
    std::set<int> ids;
    for (int n = 1; n <= 25; ++n) {
        build(n);
        for (const TerrainInfo& t : lm().terrainArr()) {
            (t.type() == TerrainInfo::WATER_1 ? water : terrain) += 1;
            if (t.type() == TerrainInfo::TERRAIN_14) ++piece14;
            // Runs for water as well, so WATER_1 is one of the 35 ids expected below.
            ids.insert(t.type());
            EXPECT_FALSE(TerrainFactory::bodyName(t.type()).empty()) << "level " << n << " id " << t.type();
        }
        for (const auto& barItem : lm().itemsArr()) {
            const auto& item = barItem->itemInfo();
            ++items;
            if (item->hasGem()) ++gems;
            if (item->hasGem() && item->shapeType() == ItemInfo::SHAPE_TYPE_BOARD) ++gemOnBoard;
            EXPECT_EQ(item->rotation(), 0);
            EXPECT_GE(item->scale(), 0.5);
            EXPECT_LE(item->scale(), 2.4);
        }
    }
    EXPECT_EQ(terrain, 120);
    EXPECT_EQ(water, 8);
    EXPECT_EQ(piece14, 13);
    EXPECT_EQ(ids.size(), 35u);  // every id that names a piece
    EXPECT_EQ(items, 123);
    EXPECT_EQ(gems, 33);
    EXPECT_EQ(gemOnBoard, 0);
}

// Every strip of water lies across the upper part of a basin placed with it.
TEST_F(LevelManagerTest, EveryWaterStripHasItsBasin) {
    int strips = 0;
    for (int n = 1; n <= 25; ++n) {
        build(n);
        for (const TerrainInfo& water : lm().terrainArr()) {
            if (water.type() != TerrainInfo::WATER_1) continue;
            ++strips;
            bool basin = false;
            for (const TerrainInfo& t : lm().terrainArr()) {
                // Positions are origins, with y growing downwards: for water at (500, 300) a basin
                // counts from x 420 to 550 and y 225 to 285. `|=` keeps an earlier match, so one
                // basin is enough.
                basin |= t.type() == TerrainInfo::TERRAIN_37 && t.y() >= water.y() - 75 && t.y() <= water.y() - 15 &&
                         t.x() >= water.x() - 80 && t.x() <= water.x() + 50;
            }
            EXPECT_TRUE(basin) << "level " << n << " water at " << water.x() << ", " << water.y();
        }
    }
    EXPECT_EQ(strips, 8);
}

TEST_F(LevelManagerTest, LevelSixteensBuilderClearsItsScriptFlag) {
    // Set beforehand, since a flag that was false anyway would pass without the builder touching
    // it.
    lm().flag1 = true;
    build(16);
    EXPECT_FALSE(lm().flag1);
}

TEST_F(LevelManagerTest, StoredRecordsComeBackExactlyAndDamagedGroupsAreSkipped) {
    lm().chalengeLevelStats(1, 900, 2, 200, 3, 2, 75, 650);
    lm().chalengeLevelStats(30, 400, 0, 0, 0, 9, 0, 0);
    const std::vector<std::int32_t> saved = lm().levelStatsValues();
    // 30 records of 8 values each; a record without a result is written too, as its number, -1 and
    // six zeros.
    ASSERT_EQ(saved.size(), 240u);
    EXPECT_EQ(std::vector<std::int32_t>(saved.begin(), saved.begin() + 16),
              (std::vector<std::int32_t>{1, 900, 2, 200, 3, 2, 75, 650, 2, -1, 0, 0, 0, 0, 0, 0}));

    LevelManager restored(h->game());
    platform::Amf3Value::Array stored;
    stored.resize(saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) stored[i].value = saved[i];
    // The loader returns how many groups it took; all 30 count, including the unplayed ones with a
    // time of -1.
    EXPECT_EQ(restored.loadLevelStatsValues(stored), 30);
    EXPECT_EQ(restored.levelStatsValues(), saved);

    // Groups that would index outside the records, or hold something other than whole
    // numbers, are left out; a trailing part of a group is ignored.
    LevelManager guarded(h->game());
    const std::vector<double> damaged = {0,  100, 1, 1, 1, 1, 1, 100,  // level 0
                                         31, 100, 1, 1, 1, 1, 1, 100,  // level 31
                                         -5, 100, 1, 1, 1, 1, 1, 100,  // negative
                                         3.5, 100, 1, 1, 1, 1, 1, 100, // not whole
                                         4e10, 100, 1, 1, 1, 1, 1, 100,  // too large
                                         5,  300, 1, 2, 3, 4, 5, 600,  // a good one
                                         6,  300, 1};                  // an incomplete group
    // The 51 values are six whole groups and three left over; five groups fail on their level
    // number, so one is taken.
    EXPECT_EQ(guarded.loadLevelStatsValues(amf(damaged)), 1);
    EXPECT_EQ(guarded.getLevelStats(5)->bestScore(), 600);
    EXPECT_EQ(guarded.getLevelStats(5)->bestNumGems(), 4);
    EXPECT_EQ(guarded.getLevelStats(6)->bestLevelTime(), -1);
    EXPECT_EQ(guarded.getLevelStats(1)->bestLevelTime(), -1);
    platform::Amf3Value::Array mixed = amf({7, 200, 0, 0, 0, 1, 0, 10});
    // The bad value is the fourth of its group, after the time of 200, yet the time stays -1: a
    // group is taken whole or not at all.
    mixed[3].value = std::string("x");
    EXPECT_EQ(guarded.loadLevelStatsValues(mixed), 0);
    EXPECT_EQ(guarded.getLevelStats(7)->bestLevelTime(), -1);
}
