// Cost of compositing one frame with the software renderer at 1024 x 768, the size the game
// is laid out for. The frame budget is 25 ms (40 frames per second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

// These two size both the backdrop bitmap and the headless renderer, so the backdrop covers the
// frame exactly.
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

// About what a level shows: a full-screen backdrop bitmap, ~50 sprites of vector art (some
// turned, scaled or mirrored, some made of parts), a few pre-rendered bitmaps and a HUD of text.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    // The 22 even-numbered sprites. The stage holds the same objects, so turning them through this
    // list changes what is rendered.
    std::vector<DisplayObjectPtr> spinning;
    // The 22 odd-numbered sprites, followed by the four bitmaps.
    std::vector<DisplayObjectPtr> drifting;
    // Kept in the order of `texts`, because animate() rewrites hud[0] as the score.
    std::vector<std::shared_ptr<TextField>> hud;

    Scene() {
        // The fixed seed gives each Scene in a run the same sizes, colours and places, so the
        // benchmarks time the same picture. An extra draw from rng shifts every value after it.
        std::mt19937 rng(1234);
        auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        auto colour = [&] { return std::uint32_t(rng() & 0xffffff); };

        auto sky = std::make_shared<Shape>();
        sky->graphics().beginGradientFill(Gradient::linear(0, 0, 0, HEIGHT, {{0, 0x4488dd}, {1, 0xddeeff}}));
        sky->graphics().drawRect(0, 0, WIDTH, HEIGHT);
        sky->graphics().endFill();
        auto backdrop = std::make_shared<BitmapData>(WIDTH, HEIGHT, false);
        // The gradient is painted once, here. Only the bitmap goes on the stage, never the sky
        // shape itself.
        backdrop->draw(*sky);
        stage->addChild(std::make_shared<Bitmap>(backdrop));

        // With 44 sprites and i % 4 choosing the art, each of the four kinds appears 11 times.
        for (int i = 0; i < 44; ++i) {
            auto s = std::make_shared<Sprite>();
            Graphics& g = s->graphics();
            double size = uniform(20, 70);
            g.lineStyle(3, 0x222222);
            switch (i % 4) {
                case 0:
                    g.beginGradientFill(Gradient::radial(-size / 4, -size / 4, size, {{0, colour()}, {1, colour()}}));
                    g.drawCircle(0, 0, size);
                    break;
                case 1:
                    g.beginFill(colour());
                    g.drawRoundRect(-size, -size / 2, 2 * size, size, size / 4);
                    break;
                case 2: {
                    std::vector<Point> pts;
                    for (int k = 0; k < 7; ++k) {
                        // Corners sit a seventh of a turn apart, each at 60 to 100 percent of
                        // `size` from the centre, which gives an irregular heptagon.
                        double a = k * 2 * 3.14159265 / 7, r = size * uniform(0.6, 1);
                        pts.push_back({r * std::cos(a), r * std::sin(a)});
                    }
                    g.beginFill(colour(), 0.85);
                    g.drawPolygon(pts);
                    break;
                }
                default: {
                    // A body with parts, like a critter.
                    g.beginFill(colour());
                    g.drawEllipse(-size, -size / 2, 2 * size, size);
                    for (int k = 0; k < 3; ++k) {
                        auto part = std::make_shared<Shape>();
                        part->graphics().lineStyle(2, 0x222222);
                        part->graphics().beginFill(colour());
                        part->graphics().drawCircle(0, 0, size / 4);
                        part->graphics().endFill();
                        // Spreads the parts along the level of the body's top edge: for size 40
                        // they sit at x = -20, 0 and 20, with y = -20.
                        part->setPosition(-size / 2 + k * size / 2, -size / 2);
                        s->addChild(part);
                    }
                    break;
                }
            }
            // Closes the fill that whichever case above opened on the sprite itself; the parts
            // have already ended their own.
            g.endFill();
            s->setPosition(uniform(60, WIDTH - 60), uniform(60, HEIGHT - 60));
            // The divisors overlap on purpose of variety: 15 sprites are turned, 9 scaled, 7
            // mirrored and 4 faded, and i = 0 gets all four.
            if (i % 3 == 0) s->setRotation(uniform(-180, 180));
            if (i % 5 == 0) s->setScale(uniform(0.6, 1.6));
            // Negates the x scale already set, so it must follow setScale. Sprite 35, for one, is
            // scaled first and then flipped at that size.
            if (i % 7 == 0) s->setScaleX(-s->scaleX());
            if (i % 11 == 0) s->setAlpha(0.7);
            stage->addChild(s);
            (i % 2 ? drifting : spinning).push_back(s);
        }

        // Pre-rendered animation frames, as the hero and the effects use them.
        for (int i = 0; i < 4; ++i) {
            auto frameArt = std::make_shared<Shape>();
            frameArt->graphics().beginFill(colour());
            // Radius 36 about (40, 40) leaves a margin of 4 pixels inside the 80 x 80 bitmap, so
            // the circle is not cut off.
            frameArt->graphics().drawCircle(40, 40, 36);
            frameArt->graphics().endFill();
            auto data = std::make_shared<BitmapData>(80, 80, true);
            data->draw(*frameArt);
            auto b = std::make_shared<Bitmap>(data);
            b->setPosition(100 + i * 200, 650);
            stage->addChild(b);
            drifting.push_back(b);
        }

        const char* texts[] = {"SCORE 0", "GEMS 12", "LEVEL 3", "Build a tower to reach the gem, then press go!",
                               "00:42", "x3"};
        // Entry 3 is the long hint: smaller, not bold, and wrapped in a taller box. The others are
        // short one-line labels.
        for (int i = 0; i < 6; ++i) {
            auto tf = std::make_shared<TextField>();
            TextFormat f;
            f.size = i == 3 ? 16 : 22;
            f.bold = i != 3;
            f.color = 0xffffff;
            tf->setFormat(f);
            tf->setBoxSize(i == 3 ? 260 : 160, i == 3 ? 60 : 30);
            tf->setWordWrap(i == 3);
            tf->setText(texts[i]);
            tf->setPosition(20 + i * 165, 16);
            stage->addChild(tf);
            hud.push_back(tf);
        }
    }

    // What changes from one frame to the next in play: things turn and move, the score counts.
    void animate(int frame) {
        // Turns add up from frame to frame, 3 degrees at a time, so these sprites have a new angle
        // in each frame.
        for (auto& s : spinning) s->setRotation(s->rotation() + 3);
        for (std::size_t i = 0; i < drifting.size(); ++i) {
            auto& s = drifting[i];
            // The step is added to the current position, yet the sines cancel over a cycle of
            // about 63 frames, so an object loops within roughly 20 pixels sideways and 10 up or
            // down instead of wandering off. Its index shifts the phase, so objects do not move in
            // step.
            s->setPosition(s->x() + std::sin(frame * 0.1 + double(i)) * 2, s->y() + std::cos(frame * 0.1 + double(i)));
        }
        // Text changes in one frame out of ten: frame 120 shows "SCORE 1200", and frames 121 to
        // 129 leave it alone.
        if (frame % 10 == 0) hud[0]->setText("SCORE " + std::to_string(frame * 10));
    }
};

// Times animate() and render() together. The scene, the renderer and the first render are set up
// before the loop and stay out of the time.
void BM_FrameInPlay(benchmark::State& state) {
    Scene scene;
    auto renderer = Renderer::headless(WIDTH, HEIGHT);
    renderer->render(*scene.stage);  // the first frame rasterises everything
    int frame = 0;
    // Read after the warm-up render, so the first frame's rasterisations do not count towards the
    // average.
    const auto before = renderer->stats().rasterisations;
    for (auto _ : state) {
        scene.animate(++frame);
        renderer->render(*scene.stage);
    }
    // kAvgIterations divides the total by the number of iterations: 300 rasterisations over 100
    // frames are reported as 3.
    state.counters["rasters/frame"] =
        benchmark::Counter(double(renderer->stats().rasterisations - before), benchmark::Counter::kAvgIterations);
    state.counters["draws"] = double(renderer->stats().drawCalls);
}
BENCHMARK(BM_FrameInPlay)->Unit(benchmark::kMillisecond);

// The counterpart of BM_FrameInPlay: the same scene without animate(), so the difference between
// the two is the cost of change.
void BM_FrameUnchanged(benchmark::State& state) {
    Scene scene;
    auto renderer = Renderer::headless(WIDTH, HEIGHT);
    renderer->render(*scene.stage);
    const auto before = renderer->stats().rasterisations;
    for (auto _ : state) renderer->render(*scene.stage);
    // Checked once the loop is over, so the test adds nothing to the time. A single rasterisation
    // after the warm-up marks the run as failed.
    if (renderer->stats().rasterisations != before) state.SkipWithError("an unchanged frame rasterised");
    state.counters["draws"] = double(renderer->stats().drawCalls);
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMillisecond);

// Each iteration gets a new renderer, while the scene is shared. Building and destroying the
// renderer happen with the clock paused.
void BM_FirstFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = Renderer::headless(WIDTH, HEIGHT);
        state.ResumeTiming();
        renderer->render(*scene.stage);
        benchmark::DoNotOptimize(renderer->stats());
        state.PauseTiming();
        // Overwritten in each iteration, so the report shows the last renderer's count and not a
        // sum.
        state.counters["rasters"] = double(renderer->stats().rasterisations);
        // Destroyed by hand while the clock is stopped. Left to the end of the loop body, the
        // destructor would run after ResumeTiming and be timed.
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

// Turned textures are the software renderer's dearest case (SDL turns each one into a new
// surface): what N physics blocks of 60 x 30 turning every frame cost on their own.
void BM_TurningBlocks(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<Shape>> blocks;
    for (int i = 0; i < state.range(0); ++i) {
        auto b = std::make_shared<Shape>();
        b->graphics().lineStyle(2, 0x332211);
        b->graphics().beginFill(0xcc8844);
        // Centred on the origin, so that a block turns about its own middle.
        b->graphics().drawRect(-30, -15, 60, 30);
        b->graphics().endFill();
        // Twelve blocks to a row: block 25 lands in column 1, row 2, at (140, 240). Sixty blocks
        // fill five rows, down to y = 420.
        b->setPosition(60 + (i % 12) * 80, 60 + (i / 12) * 90);
        stage->addChild(b);
        blocks.push_back(b);
    }
    auto renderer = Renderer::headless(WIDTH, HEIGHT);
    renderer->render(*stage);
    for (auto _ : state) {
        // 7 and 360 share no factor, so a block passes through 360 different angles before one
        // comes back.
        for (auto& b : blocks) b->setRotation(b->rotation() + 7);
        renderer->render(*stage);
    }
}
// Two runs, with 20 and 60 blocks, show how the cost grows with their number.
BENCHMARK(BM_TurningBlocks)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
