/*
 * Checks the sound mixer from two sides. SoundMixerTest drives it through a Runtime on a virtual
 * clock, where each frame's update moves channel positions and delivers SOUND_COMPLETE, so timing
 * is exact and no audio device is involved. SoundMixingTest uses a bare mixer and calls mix()
 * directly, comparing 16-bit output sample by sample. The two kinds of progress are separate:
 * positions advance there without mixing, and mix() reads on through the samples without an
 * update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/Timer.h"

using namespace platform;

namespace {

// Leaves the channel count at the buffer's default, which the tests rely on being one.
PcmBuffer monoOf(std::vector<std::int16_t> samples) {
    PcmBuffer b;
    b.samples = std::move(samples);
    return b;
}

// One second of a constant level, so any position is easy to tell.
PcmBuffer oneSecond() { return monoOf(std::vector<std::int16_t>(PcmBuffer::SAMPLE_RATE, 1000)); }

// The members depend on their order: the runtime is built on the clock, and the mixer is a
// reference into the runtime. The constructor body runs after all three exist, so it can register
// the sounds.
class SoundMixerTest : public ::testing::Test {
protected:
    SoundMixerTest() {
        mixer.registerSound("Beep", oneSecond);
        mixer.registerSound("Empty", [] { return PcmBuffer{}; });
    }

    // The clock moves first, so a frame already sees its new time. A frame is 25 ms, which makes
    // frames(4) advance every playing channel by 100 ms.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(Runtime::FRAME_MS);
            runtime.runFrame();
        }
    }

    // The listener keeps a reference to the counter, so the counter has to live for as long as the
    // channel may still complete.
    static void countCompletions(const SoundChannelPtr& c, int& counter) {
        c->addEventListener(Event::SOUND_COMPLETE, [&counter](Event&) { ++counter; });
    }

    VirtualClock clock;
    Runtime runtime{clock};
    SoundMixer& mixer = runtime.sound();
};

TEST_F(SoundMixerTest, PositionsAdvanceWithTheClockFromTheirStartOffset) {
    auto a = mixer.play("Beep", 0, 1);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->position(), 0);
    frames(4);
    EXPECT_DOUBLE_EQ(a->position(), 100);

    // Started 100 ms after the first channel and at its own offset. Two more frames add 50 to
    // both, giving 150 and 450, so neither the offset nor the start time leaks from one to the
    // other.
    auto b = mixer.play("Beep", 400, 1);
    EXPECT_DOUBLE_EQ(b->position(), 400);
    frames(2);
    EXPECT_DOUBLE_EQ(a->position(), 150);
    EXPECT_DOUBLE_EQ(b->position(), 450);
    EXPECT_EQ(mixer.activeChannels(), 2u);
    EXPECT_TRUE(a->playing());
}

TEST_F(SoundMixerTest, ASoundStartedByATimerStartsAtThatFramesTime) {
    // Timers run before the mixer's update in a frame; the start must not lag a frame.
    auto timer = std::make_shared<Timer>(50, 1);
    SoundChannelPtr c;
    timer->addEventListener(TimerEvent::TIMER, [&](Event&) { c = mixer.play("Beep", 0, 1); });
    timer->start();
    // The timer fires in the second frame, at 50 ms. The mixer's update in that same frame must
    // add nothing to the new channel, hence position 0 now and 25 one frame later.
    frames(2);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->position(), 0);
    ASSERT_EQ(mixer.log().size(), 1u);
    EXPECT_EQ(mixer.log()[0].atMs, 50);
    frames(1);
    EXPECT_DOUBLE_EQ(c->position(), 25);
}

TEST_F(SoundMixerTest, CompletionIsDeliveredOnceInTheFrameTheSoundReachesItsEnd) {
    auto c = mixer.play("Beep", 500, 1);
    int completed = 0;
    countCompletions(c, completed);
    frames(19);  // 475 ms played, 25 to go
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(c->playing());
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(c->playing());
    // The position rests at the sound's length after the end and does not follow the clock through
    // the ten further frames.
    EXPECT_DOUBLE_EQ(c->position(), 1000);
    EXPECT_EQ(mixer.activeChannels(), 0u);
    frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(c->position(), 1000);
}

TEST_F(SoundMixerTest, AStoppedChannelNeverCompletesAndKeepsItsPosition) {
    auto c = mixer.play("Beep", 0, 1);
    int completed = 0;
    countCompletions(c, completed);
    frames(12);
    c->stop();
    EXPECT_FALSE(c->playing());
    EXPECT_EQ(mixer.activeChannels(), 0u);
    frames(100);
    EXPECT_EQ(completed, 0);
    // Twelve frames of 25 ms. The hundred frames after the stop would have carried it past its
    // end, yet they neither move it nor complete it.
    EXPECT_DOUBLE_EQ(c->position(), 300);
    c->stop();  // twice is harmless
}

TEST_F(SoundMixerTest, StartingAtOrPastTheEndCompletesAtTheNextUpdate) {
    int completed = 0;
    // An offset equal to the length, one beyond it, and a buffer with no samples. In each case
    // play() still returns a channel and does not complete it on the spot, which leaves the caller
    // time to add a listener.
    for (auto c : {mixer.play("Beep", 1000, 1), mixer.play("Beep", 5000, 1), mixer.play("Empty", 0, 1)}) {
        ASSERT_TRUE(c);
        countCompletions(c, completed);
    }
    EXPECT_EQ(completed, 0);
    runtime.runFrame();  // same clock time: the update alone delivers them
    EXPECT_EQ(completed, 3);
}

// Both channels reach 1000 ms in the fourth frame, so the update has two completions to deliver
// when the first handler changes the set of channels. A stop must cancel a completion that is due
// but not yet delivered, and a sound started from the handler must not be moved by the update
// already under way.
TEST_F(SoundMixerTest, CompletionHandlersCanLoopAndStopOtherChannels) {
    auto first = mixer.play("Beep", 900, 1);
    auto second = mixer.play("Beep", 900, 1);
    int secondCompleted = 0;
    countCompletions(second, secondCompleted);
    SoundChannelPtr loop;
    first->addEventListener(Event::SOUND_COMPLETE, [&](Event& e) {
        second->stop();
        // The volume comes from the event's target because the test lets go of its own pointer to
        // the first channel before the sound ends.
        loop = mixer.play("Beep", 0, static_cast<SoundChannel*>(e.target())->volume());
    });
    first.reset();  // the mixer keeps a playing channel alive on its own
    frames(4);
    EXPECT_EQ(secondCompleted, 0);  // both were due; the first one's handler stopped it
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->playing());
    EXPECT_DOUBLE_EQ(loop->position(), 0);
    EXPECT_EQ(mixer.activeChannels(), 1u);
}

TEST_F(SoundMixerTest, ALoopWrapsItsPositionAndReportsEachEndWithoutLeaving) {
    auto c = mixer.play("Beep", 900, 0.5, true);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->looping());
    int completed = 0;
    countCompletions(c, completed);
    frames(3);  // 975 ms
    EXPECT_EQ(completed, 0);
    frames(1);  // 1000 ms: the end of the first pass, and the second begins at once
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(c->position(), 0);
    frames(5);
    EXPECT_DOUBLE_EQ(c->position(), 125);
    EXPECT_TRUE(c->playing());
    EXPECT_EQ(mixer.activeChannels(), 1u);
    // 40 frames are 1000 ms: from 125 to 1125, which wraps to 125 after one end.
    frames(40);  // 1125 ms later: one more end
    EXPECT_EQ(completed, 2);
    EXPECT_DOUBLE_EQ(c->position(), 125);

    // A stall of several passes reports each of them.
    clock.advance(3000);
    runtime.runFrame();
    EXPECT_EQ(completed, 5);
    EXPECT_DOUBLE_EQ(c->position(), 125);

    c->stop();
    EXPECT_DOUBLE_EQ(c->position(), 125);
    frames(80);
    EXPECT_EQ(completed, 5);
    EXPECT_EQ(mixer.activeChannels(), 0u);
}

// A start offset past the end is not wrapped into the sound: 5000 ms counts as one finished pass,
// not five. An empty buffer cannot loop at all, since a pass of no length would never use up any
// time, so looping() is false even though a loop was asked for.
TEST_F(SoundMixerTest, ALoopStartedPastItsEndOrWithoutSamples) {
    auto past = mixer.play("Beep", 5000, 1, true);
    auto empty = mixer.play("Empty", 0, 1, true);
    int pastEnds = 0, emptyEnds = 0;
    countCompletions(past, pastEnds);
    countCompletions(empty, emptyEnds);
    EXPECT_FALSE(empty->looping()) << "nothing to loop: it ends like any sound";
    // The clock stands still here, so the end is reported without any time passing and the next
    // pass starts at 0. Four frames later the position is 100.
    runtime.runFrame();
    EXPECT_EQ(pastEnds, 1) << "one pass ends where it starts, then it plays from 0";
    EXPECT_EQ(emptyEnds, 1);
    EXPECT_TRUE(past->playing());
    EXPECT_FALSE(empty->playing());
    frames(4);
    EXPECT_DOUBLE_EQ(past->position(), 100);
    EXPECT_EQ(pastEnds, 1);
}

TEST_F(SoundMixerTest, ALoopsEndHandlerCanStopItBeforeItsNextEnd) {
    auto c = mixer.play("Beep", 0, 1, true);
    int completed = 0;
    c->addEventListener(Event::SOUND_COMPLETE, [&](Event&) {
        ++completed;
        c->stop();
    });
    // Passes end at 1000 and 2000 ms. The first handler call stops the loop, so the second end
    // goes unreported, yet the position is where the whole step led: 2500 - 2000 = 500.
    clock.advance(2500);
    runtime.runFrame();  // two ends are due; the first one's handler stops it
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(c->playing());
    EXPECT_DOUBLE_EQ(c->position(), 500);
}

// The log takes the number of the frame last run, so a sound played before the first frame carries
// 0 and one played after three frames carries 3.
TEST_F(SoundMixerTest, EachPlayIsLoggedWithTheFrameItStartedIn) {
    mixer.play("Beep", 0, 1);  // before the first frame
    frames(3);
    mixer.play("Beep", 0, 1);
    ASSERT_EQ(mixer.log().size(), 2u);
    EXPECT_EQ(mixer.log()[0].frame, 0u);
    EXPECT_EQ(mixer.log()[1].frame, 3u);
    SoundMixer own;
    own.registerSound("Beep", oneSecond);
    own.play("Beep", 0, 1);
    EXPECT_EQ(own.log()[0].frame, 0u) << "a mixer of no runtime has no frames";
}

TEST_F(SoundMixerTest, EachChannelKeepsItsOwnVolumeAndTheLogRecordsThemUncapped) {
    auto a = mixer.play("Beep", 0, 0.8);
    auto b = mixer.play("Beep", 250, 1.3);
    // Changes the channel only. The log entry below still holds 0.8, the volume given to play().
    a->setVolume(0.1);
    EXPECT_DOUBLE_EQ(a->volume(), 0.1);
    EXPECT_DOUBLE_EQ(b->volume(), 1.3);

    double v = 0;
    // Tweens reach the channel by property name. "volume" is the one accepted here; an unknown
    // name is answered with false and leaves no error behind.
    EXPECT_TRUE(b->tweenSet("volume", 0.5));
    EXPECT_TRUE(b->tweenGet("volume", v));
    EXPECT_DOUBLE_EQ(v, 0.5);
    EXPECT_DOUBLE_EQ(a->volume(), 0.1);
    EXPECT_FALSE(b->tweenGet("pan", v));
    EXPECT_FALSE(b->tweenSet("pan", 1));

    ASSERT_EQ(mixer.log().size(), 2u);
    EXPECT_EQ(mixer.log()[0].name, "Beep");
    EXPECT_DOUBLE_EQ(mixer.log()[0].volume, 0.8);
    EXPECT_DOUBLE_EQ(mixer.log()[1].startMs, 250);
    EXPECT_DOUBLE_EQ(mixer.log()[1].volume, 1.3);
    mixer.clearLog();
    EXPECT_TRUE(mixer.log().empty());
}

TEST_F(SoundMixerTest, AnUnknownNameGivesNoChannelAndIsReportedOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(mixer.play("NoSuchSFX", 0, 1), nullptr);
    EXPECT_EQ(mixer.play("NoSuchSFX", 0, 1), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NoSuchSFX"), std::string::npos);
    // The first and last place of the name are the same, so two failed plays produced a single
    // mention of it.
    EXPECT_EQ(err.find("NoSuchSFX"), err.rfind("NoSuchSFX"));
    EXPECT_TRUE(mixer.log().empty());
    EXPECT_FALSE(mixer.hasSound("NoSuchSFX"));
}

// Registering does not call the maker. The buffer it returns is kept, so plays after prepareAll()
// reuse it and the count stays at 1.
TEST_F(SoundMixerTest, MakersRunOnceLazilyOrAllAtOnceInPrepareAll) {
    int made = 0;
    mixer.registerSound("Counted", [&] {
        ++made;
        return oneSecond();
    });
    EXPECT_TRUE(mixer.hasSound("Counted"));
    EXPECT_EQ(made, 0);
    mixer.prepareAll();
    EXPECT_EQ(made, 1);
    mixer.play("Counted", 0, 1);
    mixer.play("Counted", 0, 1);
    EXPECT_EQ(made, 1);
    EXPECT_DOUBLE_EQ(mixer.pcm("Counted")->durationMs(), 1000);
}

// Five channels cannot be played, so the sound yields a channel that adds nothing to the mix.
// Three samples in stereo are one frame and a half; the odd sample is dropped and the remaining
// frame is played.
TEST_F(SoundMixerTest, ABadBufferPlaysSilentlyInsteadOfBreaking) {
    testing::internal::CaptureStderr();
    mixer.registerSound("FiveChannels", [] {
        PcmBuffer b = oneSecond();
        b.channels = 5;
        return b;
    });
    mixer.registerSound("HalfFrame", [] {
        PcmBuffer b;
        b.channels = 2;
        b.samples = {100, 200, 300};
        return b;
    });
    auto c = mixer.play("FiveChannels", 0, 1);
    // Ends the capture and drops the text, so the wording of any message is not checked.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(c);
    EXPECT_EQ(mixer.pcm("HalfFrame")->samples.size(), 2u);
    mixer.play("HalfFrame", 0, 1);
    // Filled with 7 so that the zeros below prove that mix() overwrites the buffer, including the
    // frames after the sounds have run out. Four stereo frames take eight values.
    std::vector<std::int16_t> out(8, 7);
    mixer.mix(out.data(), 4);
    EXPECT_EQ(out, (std::vector<std::int16_t>{100, 200, 0, 0, 0, 0, 0, 0}));
}

TEST(SoundMixerLifetime, AChannelOutlivingItsMixerIsStillSafeToUse) {
    SoundChannelPtr c;
    {
        SoundMixer mixer;
        mixer.registerSound("Beep", oneSecond);
        mixer.update(0);
        c = mixer.play("Beep", 0, 1);
        mixer.update(200);
    }
    // The mixer is destroyed by now. The channel keeps its last position and still accepts a
    // volume and a stop.
    EXPECT_DOUBLE_EQ(c->position(), 200);
    c->setVolume(0.3);
    c->stop();
    EXPECT_FALSE(c->playing());
}

// The mixing arithmetic, as the audio callback does it.
class SoundMixingTest : public ::testing::Test {
protected:
    // Returns n stereo frames, left and right interleaved, hence 2 * n values. The filler 12345
    // shows up in the result if mix() leaves a slot unwritten. Successive calls continue where the
    // last one stopped.
    std::vector<std::int16_t> mixFrames(int n) {
        std::vector<std::int16_t> out(2 * static_cast<std::size_t>(n), 12345);
        mixer.mix(out.data(), n);
        return out;
    }
    SoundMixer mixer;
};

TEST_F(SoundMixingTest, ScalesMonoAndStereoByChannelAndGlobalVolume) {
    mixer.registerSound("Mono", [] { return monoOf({1000, -2000, 30000, -30001}); });
    mixer.registerSound("Stereo", [] {
        PcmBuffer b;
        b.channels = 2;
        b.samples = {100, -100, 200, -200};
        return b;
    });
    auto mono = mixer.play("Mono", 0, 0.5);
    // Mono samples go to both sides: 1000 * 0.5 and -2000 * 0.5, each twice. The next call resumes
    // at the third sample, and its last frame is silent because both sounds have ended.
    EXPECT_EQ(mixFrames(2), (std::vector<std::int16_t>{500, 500, -1000, -1000}));

    mixer.setGlobalVolume(0.5);
    mixer.play("Stereo", 0, 2);
    // mono: 30000 * .5 * .5, -30001 * .25 rounds to nearest; stereo: 100 * 2 * .5
    EXPECT_EQ(mixFrames(3), (std::vector<std::int16_t>{7500 + 100, 7500 - 100, -7500 + 200, -7500 - 200, 0, 0}));
}

TEST_F(SoundMixingTest, LoudSumsSaturateInsteadOfWrappingAround) {
    mixer.registerSound("Loud", [] { return monoOf({30000, -30000, 20000, -20000, 1000}); });
    mixer.play("Loud", 0, 1);
    auto second = mixer.play("Loud", 0, 1);
    auto out = mixFrames(2);
    // 30000 + 30000 is 60000, beyond the 16-bit range, so it is held at 32767, and the negative
    // sum at -32768.
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, -32768, -32768}));
    second->stop();
    // The first channel is at its third sample by now and adds 20000, -20000 and 1000 to the new
    // one, too little to change where the sums end up.
    mixer.play("Loud", 0, 1e300);  // uncapped volumes are played as loud as 16 bits go
    out = mixFrames(3);
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, -32768, -32768, 32767, 32767}));
}

TEST_F(SoundMixingTest, UnusableVolumesAreSilent) {
    mixer.registerSound("Tone", [] { return monoOf({1000, 1000, 1000, 1000}); });
    // A negative, a NaN and an infinite volume each count as silence. Infinity is thus treated
    // differently from a huge finite volume, which saturates.
    mixer.play("Tone", 0, -1);
    mixer.play("Tone", 0, std::numeric_limits<double>::quiet_NaN());
    mixer.play("Tone", 0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{0, 0}));
    mixer.play("Tone", 0, 1);
    mixer.setGlobalVolume(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{0, 0}));
    mixer.setGlobalVolume(0);
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{0, 0}));
    mixer.setGlobalVolume(1);
    // Every sample is 1000 and this is only the third mix of a four-sample tone, so the result
    // does not depend on how far the silent mixes moved it. Exactly 1000 also means the first
    // three channels still add nothing.
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{1000, 1000}));
}

TEST_F(SoundMixingTest, ALoopRunsOnIntoItsFirstSampleWithoutAGap) {
    mixer.registerSound("Steps", [] { return monoOf({1, 2, 3, 4, 5}); });
    auto loop = mixer.play("Steps", 0, 1, true);
    mixer.play("Steps", 0, 1);  // the same sound once, for comparison
    auto out = mixFrames(7);
    // Five doubled samples while both channels play, then 1 and 2 from the loop alone. A gap would
    // put a zero in the sixth frame.
    EXPECT_EQ(out, (std::vector<std::int16_t>{2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 1, 1, 2, 2}));
    // Across the mixer's chunks and many passes, every sample in its turn.
    loop->setVolume(2);
    out = mixFrames(600);
    // The loop has already played two samples of its second pass, hence i + 2: the first value is
    // 2 * (1 + 2) = 6.
    for (int i = 0; i < 600; ++i) ASSERT_EQ(out[2 * i], 2 * (1 + (i + 2) % 5)) << i;
}

TEST_F(SoundMixingTest, StartsAtTheStartOffsetAndStopsAtTheEnd) {
    mixer.registerSound("Ramp", [] {
        // A tenth of a second whose samples equal their own index, so an output value tells which
        // sample was read. The largest, 4409, fits in 16 bits.
        std::vector<std::int16_t> s(PcmBuffer::SAMPLE_RATE / 10);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(i);
        return monoOf(std::move(s));
    });
    mixer.play("Ramp", 50, 1);  // frame 2205 of 4410
    auto out = mixFrames(2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{2205, 2205, 2206, 2206}));
    // Far more than is left, across several of the mixer's chunks.
    out = mixFrames(3000);
    // 4410 - 2205 - 2 leaves 2203 samples, at output frames 0 to 2202. The last holds 4409, and
    // everything from frame 2203 on is silence.
    EXPECT_EQ(out[2 * 2202], 4409);
    EXPECT_EQ(out[2 * 2203], 0);
    EXPECT_EQ(out.back(), 0);
    mixer.play("Ramp", 10000, 1);  // past the end: nothing to read
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{0, 0}));
}

}  // namespace
