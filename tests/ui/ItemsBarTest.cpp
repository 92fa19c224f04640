/*
 * Drives the items bar of a running game with simulated touches, mouse moves and clicks, and
 * checks the row's position, its items, the cursor markers and the bar's dimming. The fixture
 * swaps the level catalogue for a flat test level, starts it, enters build mode and waits for the
 * bar to slide in. Tests reach controls by stage path, resolved to a screen point at the moment of
 * use, so a control has to be in view to be pressed. Input takes effect as frames run, so the
 * helpers step the game after sending it, and scroll or slide times are waited out before resting
 * positions are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/ui/ItemsBar.h"
#include "game/util/UtilFunc.h"
#include "platform/InputScript.h"
#include "platform/Report.h"

using vlork::ItemInfo;
using vlork::ItemsBar;
using vlork::ItemsBarItem;
using vlork::ItemsBarItemPtr;

namespace {

constexpr int FRAMES_PER_SECOND = 40;

// A level of flat ground whose bar offers a given number of items, in a path build with the
// bar slid in.
class ItemsBarTest : public ::testing::Test {
protected:
    vlork::VlorkMain& game() { return h.game(); }
    vlork::UiManager& ui() { return *game().uiManager; }
    ItemsBar& bar() { return *ui().itemsBar; }
    // The row's x inside the bar: 72 at rest, and smaller the further it has scrolled towards the
    // later items.
    double rowX() { return bar().itemsCont()->x(); }
    // Rounds to the nearest frame and adds one, so that an animation of exactly this length has
    // ended: 0.5 s gives int(20.5) + 1 = 21 frames.
    void seconds(double s) { h.frames(int(s * FRAMES_PER_SECOND + 0.5) + 1); }

    // Neighbouring items differ in shape and size factor, so a mix-up shows: the first is a square
    // of factor 1, the second a board of 1.1, and the fifth a square again, of 1.4.
    static std::vector<ItemsBarItemPtr> items(int n) {
        const std::int32_t shapes[] = {ItemInfo::SHAPE_TYPE_SQUARE, ItemInfo::SHAPE_TYPE_BOARD,
                                       ItemInfo::SHAPE_TYPE_TRIANGLE, ItemInfo::SHAPE_TYPE_CIRCLE};
        std::vector<ItemsBarItemPtr> list;
        for (int i = 0; i < n; ++i)
            list.push_back(std::make_shared<ItemsBarItem>(
                std::make_shared<ItemInfo>(ItemInfo::MATERIAL_TYPE_WOOD, shapes[i % 4], 1 + i * 0.1)));
        return list;
    }

    // A failed ASSERT in here returns from this helper but does not stop the calling test, which
    // then goes on without a bar to press.
    void startLevel(int itemCount) {
        auto offered = items(itemCount);
        // The level number is ignored, so doLevel(1) and a later restart build the same level. The
        // list is captured by value because the catalogue outlives this call; the copies share the
        // item objects.
        game().levelManager->catalogue = [this, offered](int, vlork::LevelDescription& d) {
            d.startPos = {300, 472};
            d.terrainDim = {2000, 800};
            d.itemsArr = offered;
            b2FixtureDef fd;
            // A slab whose top lies at y = 500, 28 px below the start point at 472, so the hero
            // begins on the ground.
            b2Body* body = vlork::UtilFunc::createCompositeBoodyFromCoords(
                {{{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}}, {0, 500}, fd, b2_staticBody);
            game().addActor(vlork::Actor::create<vlork::Actor>(nullptr, body, nullptr, vlork::Actor::TYPE_TERRAIN));
        };
        ui().doLevel(1);
        game().startBuildModeOnNextUpdate = true;
        // Build mode begins during an update, not at once; the limit of 40 frames (one second)
        // keeps a failure from looping forever.
        for (int i = 0; i < 40 && !game().playerIsBuilding; ++i) h.frame();
        ASSERT_TRUE(game().playerIsBuilding);
        seconds(0.5);
    }

    // When the path cannot be pressed, the object is null and the error tells why, such as "not on
    // screen" for an item scrolled out of the window.
    platform::ClickTarget target(const std::string& path) {
        return platform::resolveClick(*h.runtime.stage(), path);
    }
    // A finger down on the control at a path (and no release), as a script's `press` does.
    bool press(const std::string& path) {
        platform::ClickTarget t = target(path);
        if (!t.object) return false;
        h.touchBegin(t.centre.x, t.centre.y);
        h.frame();
        return true;
    }
    // Looks the control up again, since it may have moved after the press; the path must therefore
    // still resolve.
    void lift(const std::string& path) {
        platform::ClickTarget t = target(path);
        h.touchEnd(t.centre.x, t.centre.y);
        h.frame();
    }
    // The mouse moving without a button, over the control at a path or a point.
    void hover(double x, double y) {
        h.runtime.postInput({platform::InputEvent::Kind::MouseMove, 0, x, y});
        h.frame();
    }
    void hover(const std::string& path) {
        platform::ClickTarget t = target(path);
        ASSERT_NE(t.object, nullptr) << path << ": " << t.error;
        hover(t.centre.x, t.centre.y);
    }
    // Waits out the scroll, so that the next press starts from a row at rest.
    void scroll(bool right) {
        ASSERT_TRUE(h.click(right ? "itemsBar/scrollRightBtn" : "itemsBar/scrollLeftBtn"));
        seconds(ItemsBar::SCROLL_TIME);
    }
    // Takes an item's block out over the scene and lets it go there; returns the item, which
    // the placing took out of the bar.
    ItemsBarItemPtr place(const std::string& item) {
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(press("itemsBar/itemsCont/" + item)) << target("itemsBar/itemsCont/" + item).error;
        EXPECT_TRUE(game().hasItemOnMouse());
        h.touchMove(SCENE.x, SCENE.y);
        h.frames(2);
        h.touchEnd(SCENE.x, SCENE.y);
        h.frame();
        // Asked of the bar and not by path: once a placement has renumbered the row, the same name
        // can belong to the next item.
        return bar().currentItem();
    }
    static constexpr platform::Point SCENE{650, 380};

    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& item : bar().items()) out.push_back(item->name());
        return out;
    }
    // Positions relative to the row, so scrolling does not change them: the item at index i rests
    // at 64 * i.
    std::vector<double> slots() {
        std::vector<double> out;
        for (const auto& item : bar().items()) out.push_back(item->x());
        return out;
    }

    GameHarness h;
};

}  // namespace

// The window runs from x = 72 to 415 and a slot is 64 px wide. Five items end at 72 + 320 = 392
// and need no scrolling; six can move the row to 415 - 384 = 31. A left press from there would
// give 95 and is held at 72.
TEST_F(ItemsBarTest, TheRightArrowStopsWhereTheLastItemMeetsTheWindowsEnd) {
    struct Press {
        bool right;
        double x;
    };
    struct Case {
        const char* what;
        int items;
        std::vector<Press> presses;
    };
    std::vector<Press> along21;
    // Fifteen full steps bring the row to 72 - 960 = -888. A sixteenth would reach -952, past the
    // bound, so it stops at -929.
    for (int k = 1; k <= 15; ++k) along21.push_back({true, 72.0 - 64 * k});
    along21.push_back({true, -929});  // 415 - 21 x 64, short of a full slot
    along21.push_back({true, -929});
    // Going back is a full step from the bound, -929 + 64, and not a return to the earlier stops
    // at 72 - 64 * k.
    along21.push_back({false, -865});
    const Case cases[] = {
        {"five items fit the window", 5, {{true, 72}, {false, 72}}},
        {"a sixth shows by 41 px more", 6, {{true, 31}, {true, 31}, {false, 72}}},
        {"twenty-one items", 21, along21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(c.items);
        EXPECT_EQ(bar().contentWidth(), c.items * 64);
        EXPECT_EQ(rowX(), 72);
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            SCOPED_TRACE(i);
            scroll(c.presses[i].right);
            EXPECT_DOUBLE_EQ(rowX(), c.presses[i].x);
        }
        // Ends this case's level before the next one starts with its own number of items.
        game().clearLevel();
    }
}

TEST_F(ItemsBarTest, ARowLeftOfItsBoundAfterPlacementsComesBackToIt) {
    startLevel(21);
    for (int i = 0; i < 16; ++i) scroll(true);
    ASSERT_DOUBLE_EQ(rowX(), -929);
    // Only the items in the window can be pressed; the first ones have scrolled out of it.
    EXPECT_EQ(target("itemsBar/itemsCont/item1").error, "not on screen");
    // Taken from the end backwards, so no remaining item is renumbered and the names stay valid.
    // At -929 these three are inside the window.
    for (const char* item : {"item21", "item20", "item19"}) ASSERT_NE(place(item), nullptr) << item;
    EXPECT_EQ(bar().contentWidth(), 18 * 64);
    EXPECT_DOUBLE_EQ(rowX(), -929);  // nothing moves the row by itself
    // With 18 items the bound is 415 - 1152 = -737, right of where the row stands, so this right
    // press moves the row back to the right.
    scroll(true);
    EXPECT_DOUBLE_EQ(rowX(), 415 - 18 * 64);
}

TEST_F(ItemsBarTest, ARestartWhileTheRowScrollsStartsTheNewRowAtItsPlace) {
    startLevel(21);
    ASSERT_TRUE(h.click("itemsBar/scrollRightBtn"));
    ASSERT_LT(rowX(), 72);  // under way
    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    // Long enough for the interrupted scroll to have run its course, so one still acting on the
    // new row would show in its position.
    seconds(ItemsBar::SCROLL_TIME);
    EXPECT_EQ(bar().itemsLen(), 21);
    EXPECT_DOUBLE_EQ(rowX(), 72);
}

TEST_F(ItemsBarTest, PlacingAnItemRenumbersTheLaterOnesAndSlidesThemIntoTheirSlots) {
    startLevel(4);
    // Held by pointer, because the names and numbers change with the placement and could not tell
    // which item moved.
    const auto second = bar().items()[1];
    const auto third = bar().items()[2];
    EXPECT_EQ(place("item2"), second);
    EXPECT_EQ(game().itemActors.size(), 1u);
    EXPECT_EQ(bar().itemsLen(), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"item1", "item2", "item3"}));
    EXPECT_EQ(bar().items()[1], third);
    EXPECT_EQ(bar().items()[1]->itemNum(), 2);
    // Its number changes at once but its position follows over time: it slides from 128 to 64.
    EXPECT_GT(bar().items()[1]->x(), 64);  // on its way
    seconds(ItemsBar::SLIDE_TIME);
    EXPECT_EQ(slots(), (std::vector<double>{0, 64, 128}));
    // The placed item must have left the display container as well as the list.
    EXPECT_EQ(bar().itemsCont()->numChildren(), 3);

    // The placed item is gone: taking the current item out again changes nothing.
    EXPECT_EQ(bar().removeCurrentItem(), nullptr);
    EXPECT_EQ(bar().itemsLen(), 3);

    // An undone block comes back at the end of the row.
    ASSERT_TRUE(h.click("undoBuildBtn"));
    EXPECT_TRUE(game().itemActors.empty());
    ASSERT_EQ(bar().itemsLen(), 4);
    // Compares the item's info, not the item object: what must come back is the same kind and size
    // of block.
    EXPECT_EQ(bar().items().back()->itemInfo(), second->itemInfo());
    EXPECT_EQ(bar().items().back()->x(), 192);
    EXPECT_EQ(bar().items().back()->name(), "item4");
    EXPECT_EQ(target("itemsBar/itemsCont/item4").object, bar().items().back());
}

// After the first placement the old third item heads for 64; the second placement sends it on to 0
// while it may still be moving. The later target has to win, or items would rest in the wrong
// slots.
TEST_F(ItemsBarTest, TwoPlacementsInQuickSuccessionLeaveEveryItemInItsSlot) {
    startLevel(5);
    place("item1");
    h.frames(4);  // the first slide is under way
    place("item1");
    seconds(ItemsBar::SLIDE_TIME);
    EXPECT_EQ(slots(), (std::vector<double>{0, 64, 128}));
    EXPECT_EQ(names(), (std::vector<std::string>{"item1", "item2", "item3"}));
}

TEST_F(ItemsBarTest, ThePointerOverTheBarKeepsTheHeroFromSteeringAndSwitchesTheMarkers) {
    startLevel(3);
    const auto item = bar().items()[0];
    // A point on the bar but left of the row, so it touches the bar without touching an item.
    const platform::Point barLeftEnd{vlork::UiManager::ITEMS_BAR_X + 8, vlork::UiManager::ITEMS_BAR_SHOWN_Y + 50};

    hover(barLeftEnd.x, barLeftEnd.y);
    EXPECT_TRUE(game().mouseOverUI());
    EXPECT_EQ(game().cursorMC().currentFrame(), 2);
    EXPECT_EQ(bar().alpha(), 1);  // nothing carried

    hover("itemsBar/itemsCont/item1");
    EXPECT_EQ(item->colorTransform(), ItemsBarItem::OVER_TINT);
    EXPECT_TRUE(game().handMode());
    EXPECT_TRUE(game().mouseOverUI());

    hover(barLeftEnd.x, barLeftEnd.y);
    EXPECT_TRUE(item->colorTransform().isIdentity());
    EXPECT_FALSE(game().handMode());

    // The arrow belongs to the bar but is no item: steering stays blocked, yet the hand does not
    // appear.
    hover("itemsBar/scrollRightBtn");
    EXPECT_FALSE(game().handMode());
    EXPECT_TRUE(game().mouseOverUI());

    hover(500, 500);
    EXPECT_FALSE(game().mouseOverUI());
    EXPECT_EQ(game().cursorMC().currentFrame(), 1);
    EXPECT_FALSE(game().handMode());

    // A press on an item: pressed and the hand closed; released over it: the hand open.
    ASSERT_TRUE(press("itemsBar/itemsCont/item1"));
    EXPECT_EQ(item->colorTransform(), ItemsBarItem::PRESSED_TINT);
    EXPECT_EQ(game().handCursorMC().currentFrame(), 2);
    EXPECT_EQ(bar().currentItem(), item);
    lift("itemsBar/itemsCont/item1");
    EXPECT_EQ(game().handCursorMC().currentFrame(), 1);
    // The finger has left the screen, and with it the bar.
    EXPECT_TRUE(item->colorTransform().isIdentity());
    EXPECT_FALSE(game().mouseOverUI());
}

// Carrying: a block taken from the bar and not yet let go.
TEST_F(ItemsBarTest, WhileABlockIsCarriedTheBarDimsUnderItAndTakesItBack) {
    startLevel(3);
    const auto item = bar().items()[0];
    const platform::Point barLeftEnd{vlork::UiManager::ITEMS_BAR_X + 8, vlork::UiManager::ITEMS_BAR_SHOWN_Y + 50};

    ASSERT_TRUE(press("itemsBar/itemsCont/item1"));
    ASSERT_TRUE(game().hasItemOnMouse());
    EXPECT_EQ(bar().currentItem(), item);
    // Dimming needs both a carried block and the pointer over the bar; at the press the pointer
    // has not yet left it.
    EXPECT_EQ(bar().alpha(), 0.5);
    EXPECT_TRUE(game().mouseOverUI());

    // Out over the scene: the bar clear again, the hand closed on the block.
    h.touchMove(SCENE.x, SCENE.y);
    h.frame();
    EXPECT_FALSE(game().mouseOverUI());
    EXPECT_EQ(bar().alpha(), 1);
    EXPECT_TRUE(item->colorTransform().isIdentity());
    EXPECT_TRUE(game().handMode());
    EXPECT_EQ(game().handCursorMC().currentFrame(), 2);

    // Back over the bar, which dims to say that letting go here takes the block back.
    h.touchMove(barLeftEnd.x, barLeftEnd.y);
    h.frame();
    EXPECT_TRUE(game().mouseOverUI());
    EXPECT_EQ(game().cursorMC().currentFrame(), 2);
    EXPECT_EQ(bar().alpha(), 0.5);

    h.touchEnd(barLeftEnd.x, barLeftEnd.y);
    h.frame();
    EXPECT_FALSE(game().hasItemOnMouse());
    // Letting go over the bar builds nothing, and the item keeps its old slot instead of moving to
    // the end as an undone block does.
    EXPECT_TRUE(game().itemActors.empty());
    EXPECT_EQ(game().handCursorMC().currentFrame(), 1);
    EXPECT_EQ(bar().itemsLen(), 3);
    EXPECT_EQ(bar().items()[0], item);
    EXPECT_EQ(bar().alpha(), 1);
    EXPECT_TRUE(game().playerIsBuilding);
}

TEST_F(ItemsBarTest, AnItemPressedWhileTheBarSlidesOutTakesNoBlock) {
    startLevel(3);
    // Confirming disables the bar at once while it is still sliding out, so the item can still be
    // hit but must not hand over a block.
    ASSERT_TRUE(h.click("confirmBuildBtn1"));
    EXPECT_FALSE(bar().isEnabled());
    ASSERT_TRUE(press("itemsBar/itemsCont/item1"));
    EXPECT_EQ(bar().currentItem(), nullptr);
    EXPECT_FALSE(game().hasItemOnMouse());
    EXPECT_TRUE(game().itemActors.empty());
    lift("itemsBar/itemsCont/item1");
    EXPECT_EQ(bar().itemsLen(), 3);
}

TEST_F(ItemsBarTest, TheBarSlidesInUnderTheTopAndOutOfViewAbove) {
    startLevel(6);
    EXPECT_TRUE(bar().isEnabled());
    EXPECT_DOUBLE_EQ(bar().y(), 38);
    EXPECT_DOUBLE_EQ(bar().x(), 188);
    // Read for the hidden position: at y = -height the bar's lower edge lies on the top of the
    // screen.
    const double height = bar().height();
    std::vector<std::string> pressable;
    for (const auto& c : platform::visibleControls(*h.runtime.stage())) pressable.push_back(c.path);
    for (const char* path : {"itemsBar/itemsCont/item1", "itemsBar/itemsCont/item5", "itemsBar/scrollRightBtn"})
        EXPECT_NE(std::find(pressable.begin(), pressable.end(), path), pressable.end()) << path;

    ui().disableItemsBar();
    EXPECT_FALSE(bar().isEnabled());
    seconds(vlork::UiManager::ITEMS_BAR_SLIDE_TIME);
    EXPECT_DOUBLE_EQ(bar().y(), -height);
    EXPECT_EQ(target("itemsBar/itemsCont/item1").error, "not on screen");
}

TEST(ItemsBarItemTest, ShowsItsKindAndItsSizeFactorInItsShortestForm) {
    struct Kind {
        std::int32_t material, shape;
        int frame;
    };
    // Frames come in threes by shape (circle, triangle, board, square), and within each three in
    // the order wood, ice, stone. A stone board is the third of the third group, frame 9.
    const Kind kinds[] = {
        {ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::SHAPE_TYPE_CIRCLE, 1},
        {ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::SHAPE_TYPE_CIRCLE, 2},
        {ItemInfo::MATERIAL_TYPE_STONE, ItemInfo::SHAPE_TYPE_CIRCLE, 3},
        {ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::SHAPE_TYPE_TRIANGLE, 4},
        {ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::SHAPE_TYPE_TRIANGLE, 5},
        {ItemInfo::MATERIAL_TYPE_STONE, ItemInfo::SHAPE_TYPE_TRIANGLE, 6},
        {ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::SHAPE_TYPE_BOARD, 7},
        {ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::SHAPE_TYPE_BOARD, 8},
        {ItemInfo::MATERIAL_TYPE_STONE, ItemInfo::SHAPE_TYPE_BOARD, 9},
        {ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::SHAPE_TYPE_SQUARE, 10},
        {ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::SHAPE_TYPE_SQUARE, 11},
        {ItemInfo::MATERIAL_TYPE_STONE, ItemInfo::SHAPE_TYPE_SQUARE, 12},
    };
    GameHarness h;  // the art
    for (const Kind& k : kinds) {
        ItemsBarItem item(std::make_shared<ItemInfo>(k.material, k.shape));
        EXPECT_EQ(item.currentFrame(), k.frame) << k.material << " " << k.shape;
        EXPECT_FALSE(item.isPlaying());
    }
    // An unknown shape or an unknown material gives 0, which is none of the frames 1 to 12.
    EXPECT_EQ(ItemsBarItem::frameOf(ItemInfo(ItemInfo::MATERIAL_TYPE_WOOD, 299)), 0);
    EXPECT_EQ(ItemsBarItem::frameOf(ItemInfo(7, ItemInfo::SHAPE_TYPE_BOARD)), 0);

    const std::pair<double, const char*> texts[] = {
        {1, "1"}, {1.4, "1.4"}, {0.5, "0.5"}, {2, "2"}, {1.18, "1.18"}, {0.75, "0.75"}, {2.4, "2.4"}, {1.32, "1.32"},
    };
    for (const auto& [factor, text] : texts) {
        ItemsBarItem item(std::make_shared<ItemInfo>(ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::SHAPE_TYPE_SQUARE, factor));
        EXPECT_EQ(item.itemScaleText(), text) << factor;
        EXPECT_EQ(item.itemScale(), factor);
    }
}

// Undo, reset and confirm are observed at work by the build's own tests; here, what the
// buttons do with the pointer.
TEST_F(ItemsBarTest, TheBuildButtonsKeepThePointerFromSteeringWhileItIsOverThem) {
    startLevel(2);
    for (const char* path : {"undoBuildBtn", "resetBuildBtn", "confirmBuildBtn1"}) {
        SCOPED_TRACE(path);
        hover(path);
        EXPECT_TRUE(game().mouseOverUI());
        EXPECT_EQ(game().cursorMC().currentFrame(), 2);
        // Leaving between buttons resets the marker to frame 1, so the next button has to switch
        // it by itself.
        hover(500, 500);
        EXPECT_FALSE(game().mouseOverUI());
        EXPECT_EQ(game().cursorMC().currentFrame(), 1);
    }
    ASSERT_TRUE(h.click("confirmBuildBtn1"));
    EXPECT_FALSE(game().playerIsBuilding);
    EXPECT_FALSE(bar().isEnabled());
    for (auto& button : {ui().undoBuildBtn, ui().resetBuildBtn, ui().confirmBuildBtn1})
        EXPECT_FALSE(button->visible()) << button->name();
}
