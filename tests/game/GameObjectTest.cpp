/*
 * Checks how the game object is put together and how an actor lives and ends. The first two tests
 * follow the layers, the lists and the physics world from start-up through a level start to a
 * clearing. The others create actors on bodies made by box(), with and without a costume or a
 * container, then destroy them and see what is undone. The final one calls destroy() from a
 * contact callback, where a body cannot be removed at once.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/ContactListener.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/UtilFunc.h"

using namespace vlork;

TEST(GameObject, StartsUpWithItsLayersWorldAndListsAndNoHero) {
    GameHarness h;
    auto& game = h.game();
    EXPECT_EQ(game.parent(), h.runtime.stage().get());
    // Asserted and not just expected, since the lines below take children by index.
    ASSERT_EQ(game.numChildren(), 2);
    EXPECT_EQ(game.getChildAt(0), game.gameContentSprite);
    // The logo's first step takes the interface layer off again; the level start puts it back.
    EXPECT_EQ(game.getChildAt(1), game.uiManager->logoScreen);
    EXPECT_EQ(game.uiSprite->parent(), nullptr);
    auto& content = *game.gameContentSprite;
    ASSERT_EQ(content.numChildren(), 3);
    // Children are drawn in list order, so this layer lies behind the main layer and terrainSprite
    // in front of it.
    EXPECT_EQ(content.getChildAt(0), game.terrainSprite2);
    EXPECT_EQ(content.getChildAt(1), game.mainSprite);
    EXPECT_EQ(content.getChildAt(2), game.terrainSprite);
    EXPECT_TRUE(game.terrainSprite->cacheAsBitmap());
    EXPECT_TRUE(game.terrainSprite2->cacheAsBitmap());

    // Bodies made through PhysVals must land in the very world that the game steps.
    EXPECT_EQ(PhysVals::world(), &game.physics().world());
    EXPECT_FLOAT_EQ(game.physics().world().GetGravity().y, 10.0f);
    EXPECT_TRUE(game.actors.empty());
    EXPECT_TRUE(game.enemyActors.empty());
    EXPECT_TRUE(game.itemActors.empty());
    EXPECT_TRUE(game.checkPointActors->empty());
    EXPECT_EQ(game.vlork(), nullptr);
    EXPECT_EQ(game.swagArray, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(game.gemsNumTotal(), 7);
    EXPECT_EQ(game.score(), 0);
    EXPECT_NE(VlorkMain::sharedVlorkMC, nullptr);
    EXPECT_TRUE(game.handMode());
    EXPECT_FALSE(game.gamePaused());

    EXPECT_EQ(game.realStageWidth, 1024);
    EXPECT_EQ(game.realStageHalfHeight, 384);
    // The strips are centred on a stage 768 high: (768 - 300) / 2 = 234, with 300 being their own
    // height.
    EXPECT_EQ(game.leftThumbController->y(), 234);
    EXPECT_EQ(game.rightThumbController->x(), 1024);
    // The right-hand thumb zone begins 92 pixels before the right edge, here at 932.
    EXPECT_EQ(game.thumbZoneEdge(), 1024 - 92);
    EXPECT_TRUE(game.leftThumbController->cacheAsBitmap());
}

TEST(GameObject, ALevelStartStacksTheInterfaceAndAClearingRenewsTheContent) {
    GameHarness h;
    h.startFlatLevel();
    auto& game = h.game();
    EXPECT_FALSE(game.handMode());
    EXPECT_TRUE(game.frameLoopAttached());
    // The interface layer lies under the win, lose and final win screens.
    EXPECT_EQ(game.getChildAt(game.numChildren() - 4), game.uiSprite);
    EXPECT_EQ(game.getChildAt(game.numChildren() - 1), game.uiManager->finalWinScreen);
    // A higher index is drawn later, so the right strip lies over the left one.
    EXPECT_GT(game.uiSprite->getChildIndex(game.rightThumbController.get()),
              game.uiSprite->getChildIndex(game.leftThumbController.get()));
    ASSERT_NE(game.terrainSpriteBitmap, nullptr);
    EXPECT_EQ(game.terrainSpriteBitmap->bitmapData()->width(), 4000);
    EXPECT_NE(game.vlork(), nullptr);
    // Holding the old layer keeps its memory in use, so a new layer cannot get the same address
    // and the comparison below means something.
    auto oldContent = game.gameContentSprite;
    game.clearLevel();
    EXPECT_NE(game.gameContentSprite, oldContent);
    EXPECT_EQ(oldContent->parent(), nullptr);
    EXPECT_EQ(game.gameContentSprite->numChildren(), 3);
    EXPECT_EQ(game.vlork(), nullptr);
    EXPECT_TRUE(game.actors.empty());
    EXPECT_EQ(game.physics().world().GetBodyCount(), 1);  // the ground body of the joints
    // The touch listener on the stage must outlive the level, as it is not part of the renewed
    // content.
    EXPECT_TRUE(h.runtime.stage()->hasEventListener(platform::TouchEvent::TOUCH_BEGIN));
    // The zoom values ease back over the second after the clearing.
    EXPECT_FALSE(game.isZooming);
}

namespace {

// Counts how often the clean-up hook runs, which tells the two ways of calling destroy() apart.
class Recorder : public Actor {
public:
    using Actor::Actor;
    int cleanUps = 0;
    void cleanUpBeforeRemoving() override { ++cleanUps; }
};

// The place is in pixels and is turned into metres at 30 pixels each, so x = 90 puts the body at 3
// metres. The density gives the box its mass.
b2Body* box(double x, double y) {
    b2FixtureDef fd;
    fd.density = 1;
    return UtilFunc::createDynamicBox(x, y, 10, 10, fd);
}

}  // namespace

TEST(ActorBase, ANewActorTiesBodyCostumeAndContainerTogether) {
    GameHarness h;
    auto costume = std::make_shared<platform::Sprite>();
    b2Body* body = box(90, 60);
    // Turned before the actor exists, so the costume's angle shows that creating an actor already
    // copies the body's pose, without an update().
    body->SetTransform(body->GetPosition(), 0.5f);
    auto actor = Actor::create<Recorder>(h.game().mainSprite, body, costume, Actor::TYPE_BUILDING_BLOCK);
    EXPECT_DOUBLE_EQ(actor->hp(), 800);
    EXPECT_TRUE(actor->contactDamageEnabled());
    EXPECT_FALSE(actor->toBeRemovedOnUpdate);
    EXPECT_FALSE(actor->flag2);
    EXPECT_EQ(actor->contactCheckType(), 0);
    EXPECT_EQ(costume->parent(), h.game().mainSprite.get());
    EXPECT_DOUBLE_EQ(actor->costumeX(), 90);
    EXPECT_DOUBLE_EQ(actor->costumeY(), 60);
    // Bodies turn in radians and costumes in degrees: 0.5 radians is about 28.65 degrees.
    EXPECT_NEAR(costume->rotation(), 0.5 * 180 / 3.141592653589793, 1e-4);
    EXPECT_EQ(Actor::fromBody(body), actor.get());

    // A static body's costume stays where it was last placed.
    PhysVals::setBodyType(body, b2_staticBody);
    // If the costume followed, 10 metres would show as x = 300 after the update instead of the old
    // 90.
    body->SetTransform(b2Vec2(10, 10), 0);
    actor->update();
    EXPECT_DOUBLE_EQ(actor->costumeX(), 90);

    // With false, the body and the costume are let go but the clean-up hook is skipped.
    actor->destroy(false);
    EXPECT_EQ(actor->cleanUps, 0);
    EXPECT_EQ(costume->parent(), nullptr);
    EXPECT_EQ(actor->body(), nullptr);
    EXPECT_EQ(actor->costume(), nullptr);
    // Destroying twice is allowed: the second call, though it asks for the clean-up by default,
    // finds the actor already destroyed and does nothing.
    actor->destroy();
    EXPECT_EQ(actor->cleanUps, 0);
}

TEST(ActorBase, ActorsWithoutContainerOrCostumeAndWaterPieces) {
    GameHarness h;
    auto terrainArt = std::make_shared<platform::Sprite>();
    auto terrain = Actor::create<Actor>(nullptr, box(300, 120), terrainArt, Actor::TYPE_TERRAIN);
    EXPECT_EQ(terrainArt->parent(), nullptr);
    // Without a container the costume has no parent, yet it is placed at its body's position all
    // the same.
    EXPECT_DOUBLE_EQ(terrain->costumeX(), 300);

    // With neither container nor costume, update() and destroy() have just the body to deal with.
    auto sensor = Actor::create<Recorder>(nullptr, box(0, 0), nullptr, Actor::TYPE_GROUND_SENSOR);
    sensor->update();
    sensor->destroy();
    EXPECT_EQ(sensor->cleanUps, 1);

    auto waterClip = std::make_shared<platform::MovieClip>();
    waterClip->setTotalFrames(10);
    auto water = Actor::create<Actor>(h.game().mainSprite, box(0, 0), waterClip, Actor::TYPE_WATER);
    ASSERT_TRUE(waterClip->isPlaying());
    water->destroy();
    // The clip is still held here after the actor has let it go, so destroying the actor has to
    // stop it.
    EXPECT_FALSE(waterClip->isPlaying());
    terrain->destroy();
}

TEST(ActorBase, DestroyingInsideAStepBecomesARemovalFlag) {
    GameHarness h;
    // Box2D locks its world during a step and a body cannot be destroyed from a callback, so
    // destroy() has to put the removal off when it is called from here.
    struct Destroyer : b2ContactListener {
        ActorPtr victim;
        void BeginContact(b2Contact*) override { victim->destroy(); }
    } destroyer;
    b2FixtureDef fd;
    b2Body* ground = UtilFunc::createCompositeBoodyFromCoords({{{0, 0}, {600, 0}, {600, 30}, {0, 30}}}, {0, 300}, fd,
                                                            b2_staticBody);
    (void)ground;
    // Set before the first step, because the callback uses the pointer without testing it. The box
    // starts 50 pixels above the ground's top, a fall of at most 1.67 metres or about 18 steps, so
    // the limit of 60 is ample.
    destroyer.victim = Actor::create<Actor>(nullptr, box(100, 250), nullptr, Actor::TYPE_BUILDING_BLOCK);
    h.game().physics().setContactListener(&destroyer);
    for (int i = 0; i < 60 && !destroyer.victim->toBeRemovedOnUpdate; ++i) h.game().physics().step(1.0 / 30, 10, 10);
    // The local listener goes out of scope before the harness does, so the world must not keep a
    // pointer to it.
    h.game().physics().setContactListener(h.game().contactListener());
    EXPECT_TRUE(destroyer.victim->toBeRemovedOnUpdate);
    EXPECT_FALSE(destroyer.victim->isDestroyed());
    // Outside a step the same call takes effect at once.
    destroyer.victim->destroy();
    EXPECT_TRUE(destroyer.victim->isDestroyed());
}
