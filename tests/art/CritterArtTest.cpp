#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "GameHarness.h"
#include "art/ArtLibrary.h"
#include "art/critters/CritterBodies.h"
#include "game/manager/UiManager.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/MovieClip.h"
#include "platform/TextField.h"
#include "terrain/LevelWorld.h"

using namespace platform;
using art::critters::CritterKind;

namespace {

class CritterArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art::registerAllArt(); }

    // The box of an object's visible pixels in its own space, drawn at scale 1 with room
    // around its bounds.
    static Rectangle visibleBox(const DisplayObject& o) {
        Rectangle b = o.getBounds(&o);
        const int margin = 8;
        BitmapData bmp(int(std::ceil(b.width)) + 2 * margin, int(std::ceil(b.height)) + 2 * margin);
        bmp.draw(o, Matrix::translation(margin - std::floor(b.x), margin - std::floor(b.y)));
        Rectangle px = bmp.opaqueBounds();
        if (px.isEmpty()) return {};
        return {px.x - margin + std::floor(b.x), px.y - margin + std::floor(b.y), px.width, px.height};
    }

    static std::shared_ptr<BitmapData> snapshot(const DisplayObject& o, const Rectangle& area) {
        auto bmp = std::make_shared<BitmapData>(int(area.width), int(area.height));
        bmp->draw(o, Matrix::translation(-area.x, -area.y));
        return bmp;
    }

    static int differingPixels(const BitmapData& a, const BitmapData& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
        return n;
    }
};

// Fur, ears and horn tips may stand this far out of the bodies, and the picture may fall
// this far short of them at any side.
constexpr double OUTSIDE = 4, SHORT = 5;

TEST_F(CritterArt, EveryKindHasBothCostumesAndTheKnockOutPlaysThroughItsShowing) {
    ASSERT_EQ(art::critters::critterKinds().size(), 6u);
    for (const CritterKind& kind : art::critters::critterKinds()) {
        SCOPED_TRACE(std::string(kind.liveClip));
        auto live = createAssetAs<MovieClip>(std::string(kind.liveClip));
        auto ko = createAssetAs<MovieClip>(std::string(kind.knockedOutClip));
        ASSERT_NE(live, nullptr);
        ASSERT_NE(ko, nullptr);
        // A knocked-out critter is shown for 500 to 700 ms at 40 frames per second.
        EXPECT_GE(ko->totalFrames(), 20);
        EXPECT_LE(ko->totalFrames(), 40);
        // It moves: its frames are not one still picture.
        Rectangle area = live->getBounds(live.get());
        area = {area.x - 30, area.y - 40, area.width + 60, area.height + 60};
        ko->gotoAndStop(1);
        auto first = snapshot(*ko, area);
        int moving = 0;
        for (int f : {6, 12, 18}) {
            ko->gotoAndStop(f);
            moving += differingPixels(*first, *snapshot(*ko, area)) > 200;
        }
        EXPECT_EQ(moving, 3);
    }
}

TEST_F(CritterArt, EachLiveCostumeFitsTheBodiesItIsDrawnAround) {
    for (const CritterKind& kind : art::critters::critterKinds()) {
        SCOPED_TRACE(std::string(kind.liveClip));
        auto live = createAssetAs<MovieClip>(std::string(kind.liveClip));
        ASSERT_NE(live, nullptr);
        live->gotoAndStop(1);
        Rectangle drawn = visibleBox(*live);
        Rectangle body = art::critters::costumeBounds(kind);
        EXPECT_GE(drawn.x, body.x - OUTSIDE);
        EXPECT_GE(drawn.y, body.y - OUTSIDE);
        EXPECT_LE(drawn.right(), body.right() + OUTSIDE);
        EXPECT_LE(drawn.bottom(), body.bottom() + OUTSIDE);
        EXPECT_LE(drawn.x, body.x + SHORT);
        EXPECT_LE(drawn.y, body.y + SHORT);
        EXPECT_GE(drawn.right(), body.right() - SHORT);
        EXPECT_GE(drawn.bottom(), body.bottom() - SHORT);
    }
}

// The costume's origin is where the body carrying it is: the ram's sits 8 px below its main
// box, the penguin's on its box, with the wheel in front.
TEST_F(CritterArt, TheCostumeOriginsSitOnTheBodiesThatCarryThem) {
    const CritterKind* ram = art::critters::findCritterKind("RamKO_MC");
    const CritterKind* penguin = art::critters::findCritterKind("PenguinMC");
    ASSERT_NE(ram, nullptr);
    ASSERT_NE(penguin, nullptr);
    EXPECT_EQ(ram->costumeOrigin.y, ram->bodies[0].centre.y + 8);
    EXPECT_EQ(penguin->costumeOrigin.x, penguin->bodies[0].centre.x);
    Rectangle b = art::critters::costumeBounds(*penguin);
    EXPECT_EQ(b.x, -42);
    EXPECT_EQ(b.right(), 8);
    EXPECT_EQ(art::critters::findCritterKind("ScorePopMC"), nullptr);
}

TEST_F(CritterArt, EachPopUpShowsTheNumberWrittenIntoItsField) {
    for (auto [clip, field] : {std::pair{"ScorePopMC", "scoreTF"}, std::pair{"DamagePopMC", "damageTF"}}) {
        SCOPED_TRACE(clip);
        auto pop = createAssetAs<DisplayObjectContainer>(clip);
        ASSERT_NE(pop, nullptr);
        auto tf = std::dynamic_pointer_cast<TextField>(pop->getChildByName(field));
        ASSERT_NE(tf, nullptr);
        Rectangle before = visibleBox(*pop);
        tf->setText("125");
        Rectangle after = visibleBox(*pop);
        // The number stands right of the badge and near the origin, where the pop-up is placed.
        EXPECT_GT(after.right(), before.right() + 30);
        EXPECT_LT(std::abs(after.x + after.width / 2), 20);
        EXPECT_LT(std::abs(after.y + after.height / 2), 12);
    }
}

}  // namespace

// Pictures for a look by eye, in the build folder: the critters on the ground beside the
// hero, under the day sky of level 1 and the night sky of level 3, alive at scale 1 and at
// the largest scale a level spawns them at, knocked out at three moments, and the pop-ups
// with sample numbers. The test checks that what was placed shows on the screen, in front
// of the level.
class CritterArtPictures : public ::testing::TestWithParam<int> {};

TEST_P(CritterArtPictures, TheCrittersStandOnTheGroundBesideTheHero) {
    const int level = GetParam();
    GameHarness::Options options;
    options.realContent = true;
    GameHarness h(options);
    h.game().uiManager->doLevel(level);
    h.frames(80);
    const std::filesystem::path dir =
        std::filesystem::path(VLORK_BINARY_DIR) / "critter-art" / ("level" + std::to_string(level));
    std::filesystem::create_directories(dir);
    terrain_test::LevelWorld world(h.game());
    vlork::VlorkMain& game = h.game();

    // Each placed object with a point of its own space that its picture covers.
    using Placed = std::vector<std::pair<DisplayObjectPtr, Point>>;
    auto shoot = [&](const std::string& name, const std::function<Placed()>& place) {
        auto bare = h.captureFrame();
        Placed placed = place();
        auto shot = h.captureFrame();
        ASSERT_NE(bare, nullptr);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(h.saveScreenshot((dir / (name + ".png")).string()));
        for (auto& [o, covered] : placed) {
            Point c = o->localToGlobal(covered);
            int x = std::clamp(int(c.x), 0, shot->width() - 1), y = std::clamp(int(c.y), 0, shot->height() - 1);
            EXPECT_NE(bare->getPixel32(x, y), shot->getPixel32(x, y)) << name << " at " << c.x << ", " << c.y;
            game.mainSprite->removeChild(o);
        }
    };
    const double heroX = h.hero().costumeX();
    const double largest[] = {1.2, 1.2, 1, 1, 1.4, 1.4};
    // A row of costumes from left to right of the hero, each standing on the ground.
    auto row = [&](bool knockedOut, int frame, const std::vector<double>& scales, double gap) {
        Placed placed;
        double x = heroX + 60;
        const auto& kinds = art::critters::critterKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const CritterKind& kind = kinds[i];
            double s = scales[i];
            Rectangle b = art::critters::costumeBounds(kind);
            auto clip = createAssetAs<MovieClip>(std::string(knockedOut ? kind.knockedOutClip : kind.liveClip));
            clip->gotoAndStop(frame);
            double cx = x - b.x * s;
            double ground = world.groundBelow(cx, h.hero().costumeY() - 300, 600).value_or(h.hero().costumeY());
            clip->setScale(s);
            clip->setCacheAsBitmap(true);
            clip->setPosition(cx, ground - b.bottom() * s);
            game.mainSprite->addChild(clip);
            placed.push_back({clip, {b.x + b.width / 2, b.y + b.height / 2}});
            x += b.width * s + gap;
        }
        return placed;
    };
    shoot("live-scale1", [&] { return row(false, 1, {1, 1, 1, 1, 1, 1}, 14); });
    shoot("live-largest", [&] { return row(false, 1, {std::begin(largest), std::end(largest)}, 6); });
    for (int f : {2, 9, 20})
        shoot("knocked-out-frame" + std::to_string(f), [&] { return row(true, f, {1, 1, 1, 1, 1, 1}, 14); });
    shoot("pop-ups", [&] {
        Placed placed;
        double y = h.hero().costumeY() - 150;
        for (auto [clip, field, text, x, s] : {std::tuple{"ScorePopMC", "scoreTF", "75", heroX + 140, 1.0},
                                               std::tuple{"ScorePopMC", "scoreTF", "50", heroX + 260, 1.0},
                                               std::tuple{"ScorePopMC", "scoreTF", "312", heroX + 380, 1.0},
                                               std::tuple{"DamagePopMC", "damageTF", "80", heroX - 10, 1.2}}) {
            auto pop = createAssetAs<DisplayObjectContainer>(clip);
            std::dynamic_pointer_cast<TextField>(pop->getChildByName(field))->setText(text);
            pop->setPosition(x, y);
            pop->setScale(s);
            pop->setCacheAsBitmap(true);
            game.mainSprite->addChild(pop);
            placed.push_back({pop, {0, 0}});
        }
        return placed;
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, CritterArtPictures, ::testing::Values(1, 3));
