/*
 * Draws a stage without a window and turns the resulting pixels into values a test can compare. A
 * test adds shapes to the fixture's stage, for instance from filledRect, and calls frame() to
 * render it and read one bitmap back. Single pixels are then checked through rgbAt and near, and
 * whole regions through extentOf. Alpha is dropped when a pixel becomes an Rgb, so comparisons see
 * colour alone.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/BitmapData.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb rgbOf(std::uint32_t argb) { return {int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff)}; }

// The cast cuts off fractions, so (10.9, 5.2) reads pixel (10, 5).
inline Rgb rgbAt(const platform::BitmapData& frame, double x, double y) {
    return rgbOf(frame.getPixel32(int(x), int(y)));
}

inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Bounding box of the pixels that pass `pick` (empty when none do).
inline platform::Rectangle extentOf(const platform::BitmapData& frame, const std::function<bool(Rgb)>& pick) {
    // The box starts inside out, so the first hit sets all four edges, and r stays -1 when nothing
    // passes.
    int l = frame.width(), t = frame.height(), r = -1, b = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (pick(rgbAt(frame, x, y))) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    if (r < 0) return {};
    // Both edges are inclusive: hits in columns 3 to 7 give a width of 7 - 3 + 1 = 5.
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

inline std::shared_ptr<platform::Shape> filledRect(double x, double y, double w, double h, std::uint32_t rgb,
                                                   double alpha = 1) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A stage drawn by the headless renderer, read back after every frame.
class HeadlessScene : public ::testing::Test {
protected:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 150;

    void SetUp() override {
        renderer = platform::Renderer::headless(WIDTH, HEIGHT);
        ASSERT_NE(renderer, nullptr);
        renderer->setBackgroundColour(0xffffff);
    }

    std::shared_ptr<platform::BitmapData> frame() {
        renderer->render(*stage);
        // ASSERT cannot be used in a function that returns a value, so a missing frame is recorded
        // as a failure and null still reaches the caller.
        auto f = renderer->captureFrame();
        EXPECT_NE(f, nullptr);
        return f;
    }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
    std::unique_ptr<platform::Renderer> renderer;
};

inline bool isWhite(Rgb c) { return c.r > 250 && c.g > 250 && c.b > 250; }

}  // namespace rendertest
