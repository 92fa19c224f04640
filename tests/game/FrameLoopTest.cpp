/*
 * Runs the game's frame loop with chosen gaps between frames and checks how many physics steps
 * follow. A falling body acts as the step counter, while accumulator() shows the lag in
 * milliseconds that is carried from frame to frame. Further tests fill the actor and effect lists
 * with probes and short animations, then follow the order of updates and removals. The last two
 * start a real level to check its frame count and its ending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/costume/ReadyVectorAnimation.h"
#include "game/util/PhysVals.h"

using namespace vlork;

namespace {

// Counts the world's steps in a frame by a free-falling body: each step adds g/30 to its speed.
class StepCounter {
public:
    // PhysVals creates the body in the current game's world, so a harness must exist before a
    // counter is built.
    StepCounter() {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Far from where the tests put anything, so that the body falls freely; a contact would
        // spoil the count taken from its speed.
        def.position.Set(-1000, -1000);
        body_ = PhysVals::createBody(def);
        b2CircleShape c;
        c.m_radius = 0.5f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.density = 1;
        body_->CreateFixture(&fd);
    }
    // Call this before each counted frame: the speed then comes from that frame's steps alone. The
    // body is woken because Box2D applies no gravity to a sleeping body, and setting a zero
    // velocity does not wake it.
    void arm() {
        body_->SetTransform(b2Vec2(-1000, -1000), 0);
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAwake(true);
    }
    // Two steps give a speed of about 0.667, and 0.667 / 0.333 rounds to 2. Rounding takes up the
    // float error of the single steps.
    int steps() const { return int(std::lround(body_->GetLinearVelocity().y / (10.0 / 30.0))); }

private:
    b2Body* body_;
};

class FrameLoopTest : public ::testing::Test {
protected:
    // Keep the harness above the counter: it has to be constructed first, because the counter
    // needs its world.
    GameHarness h;
    StepCounter counter;
    // No level is started, so the loop is attached by hand and runs without a hero.
    void SetUp() override { h.game().attachFrameLoop(); }
    int frameSteps(int gap) {
        counter.arm();
        h.frame(gap);
        return counter.steps();
    }
};

}  // namespace

TEST_F(FrameLoopTest, FramesTwentyFiveMillisecondsApartStepOnceEach) {
    // A frame adds its gap less 25 ms to the lag, so a gap of exactly 25 adds nothing.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(frameSteps(25), 1);
    EXPECT_EQ(h.game().accumulator(), 0);
}

TEST_F(FrameLoopTest, FramesFiftyMillisecondsApartStepTwiceOnceTheLagExceeds25) {
    // The first gap brings the lag to 50 - 25 = 25, which does not exceed 25, so no extra step
    // follows. The next frame raises it to 50, and the extra step takes 25 off again.
    EXPECT_EQ(frameSteps(50), 1);
    EXPECT_EQ(h.game().accumulator(), 25);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(frameSteps(50), 2);
        EXPECT_EQ(h.game().accumulator(), 25);
    }
    EXPECT_EQ(frameSteps(500), 2) << "never a third step";
}

TEST_F(FrameLoopTest, AOneSecondGapGives38ExtraSteps) {
    // The lag starts at 1000 - 25 = 975. Each frame works off 25 of it with one extra step until
    // 25 is left: (975 - 25) / 25 = 38, the first frame's extra step included.
    int extra = frameSteps(1000) - 1;
    for (int i = 0; i < 60; ++i) extra += frameSteps(25) - 1;
    EXPECT_EQ(extra, 38);
    EXPECT_EQ(h.game().accumulator(), 25);
}

TEST_F(FrameLoopTest, ShortFramesLowerTheLagWithoutLimit) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frameSteps(10), 1);
    // Each 10 ms frame still makes its one step and lowers the lag by 15, hence 10 * -15 = -150.
    EXPECT_EQ(h.game().accumulator(), -150);
    int firstDouble = 0;
    for (int i = 1; i <= 10 && !firstDouble; ++i)
        if (frameSteps(50) == 2) firstDouble = i;
    EXPECT_EQ(firstDouble, 8);  // -125, -100, ..., 25, then 50 > 25
}

TEST_F(FrameLoopTest, APauseRenewsTheClockSoNoBurstFollows) {
    h.game().pauseGame();
    // A paused frame makes no step, however long it is. Had these three seconds counted as lag,
    // extra steps would follow the unpausing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frameSteps(1000), 0);
    h.game().unpauseGame();
    EXPECT_EQ(frameSteps(25), 1);
    EXPECT_EQ(h.game().accumulator(), 0);
}

namespace {

// Shared by the probes: an update writes the probe's name, and a clean-up writes the name after a
// "~".
std::vector<std::string> g_log;

// An actor that leaves a trace of each update and can run a function in the middle of a pass, for
// instance to change the list being walked.
class Probe : public CheckPoint {
public:
    // Of no kind it has neither body nor art; a trigger probe has its sensor.
    Probe(VlorkMain& game, std::string name, std::function<void()> onUpdate = {}, int kind = 0)
        : CheckPoint(game, 0, 0, kind), name_(std::move(name)), onUpdate_(std::move(onUpdate)) {}
    void updateMore() override {
        g_log.push_back(name_);
        if (onUpdate_) onUpdate_();
    }
    void cleanUpBeforeRemoving() override { g_log.push_back("~" + name_); }

private:
    std::string name_;
    std::function<void()> onUpdate_;
};

// Has to point to the running test's game before probe() is called, which dereferences it.
VlorkMain* g_game = nullptr;

ActorPtr probe(std::string name, std::function<void()> onUpdate = {}, int kind = 0) {
    return Actor::create<Probe>(*g_game, std::move(name), std::move(onUpdate), kind);
}

}  // namespace

TEST_F(FrameLoopTest, PassesRunInOrderAndRemoveAnActorRightAfterItsOwnUpdate) {
    g_log.clear();
    auto& game = h.game();
    g_game = &game;
    ActorPtr late = probe("late");
    game.actors = {probe("a1", [&] { game.addActor(late); }), probe("a2"), probe("a3")};
    // Flagged before the frame, a2 still gets this one update and is then removed before a3 has
    // its turn.
    game.actors[1]->toBeRemovedOnUpdate = true;
    auto cp = std::static_pointer_cast<CheckPoint>(probe("c1", {}, CheckPoint::TYPE_TRIGGER));
    // A trigger that is not used up asks for its function on every frame after a touch.
    cp->setConsumedOnContact(false);
    cp->onContactBegin();
    cp->setTriggerFunction([] { g_log.push_back("trigger"); });
    game.checkPointActors->push_back(cp);
    game.enemyActors = {probe("e1")};
    game.itemActors = {probe("i1")};
    h.frame();
    // The actor added by a1 does not appear here, though it is in the list afterwards: an addition
    // made during a pass gets its first update in the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1", "a2", "~a2", "a3", "c1", "trigger", "e1", "i1"}));
    ASSERT_EQ(game.actors.size(), 3u);
    EXPECT_EQ(game.actors[2], late);
    g_log.clear();
    // a1 would add the same actor again on its next update, so a probe without a function takes
    // its place.
    game.actors[0] = probe("b1");  // no more additions
    h.frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b1", "a3", "late", "c1", "trigger", "e1", "i1"}));
    EXPECT_TRUE(game.checkPointExists(cp.get()));
    cp->toBeRemovedOnUpdate = true;
    h.frame();
    // The local pointer keeps the checkpoint alive after it has left the list, so it can still be
    // asked whether it was destroyed.
    EXPECT_FALSE(game.checkPointExists(cp.get()));
    EXPECT_TRUE(cp->isDestroyed());
}

TEST_F(FrameLoopTest, FinishedEffectsLeaveTheirListAndTheMainLayer) {
    auto& game = h.game();
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setTotalFrames(3);
    game.effects.push_back(clip);
    game.mainSprite->addChild(clip);
    auto frames = std::make_shared<FrameList>();
    for (int i = 0; i < 3; ++i) frames->push_back(std::make_shared<platform::BitmapData>(4, 4, true, 0));
    auto poof = std::make_shared<ReadyVectorAnimation>(frames, platform::Rectangle{0, 0, 4, 4}, false);
    game.effects2.push_back(poof);
    game.mainSprite->addChild(poof);
    h.frame();
    // Of the animation's frames 0 to 2, the first game frame reaches 1 and the second reaches 2,
    // where isAtEnd() holds and the effect is dropped.
    EXPECT_EQ(game.effects2.size(), 1u);
    h.frame();
    EXPECT_TRUE(game.effects2.empty());
    EXPECT_EQ(poof->parent(), nullptr);
    h.frames(3);
    EXPECT_TRUE(game.effects.empty());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST(FrameLoopLevel, LevelFrameTimeCountsFromZeroThenFromMinusOneAfterAClearing) {
    GameHarness h;
    h.startFlatLevel();
    h.frames(5);
    EXPECT_EQ(h.game().levelFrameTime(), 5);
    h.game().clearLevel();
    EXPECT_FALSE(h.game().frameLoopAttached());
    h.startFlatLevel();
    h.frames(5);
    // Clearing leaves the count at -1 where a new game has 0, so the same five frames now end at
    // 4.
    EXPECT_EQ(h.game().levelFrameTime(), 4);
    h.game().pauseGame();
    h.frames(5);
    EXPECT_EQ(h.game().levelFrameTime(), 4);
}

TEST(FrameLoopLevel, EndLevelIsHonouredOnce) {
    GameHarness h;
    h.startFlatLevel();
    h.frame();
    h.game().endLevel(true);
    EXPECT_TRUE(h.game().levelEnded());
    EXPECT_TRUE(h.game().vlorkLocked);
    h.frame();
    // The hero's box is looked at after one more frame has run since the win.
    EXPECT_EQ(h.hero().body()->GetType(), b2_staticBody);
    h.game().endLevel(false);  // a knock-out after the win changes nothing
    // Twice, because the first loss of all hit points would merely stun the hero and the second
    // would knock it out.
    h.hero().applyDamage(1000);
    h.hero().applyDamage(1000);
    h.frame();
    EXPECT_TRUE(h.game().levelEnded());
    h.game().clearLevel();
    EXPECT_FALSE(h.game().levelEnded());
}
