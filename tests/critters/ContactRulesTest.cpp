/*
 * Brings critters, blocks, water and the hero into contact and checks the damage, score, sounds,
 * splashes and body types that follow. Most tests place bodies so that a real physics step makes
 * the contact; where the size of the blow matters, touching finds a contact that has not been
 * solved and postSolve hands the game's listener a chosen impulse. Spy can be put between the
 * world and that listener to note speeds and count callbacks, and TearDown takes it out again.
 * Tests that loop over kinds or materials call start() for a new game before counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "critters/CritterFixture.h"
#include "game/ContactListener.h"
#include "game/GameReport.h"
#include "game/actor/terrain/TerrainFactory.h"
#include "game/actor/terrain/TerrainInfo.h"
#include "game/manager/SoundManager.h"
#include "game/ui/ScorePop.h"
#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/UtilFunc.h"

using namespace vlork;
using C = CritterInfo;
using I = ItemInfo;

namespace {

// Sits between the world and the game's listener: counts the callbacks and notes what the
// rules read at the moment they run.
class Spy : public b2ContactListener {
public:
    // Keeps a reference, so the game's listener has to live as long as the spy is in use.
    explicit Spy(b2ContactListener& real) : real_(real) {}
    void BeginContact(b2Contact* c) override {
        // Noted before the call is passed on, while the block still has the speed it arrives with.
        // The measure is |x| + |y|, not the length: (3, 4) gives 7. Blocks already latched by
        // flag2 are left out, so their last entry from before the latch stays.
        for (b2Body* b : {c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()})
            if (const Actor* a = Actor::fromBody(b); a && a->type() == Actor::TYPE_BUILDING_BLOCK && !a->flag2)
                speedAtBegin[a] = std::abs(b->GetLinearVelocity().x) + std::abs(b->GetLinearVelocity().y);
        real_.BeginContact(c);
    }
    void EndContact(b2Contact* c) override { real_.EndContact(c); }
    void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
        // Box2D calls PostSolve for a contact in each solved step, possibly several times, so one
        // blow can count more than once.
        ++postSolves[c];
        real_.PostSolve(c, impulse);
    }
    std::map<const b2Contact*, int> postSolves;
    std::map<const Actor*, double> speedAtBegin;

private:
    b2ContactListener& real_;
};

class ContactRulesTest : public CritterFixture {
protected:
    std::unique_ptr<Spy> spy;

    void TearDown() override {
        // The world holds a plain pointer to the listener, and the spy is destroyed with this
        // fixture. Putting the game's listener back first keeps the world from pointing at a dead
        // object.
        if (spy) game().physics().setContactListener(game().contactListener());
    }
    void watch() {
        // Wraps the listener of the current game, so a test that calls start() has to call watch()
        // after it.
        spy = std::make_unique<Spy>(*game().contactListener());
        game().physics().setContactListener(spy.get());
    }
    // Drops the critter of the kind onto the top of something at (x, top), so that the
    // part of it that carries it lands first.
    CritterPtr dropOnto(std::int32_t kind, double x, double top, double scale) {
        // The offsets grow with the critter: a beaver at scale 0.5 starts 11 px to the right, a
        // penguin 5 px to the left.
        const double dx = kind == C::PENGUIN ? -10 * scale : kind == C::BEAVER ? 22 * scale : 0;
        // The drop height follows the scale too: 82 px above the top at scale 1.2, 40 px at 0.5.
        return spawn(kind, x + dx, top - 60 * scale - 10, scale);
    }
    // A ram on the ground to the right of x, driving left into it with its head.
    CritterPtr ramAt(double x, double scale) {
        // For x = 1010 and scale 1.2 the ram starts at x = 1094, its middle 61 px above GROUND.
        // The torque goes in through the info, before the critter exists.
        return spawn(C::RAM, x + 70 * scale, GROUND - 50 * scale - 1, scale,
                     [](CritterInfo& i) { i.setTorqueForce(16000); });
    }
    // The body's position is its middle in metres; the top of the hero's box lies 30 px above it.
    double heroTop() { return double(h.hero().body()->GetPosition().y) * PhysVals::RATIO - 30; }
    // x and y place the piece, not its surface: the surface begins 68 px below y, at 418 for y =
    // 350 and at 448 for y = 380.
    std::shared_ptr<Actor> water(double x, double y) {
        ActorPtr w = game().terrainFactory->createTerrainPiece(game().mainSprite, x, y, TerrainInfo::WATER_1);
        game().addActor(w);
        return w;
    }
    // Makes the contacts of overlapping bodies without solving them, so that a test can hand
    // the listener an impulse of its choosing.
    b2Contact* touching(b2Body* a, b2Body* b) {
        // With a time step of 0 Box2D finds and updates contacts, so BeginContact runs, but it
        // solves nothing and PostSolve stays silent. The bodies must already overlap; otherwise
        // the result is null.
        game().physics().world().Step(0, 1, 1);
        for (b2ContactEdge* e = a->GetContactList(); e; e = e->next)
            if (e->other == b && e->contact->IsTouching()) return e->contact;
        return nullptr;
    }
    void postSolve(b2Contact* contact, float impulse) {
        // One contact point with a normal impulse; the braces set the rest to zero. The call goes
        // straight to the game's listener, past the world and past a spy.
        b2ContactImpulse i{};
        i.count = 1;
        i.normalImpulses[0] = impulse;
        game().contactListener()->PostSolve(contact, &i);
    }
};

}  // namespace

TEST_F(ContactRulesTest, TheDamageTablesOfEachKindAgainstEachMaterialAndTheHero) {
    struct Row {
        std::int32_t kind;
        double wood, ice, stone;  // the block's multiplier
        double heroHit;           // the hero's damage at scale 0.5, before clothing
        const char* sound;
        double volume;            // at scale 0.5
    };
    const Row rows[] = {
        {C::BEAR, 4, 4, 4, 300, "VlorkHardHit", 0.8},       {C::POLAR_BEAR, 1.5, 3, 1, 175, "VlorkHardHit", 0.32},
        {C::PENGUIN, 1, 2, 1, 80, "VlorkHit", 0.64},        {C::RAM, 2, 1, 4, 150, "VlorkHit", 0.4},
        {C::FISH, 2, 1, 1, 120, "VlorkHit", 0.8},           {C::BEAVER, 2, 1, 1, 100, "VlorkHit", 0.4},
    };
    // Blocks are struck at 1.2 and the hero at 0.5, so values that ignore the scale would show.
    const double s = 1.2;
    for (const Row& row : rows) {
        for (auto [material, multiplier] : {std::pair{I::MATERIAL_TYPE_WOOD, row.wood},
                                            std::pair{I::MATERIAL_TYPE_ICE, row.ice},
                                            std::pair{I::MATERIAL_TYPE_STONE, row.stone}}) {
            SCOPED_TRACE(testing::Message() << "kind " << row.kind << " on material " << material);
            start();
            std::shared_ptr<RecordingBlock> block;
            CritterPtr c;
            // The ram strikes sideways with its head, so it gets an upright wall, 20 px wide and
            // 120 px high, standing on the ground. The others fall on a flat slab whose top is at
            // 300 - 15 = 285.
            if (row.kind == C::RAM) {
                block = recordingBlock(1000, GROUND - 60, 10, 60, material);
                c = ramAt(1000 + 10, s);
            } else {
                block = recordingBlock(1000, 300, 70, 15, material);
                c = dropOnto(row.kind, 1000, 285, s);
            }
            ASSERT_GT(frameUntil([&] { return c->knockedOut(); }), 0);
            // A single hit, although the contact may last for several steps.
            ASSERT_EQ(block->hits.size(), 1u);
            // The amount is 300 x 1.2 = 360 for all kinds; the material enters through the
            // separate multiplier. The score is a quarter of the amount, 90, whatever the
            // material, and a fish earns none.
            EXPECT_DOUBLE_EQ(block->hits[0].amount, 300 * s);
            EXPECT_DOUBLE_EQ(block->hits[0].multiplier, multiplier);
            EXPECT_EQ(game().crittersDefeated(), 1);
            EXPECT_EQ(game().levelScore(), row.kind == C::FISH ? 0 : 90);
        }
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " on the hero");
        start();
        // The ram starts from the right side of the hero, 14 px from the middle; the others fall
        // on the top.
        CritterPtr c = row.kind == C::RAM ? ramAt(300 + 14, 0.5) : dropOnto(row.kind, 300, heroTop(), 0.5);
        ASSERT_GT(frameUntil([&] { return c->knockedOut(); }), 0);
        EXPECT_EQ(helper().lastDamageShown(), int(row.heroHit));
        EXPECT_DOUBLE_EQ(h.hero().hp(), 500 - row.heroHit) << "no clothing";
        EXPECT_EQ(game().crittersDefeated(), 0);
        EXPECT_EQ(game().levelScore(), row.kind == C::FISH ? 0 : 25) << "200 × 0.5 / 4";
        const auto sounds = played(row.sound);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_NEAR(sounds[0].volume, row.volume, 1e-12);
    }
}

TEST_F(ContactRulesTest, ARamTouchingABlockWithItsWheelsOrMainBoxNeitherDealsNorTakes) {
    // 16 px high, low enough for the ram to meet it below its head.
    auto kerb = recordingBlock(900, GROUND - 8, 12, 8, I::MATERIAL_TYPE_STONE);
    CritterPtr ram = ramAt(960, 1);
    h.frames(60);
    EXPECT_TRUE(kerb->hits.empty());
    EXPECT_FALSE(ram->knockedOut());
    EXPECT_LT(ram->costumeX(), 900) << "it has driven over the kerb";
    // Placed 120 px ahead of wherever the ram is by now and 160 px high, so that the head meets
    // it. The multiplier of 4 is the ram's against stone.
    auto wall = recordingBlock(ram->costumeX() - 120, GROUND - 80, 10, 80, I::MATERIAL_TYPE_STONE);
    ASSERT_GT(frameUntil([&] { return ram->knockedOut(); }), 0);
    ASSERT_EQ(wall->hits.size(), 1u);
    EXPECT_DOUBLE_EQ(wall->hits[0].multiplier, 4);
}

TEST_F(ContactRulesTest, FishAndBeaversAreKnockedOutByAnyBlowAboveAnImpulseOfOne) {
    // Terrain, a body that carries nothing (the hero's wheel) and the impulse boundary.
    for (std::int32_t kind : {C::FISH, C::BEAVER}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        start();
        CritterPtr onWheel = spawn(kind, 300 + (kind == C::BEAVER ? 22 : 0), GROUND - 16);
        // The critter is spawned overlapping the wheel, so the contact exists without a fall.
        b2Contact* wheel = touching(onWheel->body(), h.hero().wheel());
        ASSERT_NE(wheel, nullptr);
        postSolve(wheel, 5);
        EXPECT_TRUE(onWheel->knockedOut());
        EXPECT_DOUBLE_EQ(h.hero().hp(), 500) << "the wheel is not the hero";

        b2FixtureDef fd;
        b2Body* rock = UtilFunc::createCompositeBoodyFromCoords({{{-40, -10}, {40, -10}, {40, 10}, {-40, 10}}},
                                                               {1500, 300}, fd, b2_staticBody);
        game().addActor(Actor::create<Actor>(nullptr, rock, nullptr, Actor::TYPE_TERRAIN));
        // The rock's top is at y = 290 and the critter's middle at 285, so they overlap from the
        // start.
        CritterPtr c = spawn(kind, 1500 + (kind == C::BEAVER ? 22 : 0), 300 - 15);
        b2Contact* contact = touching(c->body(), rock);
        ASSERT_NE(contact, nullptr);
        // The limit itself has to be tried first, while the critter is still unhurt; the blow of 9
        // then knocks it out.
        postSolve(contact, 1);
        EXPECT_FALSE(c->knockedOut()) << "exactly 1 is not enough";
        postSolve(contact, 9);
        EXPECT_TRUE(c->knockedOut());
        EXPECT_EQ(lastScorePop(), 2) << "9 / 4, cut";
    }
    // Any other kind touching the wheel alone does nothing.
    start();
    CritterPtr bear = spawn(C::BEAR, 300, GROUND - 40);
    b2Contact* wheel = touching(bear->body(), h.hero().wheel());
    ASSERT_NE(wheel, nullptr);
    // Far above the limit that fells a fish or a beaver, so the kind makes the difference here,
    // not the strength.
    postSolve(wheel, 50);
    EXPECT_FALSE(bear->knockedOut());
}

TEST_F(ContactRulesTest, AFastBeaverOrFishThrownAtTerrainIsKnockedOutAndCountedOnce) {
    for (std::int32_t kind : {C::BEAVER, C::FISH}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        start();
        watch();
        const int score = game().score();
        // 60 m/s downward from 200 px up, so the blow comes from speed rather than from a long
        // fall.
        CritterPtr c = spawn(kind, 1500, GROUND - 200, 1, [](CritterInfo& i) { i.setVelocity(b2Vec2(5, 60)); });
        const int frames = frameUntil([&] { return c->knockedOut(); }, 40);
        ASSERT_GT(frames, 0);
        // Read at the knock-out, before the further frames, in which a second pop could take its
        // place.
        const int popValue = lastScorePop();
        EXPECT_GT(popValue, 0);
        h.frames(10);
        int calls = 0;
        // Adds up the solver's reports over all contacts. More than one report with a single pop
        // shows that the repeats earn nothing.
        for (const auto& [contact, n] : spy->postSolves) calls += n;
        EXPECT_GT(calls, 1) << "the solver reported the blow more than once";
        EXPECT_EQ(scorePopCount(), 1);
        EXPECT_EQ(game().score() - score, kind == C::FISH ? 0 : popValue) << "a beaver earns impulse / 4 from terrain";
        EXPECT_EQ(game().crittersDefeated(), 0) << "only blocks count";
    }
}

TEST_F(ContactRulesTest, ACritterThatTouchesWaterSplashesAndIsRemovedUnlessItIsAFish) {
    auto pond = water(900, 350);  // its surface spans x 984 to 1379 at y 418
    double x = 1020;
    for (std::int32_t kind : {C::BEAR, C::POLAR_BEAR, C::PENGUIN, C::RAM, C::BEAVER, C::FISH}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        clearSounds();
        // The last effect so far, so that the splash found later can be told from one left by the
        // critter before.
        const auto before = game().effects.empty() ? nullptr : game().effects.back();
        CritterPtr c = spawn(kind, x, 330, 1.3, [](CritterInfo& i) { i.setMirroredCostume(true); });
        // Moves on by 60 px, so the six kinds enter between x = 1020 and x = 1320, all within the
        // surface.
        x += 60;
        ASSERT_GT(frameUntil([&] { return !played("WaterSplash").empty(); }, 80), 0);
        // A critter that is removed leaves without a knock-out, which the last check of this loop
        // confirms.
        EXPECT_EQ(inScene(c), kind == C::FISH);
        EXPECT_EQ(played("WaterSplash")[0].volume, SoundManager::SFX_VOLUME);
        ASSERT_FALSE(game().effects.empty());
        const auto splash = game().effects.back();
        ASSERT_NE(splash, before);
        EXPECT_NEAR(splash->y(), pond->costumeY() - 10, 1e-9);
        EXPECT_DOUBLE_EQ(splash->scaleY(), 1.3);
        EXPECT_DOUBLE_EQ(splash->scaleX(), -1.3) << "a mirrored critter's splash is mirrored";
        EXPECT_FALSE(c->knockedOut());
    }
}


TEST_F(ContactRulesTest, TheHeroTouchingWaterFreezesAndLosesAndEachNewTouchSplashesAgain) {
    auto pond = water(100, 380);  // its surface, y 448 to 474, crosses the hero's box
    // The surface already crosses the hero's box, so one frame is enough for the contact and what
    // follows from it.
    h.frame();
    EXPECT_TRUE(h.hero().knockedOut());
    EXPECT_EQ(GameReport::report(game())["hero"]["state"], "frozen");
    EXPECT_DOUBLE_EQ(h.hero().hp(), 0);
    // The whole 500 hit points go at once, and the number shown is negative, unlike that of a
    // critter's blow.
    EXPECT_EQ(helper().lastDamageShown(), -500);
    EXPECT_EQ(h.hero().body()->GetType(), b2_staticBody) << "made static right after the step";
    EXPECT_TRUE(game().levelEnded());
    EXPECT_FALSE(game().levelWon());
    EXPECT_EQ(played("WaterSplash").size(), 1u);
    ASSERT_FALSE(game().effects.empty());
    const auto& splash = game().effects.back();
    EXPECT_DOUBLE_EQ(splash->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(splash->scaleY(), 1.8);
    EXPECT_NEAR(splash->y(), h.hero().costumeY() - 100, 1e-9);
}

TEST_F(ContactRulesTest, ACritterTouchingAFrozenBlockSetsEveryPlacedBlockMovingAndMakesThatOneFast) {
    auto a = recordingBlock(800, 300, 60, 10, I::MATERIAL_TYPE_WOOD);
    auto b = recordingBlock(1200, 300, 60, 10, I::MATERIAL_TYPE_ICE);
    auto c = recordingBlock(1600, 300, 60, 10, I::MATERIAL_TYPE_STONE);
    // Entered as placed blocks, which is how the third one can be woken without being touched.
    for (auto& block : {a, b, c}) game().itemActors.push_back(block);
    // Two critters strike two frozen blocks in the same step: each starts 1 px into its block.
    spawn(C::POLAR_BEAR, 800, 300 - 10 - 45 + 1);
    // The two kinds reach 45 and 48 px below their middles, and the slabs' tops are at y = 290, so
    // both critters begin 1 px deep.
    spawn(C::BEAR, 1200, 300 - 10 - 48 + 1);
    // Box2D does not allow a body's type to change during a step, so the types are read when the
    // frame is over.
    h.frame();
    for (auto& block : {a, b, c}) EXPECT_EQ(block->body()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(a->body()->IsBullet());
    EXPECT_TRUE(b->body()->IsBullet());
    EXPECT_FALSE(c->body()->IsBullet()) << "woken, but touched by nothing";
}

TEST_F(ContactRulesTest, AKnockedOutCritterStillWakesFrozenBlocksButDealsAndTakesNothing) {
    auto block = recordingBlock(1000, 300, 60, 10, I::MATERIAL_TYPE_WOOD);
    game().itemActors.push_back(block);
    CritterPtr bear = spawn(C::BEAR, 1000, 300 - 10 - 60);
    // Knocked out before it lands, so the contact below is that of a critter already beaten. The
    // count is taken after this, to leave out whatever the damage itself does.
    bear->applyDamage(1);
    const int defeated = game().crittersDefeated();
    ASSERT_GT(frameUntil([&] { return block->body()->GetType() == b2_dynamicBody; }, 40), 0);
    EXPECT_TRUE(block->body()->IsBullet());
    // Gives the woken block and the critter time to press on each other before the missing damage
    // is checked.
    h.frames(3);
    EXPECT_TRUE(block->hits.empty());
    EXPECT_EQ(game().crittersDefeated(), defeated);
}

TEST_F(ContactRulesTest, TheHeroWakesOnlyTheFrozenBlockItTouches) {
    // Its bottom reaches 3 px into the top of the hero's box.
    auto touched = recordingBlock(300, 425, 40, 10, I::MATERIAL_TYPE_STONE);
    auto other = recordingBlock(900, 425, 40, 10, I::MATERIAL_TYPE_STONE);
    for (auto& block : {touched, other}) game().itemActors.push_back(block);
    // The second block is also in itemActors but 600 px away. A critter's touch would have woken
    // it too; the hero's does not.
    h.frame();
    EXPECT_EQ(touched->body()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(touched->body()->IsBullet());
    EXPECT_EQ(other->body()->GetType(), b2_staticBody);
}

TEST_F(ContactRulesTest, ABlockSoundsItsMaterialOnImpactByItsSpeedAndIsThenLatched) {
    watch();
    // Onto terrain: its own sound at SFX × speed / 10 (speed capped at 10).
    auto wood = recordingBlock(800, GROUND - 200, 20, 20, I::MATERIAL_TYPE_WOOD, b2_dynamicBody);
    // flag2 is the latch: set once the block has sounded, so waiting for it means waiting for the
    // impact.
    ASSERT_GT(frameUntil([&] { return wood->flag2; }, 60), 0);
    const auto woodHits = played("WoodHitShort");
    ASSERT_EQ(woodHits.size(), 1u);
    // A speed of 6 gives 0.8 x 6 / 10 = 0.48; from 10 upward the volume stays at 0.8.
    EXPECT_NEAR(woodHits[0].volume, 0.8 * std::min(spy->speedAtBegin[wood.get()], 10.0) / 10, 1e-6);

    // Block on block: the other's sound, then its own, both at SFX × speed / 14, once per
    // contact and from its first block's side.
    auto ice = recordingBlock(1200, GROUND - 20, 40, 20, I::MATERIAL_TYPE_ICE, b2_dynamicBody);
    h.frame();
    EXPECT_TRUE(ice->flag2) << "resting on terrain, it latched itself with a silent sound";
    // Released by hand so that the ice can sound again when the stone lands on it. The log is
    // cleared as well, to leave just the sounds of that contact.
    ice->flag2 = false;
    clearSounds();
    auto stone = recordingBlock(1200, GROUND - 200, 20, 20, I::MATERIAL_TYPE_STONE, b2_dynamicBody);
    auto hits = [&] {
        std::vector<platform::SoundMixer::PlayRecord> out;
        // Gathers the impact sounds by the "Hit" in their names, in the order they were played,
        // which the checks below depend on.
        for (const auto& r : h.runtime.sound().log())
            if (r.name.find("Hit") != std::string::npos) out.push_back(r);
        return out;
    };
    ASSERT_GT(frameUntil([&] { return !hits().empty(); }, 60), 0);
    const auto pair = hits();
    ASSERT_EQ(pair.size(), 2u);
    // Which block the contact names first is up to Box2D, so the test reads it from the latch and
    // expects the sounds accordingly. Exactly one of the two may be latched.
    const bool iceFirst = ice->flag2;  // the block that sounded is the latched one
    EXPECT_NE(ice->flag2, stone->flag2);
    const Actor* self = iceFirst ? static_cast<Actor*>(ice.get()) : stone.get();
    // rfind with position 0 tests whether the name begins with the text, so numbered variants of a
    // sound match too.
    EXPECT_EQ(pair[0].name.rfind(iceFirst ? "StoneHit" : "IceHit4", 0), 0u) << "the other block's sound first";
    EXPECT_EQ(pair[1].name.rfind(iceFirst ? "IceHit4" : "StoneHit", 0), 0u);
    // Both sounds use the speed of the latched block alone, which is why self is picked above. At
    // a speed of 10 or more each has a volume of 0.8 x 10 / 14, about 0.57.
    for (const auto& r : pair) EXPECT_NEAR(r.volume, 0.8 * std::min(spy->speedAtBegin[self], 10.0) / 14, 1e-6);

    // A latched block stays silent.
    clearSounds();
    stone->flag2 = true;
    wood->flag2 = true;
    auto onto = recordingBlock(800, GROUND - 300, 20, 20, I::MATERIAL_TYPE_STONE, b2_dynamicBody);
    // Latched in the air, before it can touch anything, so neither partner of the coming impact is
    // free to sound.
    onto->flag2 = true;
    h.frames(40);
    EXPECT_TRUE(played("WoodHitShort").empty());
    EXPECT_TRUE(played("StoneHit").empty());
}
