/*
 * Follows the damage and score pop-ups from their creation to the moment they leave their parent,
 * checking text, position and scale on the way. The fixture registers plain art under the two clip
 * names before the base set-up, and topmost finds a pop-up that a helper call has put on the
 * content layer.
 */
#include <gtest/gtest.h>

#include "critters/CritterFixture.h"
#include "game/ui/DamagePop.h"
#include "game/ui/ScorePop.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/TextField.h"

using namespace vlork;

namespace {

// Until the pop-up art exists, a bare clip with its text field stands in.
class PopUpTest : public CritterFixture {
protected:
    void SetUp() override {
        auto& registry = platform::AssetRegistry::instance();
        for (auto [clip, field] : {std::pair{"ScorePopMC", "scoreTF"}, std::pair{"DamagePopMC", "damageTF"}}) {
            if (registry.has(clip)) continue;
            // The factory copies the field pointer, which points to a string literal, so it stays
            // valid after the loop. Each call builds a new clip.
            registry.add(clip, [field] {
                auto art = std::make_shared<platform::MovieClip>();
                auto tf = std::make_shared<platform::TextField>();
                tf->setName(field);
                art->addChild(tf);
                return art;
            });
        }
        CritterFixture::SetUp();
    }
};

// Searches from the last child back to the first, so with several pop-ups of one type the one
// drawn in front is returned; null when there is none.
template <class T>
std::shared_ptr<T> topmost(VlorkMain& game) {
    for (auto it = game.mainSprite->children().rbegin(); it != game.mainSprite->children().rend(); ++it)
        if (auto p = std::dynamic_pointer_cast<T>(*it)) return p;
    return nullptr;
}

}  // namespace

TEST_F(PopUpTest, AHeroHitRisesFromTheHeroTo150AboveOverTwoSecondsGrowingFrom04To12) {
    helper().addDamageMC(400, 300, 50);
    auto pop = topmost<DamagePop>(game());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->value(), 50);
    EXPECT_EQ(pop->shownText(), "50");
    EXPECT_TRUE(pop->cacheAsBitmap());
    h.frame();
    EXPECT_NEAR(pop->y(), 300, 10) << "it starts at the hero";
    EXPECT_LT(pop->scaleX(), 0.5);
    // At 40 frames a second the flight takes 80 frames: after 1 + 38 = 39 the pop-up is still
    // attached, after 42 more, 81 in all, it is gone.
    h.frames(38);
    EXPECT_GT(pop->parent() ? 1 : 0, 0) << "still rising after one second";
    h.frames(42);
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_DOUBLE_EQ(pop->y(), 150);
    EXPECT_DOUBLE_EQ(pop->x(), 400);
    EXPECT_DOUBLE_EQ(pop->scaleX(), 1.2);
}

TEST_F(PopUpTest, AScorePopRisesOverOneSecondFrom02AndTakesItselfOffEvenAfterALevelClear) {
    auto score = std::make_shared<ScorePop>(500, 400, 75);
    score->pop();
    game().mainSprite->addChild(score);
    EXPECT_EQ(score->shownText(), "75");
    helper().addDamageMC(300, 300, -500);
    auto damage = topmost<DamagePop>(game());
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->shownText(), "-500");
    auto oldContent = game().mainSprite;
    h.frames(10);
    game().clearLevel();
    start();
    ASSERT_NE(game().mainSprite, oldContent) << "the clear made a new content layer";
    // Ten frames before the clear and 32 after it make 42, past the score's 40 frames but short of
    // the damage pop-up's 80. The last 40 bring the total to 82, so the damage pop-up ends too.
    h.frames(32);
    EXPECT_EQ(score->parent(), nullptr);
    EXPECT_DOUBLE_EQ(score->y(), 250);
    EXPECT_DOUBLE_EQ(score->scaleY(), 1);
    EXPECT_NE(damage->parent(), nullptr);
    h.frames(40);
    EXPECT_EQ(damage->parent(), nullptr);
}
