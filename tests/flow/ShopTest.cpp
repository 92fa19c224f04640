// The shop: its items against the gem total, purchases, the pause it holds, and what the
// clothing does for the hero.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FlowFixture.h"
#include "game/manager/LevelManager.h"
#include "platform/MovieClip.h"

using vlork::UiManager;

namespace {

constexpr int H_KEY = 72;  // the test key for a hit of 10
const std::array<std::string, 4> ITEMS{"earmuffsMC", "scarfMC", "mittensMC", "bootsMC"};

}  // namespace

class ShopTest : public FlowTest {
protected:
    platform::MovieClip& item(std::size_t i) {
        auto* clip = dynamic_cast<platform::MovieClip*>(vlork::findChild(*ui().shopScreen, ITEMS[i]).get());
        EXPECT_NE(clip, nullptr) << ITEMS[i];
        return *clip;
    }
    std::array<int, 4> frames() {
        std::array<int, 4> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = item(i).currentFrame();
        return out;
    }
    void openShop() {
        ASSERT_TRUE(h.click("gameUI/shopBtn"));
        ASSERT_TRUE(ui().shopScreen->visible());
    }
    std::string path(std::size_t i) { return "shopScreen/" + ITEMS[i]; }
    static constexpr int FOR_SALE = UiManager::SHOP_FOR_SALE, TOO_DEAR = UiManager::SHOP_TOO_DEAR,
                         OWNED = UiManager::SHOP_OWNED;
};

TEST_F(ShopTest, TheItemsShowWhatTheGemsCanBuyAndPurchasesLeaveTheLevelsGemsAlone) {
    intoLevel1();
    EXPECT_FALSE(ui().shopScreen->visible());
    EXPECT_NEAR(ui().shopScreen->x(), 5, 1e-9);
    EXPECT_NEAR(ui().shopScreen->y(), 94, 1e-9);
    EXPECT_EQ(frames(), (std::array{TOO_DEAR, TOO_DEAR, FOR_SALE, FOR_SALE})) << "a new game's 7 gems";
    EXPECT_EQ(textAt(item(0), "priceTF"), "9");
    EXPECT_EQ(textAt(item(3), "dearPriceTF"), "7");

    openShop();
    ASSERT_TRUE(h.click(path(0)));
    EXPECT_EQ(h.game().swagArray, (std::array{0, 0, 0, 0})) << "too dear: nothing happens";
    ASSERT_TRUE(h.click(path(3)));
    EXPECT_EQ(h.game().swagArray, (std::array{0, 0, 0, 1}));
    EXPECT_EQ(h.game().gemsNumTotal(), 0);
    EXPECT_EQ(h.game().levelNumGems(), 0) << "the gems counted for the level stay";
    EXPECT_EQ(textAt(*ui().gameUI, "gemsTF"), "0");
    EXPECT_EQ(frames(), (std::array{TOO_DEAR, TOO_DEAR, TOO_DEAR, OWNED}));
    ASSERT_TRUE(h.click(path(3)));
    EXPECT_EQ(h.game().gemsNumTotal(), 0) << "an owned piece is not bought again";

    // More gems make a piece affordable, shown at once.
    h.game().awardGems(8);
    ui().assesShopScreenItemsState();
    EXPECT_EQ(frames(), (std::array{TOO_DEAR, FOR_SALE, FOR_SALE, OWNED}));
}

// The shop is assessed before the level's best gems leave the total: a piece paid for with
// them takes the total below zero until the level gives them back.
TEST_F(ShopTest, TheLevelsBestGemsStillCountWhenTheShopIsAssessedAtTheStart) {
    intoLevel1();
    h.game().awardGems(2);
    h.game().endLevel(true);
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    ASSERT_EQ(h.game().gemsNumTotal(), 9);
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(500);
    EXPECT_EQ(h.game().gemsNumTotal(), 7);
    EXPECT_EQ(textAt(*ui().gameUI, "gemsTF"), "7");
    EXPECT_EQ(item(0).currentFrame(), FOR_SALE) << "assessed with 9";
    openShop();
    centreOf(path(0));
    ASSERT_TRUE(h.click(path(0)));
    EXPECT_EQ(h.game().gemsNumTotal(), -2);
    EXPECT_EQ(textAt(*ui().gameUI, "gemsTF"), "0");
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    ASSERT_TRUE(h.click("gameUI/closeBtn"));
    EXPECT_EQ(h.game().gemsNumTotal(), 0) << "the best gems are back";
    EXPECT_EQ(h.game().swagArray[0], 1);
}

TEST_F(ShopTest, TheShopButtonPausesTheGameWhileThePanelIsOpenButNotDuringAZoom) {
    intoLevel1();
    runMs(1000);
    openShop();
    EXPECT_TRUE(h.game().gamePaused());
    const int frame = h.game().levelFrameTime();
    runMs(500);
    EXPECT_EQ(h.game().levelFrameTime(), frame) << "the level stands still";
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    EXPECT_FALSE(ui().shopScreen->visible());
    EXPECT_FALSE(h.game().gamePaused());

    h.game().zoomGameContent(0.8);
    ASSERT_TRUE(h.game().isZooming);
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    EXPECT_FALSE(ui().shopScreen->visible()) << "ignored during a zoom";
    EXPECT_FALSE(h.game().gamePaused());
    runMs(1100);
    openShop();

    // The focus coming back resumes the game under the open panel; the next press hides it.
    h.focusLost();
    h.focusGained();
    h.frame();
    EXPECT_FALSE(h.game().gamePaused());
    EXPECT_TRUE(ui().shopScreen->visible());
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    EXPECT_FALSE(ui().shopScreen->visible());
    EXPECT_FALSE(h.game().gamePaused());
    openShop();

    // The panel goes with the level; the next starts unpaused with it hidden.
    ASSERT_TRUE(h.click("gameUI/resetBtn")) << "the HUD's buttons stay pressable beside the panel";
    EXPECT_FALSE(ui().shopScreen->visible());
    EXPECT_FALSE(h.game().gamePaused());
}

TEST_F(ShopTest, AnAffordableItemGrowsUnderThePointerAndHoldsTheHeroWhileItIsThere) {
    intoLevel1();
    openShop();
    platform::MovieClip& mittens = item(2);
    EXPECT_NEAR(mittens.alpha(), UiManager::SHOP_REST_ALPHA, 1e-9);
    ASSERT_TRUE(mouseTo(path(2)));
    EXPECT_TRUE(h.game().mouseOverUI());
    runMs(500);
    EXPECT_NEAR(mittens.scaleX(), 1.2, 1e-9);
    EXPECT_NEAR(mittens.scaleY(), 1.2, 1e-9);
    EXPECT_NEAR(mittens.alpha(), 1, 1e-9);
    mouseTo(600, 600);
    EXPECT_FALSE(h.game().mouseOverUI());
    runMs(500);
    EXPECT_NEAR(mittens.scaleX(), 1, 1e-9);
    EXPECT_NEAR(mittens.alpha(), 0.8, 1e-9);

    // A dear item does not grow, but still holds the hero.
    ASSERT_TRUE(mouseTo(path(0)));
    EXPECT_TRUE(h.game().mouseOverUI());
    runMs(500);
    EXPECT_NEAR(item(0).scaleX(), 1, 1e-9);

    // Bought under the pointer, it keeps its hover look: it is no longer for sale.
    ASSERT_TRUE(mouseTo(path(2)));
    runMs(500);
    ASSERT_TRUE(h.click(path(2)));
    ASSERT_EQ(mittens.currentFrame(), OWNED);
    mouseTo(600, 600);
    runMs(500);
    EXPECT_NEAR(mittens.scaleX(), 1.2, 1e-9);
    EXPECT_NEAR(mittens.alpha(), 1, 1e-9);
    EXPECT_FALSE(h.game().mouseOverUI());

    // The panel closed under a resting pointer lets the hero go.
    ASSERT_TRUE(mouseTo(path(3)));
    ASSERT_TRUE(h.game().mouseOverUI());
    ui().shopScreen->setVisible(false);
    h.frame();
    EXPECT_FALSE(h.game().mouseOverUI());
}

// Earmuffs take 8.3 % off every hit: the test key's 10 points become 9.17.
TEST_F(ShopTest, EarmuffsBoughtForTheirPriceLowerTheDamageTheHeroTakes) {
    h.game().awardGems(2);
    intoLevel1();
    openShop();
    ASSERT_TRUE(h.click(path(0)));
    EXPECT_EQ(h.game().gemsNumTotal(), 0);
    EXPECT_EQ(h.game().swagArray, (std::array{1, 0, 0, 0}));
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    h.pressKey(H_KEY);
    h.releaseKey(H_KEY);
    h.frame();
    EXPECT_NEAR(h.hero().hp(), 500 - 9.17, 1e-9);

    // Worn from then on: the next level's hero has them too.
    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    EXPECT_EQ(item(0).currentFrame(), OWNED);
    h.pressKey(H_KEY);
    h.releaseKey(H_KEY);
    h.frame();
    EXPECT_NEAR(h.hero().hp(), 500 - 9.17, 1e-9);
}
