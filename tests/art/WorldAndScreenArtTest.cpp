/*
 * Builds the backgrounds, checkpoints, screens and HUD by name and checks that they draw
 * something, hold the named children of the right kind, keep their state frames and lie where
 * their placement expects them. Two helpers serve several tests: at walks a slash-separated path
 * down the display tree, and visibleBox draws an asset and reports where its pixels are in the
 * asset's own coordinates. The tests loop over tables of names and paths, of which kShopItems also
 * feeds wiredChildren. Registration happens once for the suite and has to come before the lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/VlorkArt.h"
#include "art/WorldArt.h"
#include "art/backgrounds/Backgrounds.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/MovieClip.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

class WorldAndScreenArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The main and final screens show the hero, whose clips the hero's art registers.
        art::registerVlorkArt();
        art::registerWorldAndScreenArt();
    }

    // The descendant at a path of names, "levelsCont/level1".
    static DisplayObjectPtr at(const DisplayObjectPtr& root, const std::string& path) {
        DisplayObjectPtr o = root;
        std::size_t start = 0;
        // One name per round. For "levelsCont/level1" the first round takes characters 0 to 9 and
        // sets start to 11; the second finds no slash, takes "level1" and sets start to 18, past
        // the length of 17, which ends the loop.
        while (o && start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            // An object that cannot have children gives a null cast, so a path that goes on below
            // a leaf ends in null just like a missing name.
            auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
            o = c ? c->getChildByName(path.substr(start, end - start)) : nullptr;
            start = end + 1;
        }
        return o;
    }

    // Draws an asset's current frame at `scale` into a bitmap that holds its bounds, with a
    // margin; returns the box of its visible pixels in the asset's own space.
    // Pixels count from `minAlpha` on, so soft glows can be left out.
    static Rectangle visibleBox(const DisplayObject& o, double scale = 1, unsigned minAlpha = 1) {
        Rectangle b = o.getBounds(&o);
        const int margin = 8;
        // Rounded up so that a fractional last pixel still has room: a width of 100.2 gets 101
        // columns plus the margins.
        int w = int(std::ceil(b.width * scale)) + 2 * margin, h = int(std::ceil(b.height * scale)) + 2 * margin;
        BitmapData bmp(w, h);
        // The rightmost matrix acts first: the corner of the bounds moves to 0, then comes the
        // scale, then the margin. With b.x = -50 and a scale of 0.25, art at x = -30 lands in
        // column (-30 + 50) * 0.25 + 8 = 13.
        bmp.draw(o, Matrix::translation(margin, margin) * Matrix::scaling(scale, scale) *
                        Matrix::translation(-b.x, -b.y));
        Rectangle px;
        if (minAlpha <= 1) {
            px = bmp.opaqueBounds();
        } else {
            // The box starts inside out, so the first pixel that counts sets all four sides. If r
            // is still -1 afterwards, nothing reached minAlpha and px stays empty.
            int l = w, t = h, r = -1, btm = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((bmp.getPixel32(x, y) >> 24) >= minAlpha) l = std::min(l, x), r = std::max(r, x),
                                                                 t = std::min(t, y), btm = std::max(btm, y);
            // Both end columns belong to the box, hence the + 1: from 8 to 17 is 10 wide.
            if (r >= 0) px = {double(l), double(t), double(r - l + 1), double(btm - t + 1)};
        }
        if (px.isEmpty()) return {};
        // The drawing matrix backwards: column 13 at a scale of 0.25 with b.x = -50 gives (13 - 8)
        // / 0.25 - 50 = -30 again. A change to the matrix above has to be mirrored here.
        return {(px.x - margin) / scale + b.x, (px.y - margin) / scale + b.y, px.width / scale, px.height / scale};
    }
};

const std::vector<std::string> kNames{
    "BG1MC",          "BG2MC",         "MidBG1MC",        "MidBG2MC",        "CloseBG1MC",     "CloseBG2MC",
    "CloseBG3MC",     "CloseBG4MC",    "CloseBG8MC",      "CloseBG20MC",     "CloseBG21MC",    "WinCheckPointMC",
    "InfoCheckPointMC", "DefenseCheckPointMC", "BuilderCheckPointMC", "LogoScreen", "MainScreen", "LevelMapMC",
    "LevelNumMC",     "LevelDisabledMC", "LevelCompletedMC", "LoadingPromptMC", "GameUI_MC",     "WinScreenMC",
    "LoseScreenMC",   "FinalWinScreen", "DedicationScreen", "MessageScreenMC", "PreviewPromptMC",
    "UiInstructionsScreen", "ItemsBarInstructionsScreen", "ShopScreenMC",
};

const std::vector<std::string> kShopItems{"earmuffsMC", "scarfMC", "mittensMC", "bootsMC"};

TEST_F(WorldAndScreenArt, RegistryAnswersEveryName) {
    for (auto& n : kNames) EXPECT_NE(createAsset(n), nullptr) << n;
}

// Every asset draws something at its first and last frame: no empty or broken art.
TEST_F(WorldAndScreenArt, EveryAssetDrawsAtItsFirstAndLastFrame) {
    for (auto& n : kNames) {
        auto o = createAsset(n);
        ASSERT_NE(o, nullptr) << n;
        auto clip = std::dynamic_pointer_cast<MovieClip>(o);
        // Wide art is drawn at a quarter of its size to keep the bitmap small: 2250 px become 563
        // columns plus the margins. That is enough here, where the question is just whether
        // something is drawn.
        double scale = o->getBounds(o.get()).width > 1200 ? 0.25 : 1;
        // An asset that is no MovieClip has no frames to step and is drawn as it is in both
        // rounds.
        for (int f : {1, clip ? clip->totalFrames() : 1}) {
            if (clip) clip->gotoAndStop(f);
            EXPECT_FALSE(visibleBox(*o, scale).isEmpty()) << n << " frame " << f;
        }
    }
}

// What a child has to be castable to; Any asks just that it exists.
enum class Kind { Any, Clip, Button, Text };

// The path is relative to the asset named in clip and may go through several levels, as at() reads
// it.
struct Child {
    std::string clip, path;
    Kind kind;
};

std::vector<Child> wiredChildren() {
    std::vector<Child> v{
        {"WinCheckPointMC", "bg", Kind::Any},
        {"InfoCheckPointMC", "energyGlowMC", Kind::Any},
        {"InfoCheckPointMC", "totemMC", Kind::Any},
        {"MainScreen", "startBtn", Kind::Button},
        {"LevelMapMC", "levelsCont", Kind::Any},
        {"LevelNumMC", "bgCircleMC", Kind::Any},
        {"LevelNumMC", "bgCircleSelectedMC", Kind::Any},
        {"LevelNumMC", "levelNumMC", Kind::Any},
        {"LevelNumMC", "levelNumMC/levelNumTF", Kind::Text},
        {"LoadingPromptMC", "swirlMC", Kind::Any},
        {"LoadingPromptMC", "loadingTextMC", Kind::Any},
        {"GameUI_MC", "hpBarMC", Kind::Any},
        {"GameUI_MC", "gemsTF", Kind::Text},
        {"GameUI_MC", "shopBtn", Kind::Button},
        {"GameUI_MC", "resetBtn", Kind::Button},
        {"GameUI_MC", "closeBtn", Kind::Button},
        {"GameUI_MC", "soundMC", Kind::Clip},
        {"WinScreenMC", "closeBtn", Kind::Button},
        {"WinScreenMC", "nextBtn", Kind::Button},
        {"LoseScreenMC", "exitBtn", Kind::Button},
        {"LoseScreenMC", "tryAgainBtn", Kind::Button},
        {"LoseScreenMC", "messageTF", Kind::Text},
        {"LoseScreenMC", "spotLightAnimMC", Kind::Clip},
        {"MessageScreenMC", "msgTF", Kind::Text},
        {"PreviewPromptMC", "yesBtn", Kind::Button},
        {"PreviewPromptMC", "noBtn", Kind::Button},
    };
    // The paths are looked up on a newly created shop, so both the forSale and the tooDear branch
    // must be reachable before the item's frame is changed.
    for (const std::string& item : kShopItems) {
        v.push_back({"ShopScreenMC", item, Kind::Clip});
        v.push_back({"ShopScreenMC", item + "/forSale/priceTF", Kind::Text});
        v.push_back({"ShopScreenMC", item + "/tooDear/dearPriceTF", Kind::Text});
    }
    for (int n = 1; n <= 25; ++n) v.push_back({"LevelMapMC", "levelsCont/level" + std::to_string(n), Kind::Clip});
    for (int d = 1; d <= 7; ++d) v.push_back({"GameUI_MC", "scoreDigit" + std::to_string(d), Kind::Text});
    for (const char* tf : {"timeScoreTF", "bestTimeScoreTF", "itemsScoreTF", "bestItemsScoreTF", "healthScoreTF",
                           "bestHealthScoreTF", "crittersScoreTF", "bestCrittersScoreTF", "numGemsTF", "bestNumGemsTF",
                           "extraScoreTF", "bestExtraScoreTF", "finalScoreTF", "bestFinalScoreTF"})
        v.push_back({"WinScreenMC", tf, Kind::Text});
    return v;
}

TEST_F(WorldAndScreenArt, EveryChildTheGameWiresExistsWithItsKind) {
    std::map<std::string, DisplayObjectPtr> roots;
    for (auto& c : wiredChildren()) {
        // One instance per asset serves all its rows, and the map keeps it alive while its
        // children are examined.
        if (!roots.count(c.clip)) roots[c.clip] = createAsset(c.clip);
        auto o = at(roots[c.clip], c.path);
        ASSERT_NE(o, nullptr) << c.clip << " / " << c.path;
        switch (c.kind) {
            case Kind::Clip: EXPECT_NE(std::dynamic_pointer_cast<MovieClip>(o), nullptr) << c.path; break;
            case Kind::Button: {
                auto b = std::dynamic_pointer_cast<SimpleButton>(o);
                // ASSERT rather than EXPECT: the lines below dereference the button, so a wrong
                // type has to end the test here.
                ASSERT_NE(b, nullptr) << c.path;
                // Three states that look different, and a hit area.
                EXPECT_NE(b->upState(), b->overState()) << c.clip << " / " << c.path;
                EXPECT_NE(b->overState(), b->downState()) << c.clip << " / " << c.path;
                EXPECT_NE(b->hitTestState(), nullptr);
                break;
            }
            case Kind::Text: EXPECT_NE(std::dynamic_pointer_cast<TextField>(o), nullptr) << c.path; break;
            case Kind::Any: break;
        }
    }
}

TEST_F(WorldAndScreenArt, FramesTheFlowReliesOn) {
    auto logo = createAssetAs<MovieClip>("LogoScreen");
    ASSERT_NE(logo, nullptr);
    EXPECT_GE(logo->totalFrames(), 120);

    // Clips whose frames are states start on their first frame and stay there.
    auto ui = createAsset("GameUI_MC");
    auto sound = std::dynamic_pointer_cast<MovieClip>(at(ui, "soundMC"));
    EXPECT_EQ(sound->totalFrames(), 2);
    EXPECT_EQ(sound->currentFrame(), 1);
    EXPECT_FALSE(sound->isPlaying());
    auto map = createAsset("LevelMapMC");
    for (int n = 1; n <= 25; ++n) {
        auto level = std::dynamic_pointer_cast<MovieClip>(at(map, "levelsCont/level" + std::to_string(n)));
        EXPECT_EQ(level->totalFrames(), 3) << n;
        EXPECT_EQ(level->currentFrame(), 1) << n;
        EXPECT_FALSE(level->isPlaying()) << n;
    }
    auto lose = createAsset("LoseScreenMC");
    auto spot = std::dynamic_pointer_cast<MovieClip>(at(lose, "spotLightAnimMC"));
    // Needs three frames or more. Unlike the state clips above, the spotlight may be playing or
    // standing still; the test does not ask.
    EXPECT_GT(spot->totalFrames(), 2);
    EXPECT_EQ(spot->currentFrame(), 1);
    auto shop = createAsset("ShopScreenMC");
    for (const std::string& name : kShopItems) {
        auto item = std::dynamic_pointer_cast<MovieClip>(at(shop, name));
        EXPECT_EQ(item->totalFrames(), 3) << name;
        EXPECT_EQ(item->currentFrame(), 1) << name;
        EXPECT_FALSE(item->isPlaying()) << name;
    }
}

// Each state frame of a level's look and of the sound switch shows something different.
TEST_F(WorldAndScreenArt, StateFramesLookDifferent) {
    auto pixels = [](const DisplayObjectPtr& o) {
        // The art is shifted so that its bounds begin at (2, 2), which leaves a rim of about 2 px
        // on each side for antialiased edges. With b.x = -10, art at x = -10 lands in column 2.
        Rectangle b = o->getBounds(o.get());
        auto bmp = std::make_shared<BitmapData>(int(b.width) + 4, int(b.height) + 4);
        bmp->draw(*o, Matrix::translation(2 - b.x, 2 - b.y));
        return bmp;
    };
    auto differ = [](const BitmapData& a, const BitmapData& b) {
        // The walk covers the size of a and reads b at the same coordinates, so the two pictures
        // are compared from their top left corners.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) return true;
        return false;
    };
    auto map = createAsset("LevelMapMC");
    auto level = std::dynamic_pointer_cast<MovieClip>(at(map, "levelsCont/level7"));
    std::vector<std::shared_ptr<BitmapData>> looks;
    for (int f = 1; f <= 3; ++f) {
        level->gotoAndStop(f);
        looks.push_back(pixels(level));
    }
    // All three pairs are needed: frames 1 and 3 could be alike although both differ from frame 2.
    EXPECT_TRUE(differ(*looks[0], *looks[1]));
    EXPECT_TRUE(differ(*looks[1], *looks[2]));
    EXPECT_TRUE(differ(*looks[0], *looks[2]));
    // The HUD is a temporary in this statement. The returned pointer shares ownership of the clip,
    // so sound stays usable after the HUD is gone.
    auto sound = std::dynamic_pointer_cast<MovieClip>(at(createAsset("GameUI_MC"), "soundMC"));
    // Taken before the switch to frame 2, because pixels draws whatever frame the clip is on at
    // that moment.
    auto on = pixels(sound);
    sound->gotoAndStop(2);
    EXPECT_TRUE(differ(*on, *pixels(sound)));
    auto shop = createAsset("ShopScreenMC");
    for (const std::string& name : kShopItems) {
        auto item = std::dynamic_pointer_cast<MovieClip>(at(shop, name));
        std::vector<std::shared_ptr<BitmapData>> offers;
        for (int f = 1; f <= 3; ++f) {
            item->gotoAndStop(f);
            offers.push_back(pixels(item));
        }
        EXPECT_TRUE(differ(*offers[0], *offers[1])) << name;
        EXPECT_TRUE(differ(*offers[1], *offers[2])) << name;
        EXPECT_TRUE(differ(*offers[0], *offers[2])) << name;
    }
}

TEST_F(WorldAndScreenArt, LevelMapIsExactly600HighWithItsLevelsOnIt) {
    auto map = createAsset("LevelMapMC");
    Rectangle b = map->getBounds(map.get());
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.height, 600);
    auto cont = std::dynamic_pointer_cast<DisplayObjectContainer>(at(map, "levelsCont"));
    ASSERT_NE(cont, nullptr);
    std::vector<Point> spots;
    for (int n = 1; n <= 25; ++n) {
        auto level = at(map, "levelsCont/level" + std::to_string(n));
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(cont->hasChild(level.get()));
        Point p{level->x(), level->y()};
        // Kept within the part of the map that a 4:3 screen shows (scaled by its height / 600).
        double visible = 600.0 * 4 / 3, side = (b.width - visible) / 2;
        // visible is 800, so a map 1000 wide has side = 100 and its levels must lie between x =
        // 140 and x = 860: 40 px clear of the part that a 4:3 screen cuts off.
        EXPECT_GE(p.x, side + 40) << n;
        EXPECT_LE(p.x, b.width - side - 40) << n;
        EXPECT_GE(p.y, 60) << n;
        EXPECT_LE(p.y, 560) << n;
        // Compared with the levels placed so far and added afterwards, so a pair is measured once
        // and a level does not meet itself.
        for (auto& q : spots) EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 60) << "level " << n << " crowds another";
        spots.push_back(p);
    }
}

TEST_F(WorldAndScreenArt, BackgroundsAreExactlyTheirSizes) {
    // The close layers are as large as the terrain of the level that shows each of them.
    const std::map<std::string, std::pair<double, double>> closeLayers{
        {"CloseBG1MC", {1951, 925}}, {"CloseBG2MC", {1625, 1101}}, {"CloseBG3MC", {1340, 805}},
        {"CloseBG4MC", {2250, 1145}}, {"CloseBG8MC", {1677, 867}}, {"CloseBG20MC", {1795, 851}},
        {"CloseBG21MC", {1867, 885}}};
    // Adding or dropping a background changes this count, so it has to be updated together with
    // the art's table.
    ASSERT_EQ(art::backgroundSizes().size(), 11u);
    for (auto& s : art::backgroundSizes()) {
        auto o = createAsset(s.clip);
        ASSERT_NE(o, nullptr) << s.clip;
        Rectangle b = o->getBounds(o.get());
        EXPECT_DOUBLE_EQ(b.x, 0) << s.clip;
        EXPECT_DOUBLE_EQ(b.y, 0) << s.clip;
        EXPECT_DOUBLE_EQ(b.width, s.width) << s.clip;
        EXPECT_DOUBLE_EQ(b.height, s.height) << s.clip;
        // The sizes of the close layers are written out a second time in this test, so a number
        // changed in the art's own table fails here even if the art follows it. The other layers
        // just have to cover 1024 x 768.
        if (auto it = closeLayers.find(s.clip); it != closeLayers.end()) {
            EXPECT_DOUBLE_EQ(b.width, it->second.first) << s.clip;
            EXPECT_DOUBLE_EQ(b.height, it->second.second) << s.clip;
        } else {
            EXPECT_GE(b.width, 1024) << s.clip;
            EXPECT_GE(b.height, 768) << s.clip;
        }
    }
    // A far layer is opaque everywhere: nothing shows through behind it.
    auto far = createAsset("BG1MC");
    // At a quarter of the size, 256 x 200 pixels cover 1024 x 800 of the layer. Every seventh
    // pixel in both directions is sampled.
    BitmapData bmp(256, 200);
    bmp.draw(*far, Matrix::scaling(0.25, 0.25));
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 256; x += 7) ASSERT_EQ(bmp.getPixel32(x, y) >> 24, 0xffu) << x << "," << y;
}

// Checkpoint art is centred on the sensor and stands on the ground below it.
TEST_F(WorldAndScreenArt, CheckpointsStandOnTheGroundUnderTheirSensor) {
    struct Case {
        const char* clip;
        double ground;
    };
    // The ground is measured downward from the sensor's middle, y = 0. For 40, the solid art has
    // to end between y = 38 and y = 50, be centred within 8 px of x = 0, and begin above y = -20.
    for (Case c : {Case{"WinCheckPointMC", 40}, Case{"InfoCheckPointMC", 40}, Case{"DefenseCheckPointMC", 50},
                   Case{"BuilderCheckPointMC", 40}}) {
        auto o = createAsset(c.clip);
        // The solid art; glows may spill below the ground, where the terrain covers them.
        Rectangle v = visibleBox(*o, 1, 200);
        // With minAlpha at 200 a fully transparent or merely glowing asset gives an empty box,
        // whose zero edges would make the checks below meaningless.
        ASSERT_FALSE(v.isEmpty()) << c.clip;
        // Only a little snow at the foot reaches below the ground line.
        EXPECT_NEAR(v.bottom(), c.ground + 4, 6) << c.clip;
        EXPECT_NEAR(v.x + v.width / 2, 0, 8) << c.clip;
        EXPECT_LT(v.y, -c.ground + 20) << c.clip << " should rise above its sensor's middle";
    }
}

TEST_F(WorldAndScreenArt, ScreensSitWhereTheFlowPutsThem) {
    // Centred by their own size: their bounds begin at their origin and cover a 1024 x 768 screen.
    for (const char* n : {"LogoScreen", "MainScreen"}) {
        auto o = createAsset(n);
        Rectangle b = o->getBounds(o.get());
        EXPECT_DOUBLE_EQ(b.x, 0) << n;
        EXPECT_DOUBLE_EQ(b.y, 0) << n;
        EXPECT_GE(b.width, 1024) << n;
        EXPECT_GE(b.height, 768) << n;
    }
    // Placed at (0, 0): they cover the screen from there.
    for (const char* n : {"LoseScreenMC", "FinalWinScreen", "DedicationScreen"}) {
        auto o = createAsset(n);
        Rectangle b = o->getBounds(o.get());
        // Here the edges count, not the size: art that begins at x = -100 and is 1024 wide ends at
        // 924 and would leave a gap on the right.
        EXPECT_LE(b.x, 0) << n;
        EXPECT_LE(b.y, 0) << n;
        EXPECT_GE(b.right(), 1024) << n;
        EXPECT_GE(b.bottom(), 768) << n;
    }
    // Placed at the screen's centre (and the win screen grows from there): centred on the origin.
    for (const char* n : {"WinScreenMC", "LoadingPromptMC"}) {
        auto o = createAsset(n);
        Rectangle b = o->getBounds(o.get());
        // Allows 30 px of lopsided art: bounds from -300 to 340 have their middle at 20 and pass.
        EXPECT_NEAR(b.x + b.width / 2, 0, 30) << n;
        EXPECT_NEAR(b.y + b.height / 2, 0, 30) << n;
    }
    // The HUD is laid out for a screen 1024 px wide, at the top.
    auto ui = createAsset("GameUI_MC");
    Rectangle hud = ui->getBounds(ui.get());
    // Small overhangs are allowed, 10 px on the left and 16 px on the right, while nothing may
    // reach below y = 120.
    EXPECT_GE(hud.x, -10);
    EXPECT_LE(hud.right(), 1024 + 16);
    EXPECT_LE(hud.bottom(), 120);
}

TEST_F(WorldAndScreenArt, HitPointBarEmptiesTowardItsLeftEnd) {
    auto ui = std::dynamic_pointer_cast<DisplayObjectContainer>(createAsset("GameUI_MC"));
    auto bar = ui->getChildByName("hpBarMC");
    // Measured in the HUD's space, because the bar's own space does not show the bar's scale.
    Rectangle full = bar->getBounds(ui.get());
    // Scaling works about the bar's origin, so its art has to begin there. A bar 200 wide drawn
    // from -100 to 100 would shrink to -25 to 25 and its left end would move by 75 px.
    bar->setScaleX(0.25);
    Rectangle quarter = bar->getBounds(ui.get());
    EXPECT_NEAR(quarter.x, full.x, 0.5);
    EXPECT_NEAR(quarter.width, full.width * 0.25, 1);
}

TEST_F(WorldAndScreenArt, SwirlTurnsAboutItsOwnMiddle) {
    auto prompt = createAsset("LoadingPromptMC");
    auto swirl = at(prompt, "swirlMC");
    // Rotation turns about the origin, so the bounds in the swirl's own space must be centred on
    // (0, 0). A middle 10 px away would travel round a circle of that radius.
    Rectangle b = swirl->getBounds(swirl.get());
    EXPECT_NEAR(b.x + b.width / 2, 0, 1);
    EXPECT_NEAR(b.y + b.height / 2, 0, 1);
}

}  // namespace
