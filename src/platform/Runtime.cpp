#include "platform/Runtime.h"

#include <cassert>
#include <cstdio>

#include "platform/MovieClip.h"

namespace platform {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(Clock& clock) : clock_(clock), stage_(std::make_shared<Stage>()), tweens_(clock.nowMs()) {
    previous_ = g_current;
    g_current = this;
}

Runtime::~Runtime() {
    g_current = previous_;
}

Runtime& Runtime::current() {
    if (!g_current) {
        std::fprintf(stderr, "vlork: no runtime\n");
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

void Runtime::postInput(const InputEvent& e) { input_.push_back(e); }

void Runtime::runFrame() {
    ++frames_;
    const std::int64_t now = clock_.nowMs();

    // 1. Input that arrived before this frame, in arrival order.
    std::deque<InputEvent> pending;
    pending.swap(input_);
    for (const InputEvent& e : pending) stage_->handleInput(e);

    // 2. Timers that came due, then sound completions.
    timers_.runDue(now);
    sound_.update(now);

    // 3. Frame listeners, in the order they were attached.
    DisplayObject::broadcastEnterFrame();

    // 4. Playing clips advance.
    MovieClip::advanceAllPlaying();

    // 5. Tweens.
    tweens_.step(now);
    stage_->refreshHover();

    // 6. The picture.
    if (render_) render_();
}

}  // namespace platform
