#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/Runtime.h"

// A runtime on a virtual clock; frame() advances the clock and runs one frame.
struct PlatformFixture {
    platform::VirtualClock clock;
    std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>(clock);

    platform::Stage& stage() { return *runtime->stage(); }
    void frame(int ms = platform::Runtime::FRAME_MS) {
        clock.advance(ms);
        runtime->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void input(const platform::InputEvent& e) { runtime->postInput(e); }
};
