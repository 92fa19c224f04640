#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"

namespace platform {

// The runtime the game runs on: the clock, the stage, timers, tweens and sound, and the
// fixed order of work inside one displayed frame:
//   1. input notices, in arrival order
//   2. timers that came due, earliest first; then sound completions
//   3. ENTER_FRAME listeners, in the order they were attached
//   4. playing clips advance one frame
//   5. tweens step; then a resting pointer leaves what hid or moved away under it
//   6. render (when a renderer is attached)
// There is one runtime at a time; Runtime::current() reaches it.
class Runtime {
public:
    static constexpr int FRAME_MS = 25;  // 40 frames per second

    explicit Runtime(Clock& clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    Clock& clock() { return clock_; }
    std::int64_t now() const { return clock_.nowMs(); }
    const std::shared_ptr<Stage>& stage() const { return stage_; }
    TimerScheduler& timers() { return timers_; }
    TweenEngine& tweens() { return tweens_; }
    SoundMixer& sound() { return sound_; }

    void postInput(const InputEvent& e);
    // Runs one frame at the clock's present time.
    void runFrame();
    std::uint64_t frameCount() const { return frames_; }
    void setRenderHook(std::function<void()> hook) { render_ = std::move(hook); }

private:
    Clock& clock_;
    std::shared_ptr<Stage> stage_;
    TimerScheduler timers_;
    TweenEngine tweens_;
    SoundMixer sound_;
    std::deque<InputEvent> input_;
    std::function<void()> render_;
    std::uint64_t frames_ = 0;
    Runtime* previous_ = nullptr;
};

}  // namespace platform
