// Cost of the game's logic frame while a build breaks apart: 30 placed blocks of all twelve
// kinds break in mid-air and their parts fly and land. The same scene is run once through the
// whole frame loop and once through Box2D's Step alone, so the counters show what the game
// adds to the physics. The frame budget is 25 ms (40 frames per second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "art/ArtLibrary.h"
#include "art/VlorkArt.h"
#include "audio/SoundLibrary.h"
#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/actor/critters/CritterInfo.h"
#include "game/actor/item/Block.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/Randomizer.h"
#include "game/util/UtilFunc.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Runtime.h"

using namespace vlork;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int BLOCKS = 30;
// Parts live at least 31 frames: both runs keep every part to the end.
constexpr int FRAMES = 30;
constexpr double GROUND_TOP = 500;
constexpr int SHELTER = 15;
constexpr int DEFENCE_FRAMES = 60;

struct Game {
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    std::shared_ptr<VlorkMain> main;

    Game() {
        art::registerAllArt();
        art::registerVlorkArt();
        // Silence in place of the synthesised sounds: the mixer's work is not the game's.
        for (const audio::SoundEntry& entry : audio::soundCatalogue())
            runtime.sound().registerSound(std::string(entry.name), [] {
                platform::PcmBuffer pcm;
                pcm.samples.assign(platform::PcmBuffer::SAMPLE_RATE / 4, 0);
                return pcm;
            });
        VlorkMain::Config config;
        config.seed = 1;
        main = VlorkMain::create(*runtime.stage(), config);
        platform::InputEvent resize{platform::InputEvent::Kind::Resize};
        resize.width = 1024;
        resize.height = 768;
        runtime.postInput(resize);
        runtime.runFrame();
        main->levelManager->catalogue = [](int, LevelDescription& d) {
            d.startPos = {300, GROUND_TOP - 28};
            d.terrainDim = {4000, 800};
        };
    }
    ~Game() { runtime.stage()->removeChild(main); }

    // A fresh level of one flat ground.
    void freshLevel() {
        // A displayed frame between rounds lets the runtime drop what the last round left.
        clock.advance(platform::Runtime::FRAME_MS);
        runtime.runFrame();
        main->clearLevel();
        main->uiManager->doLevel(1);
        b2FixtureDef fd;
        fd.friction = 0.5f;
        b2Body* ground = UtilFunc::createCompositeBoodyFromCoords({{{0, 0}, {4000, 0}, {4000, 100}, {0, 100}}},
                                                                 {0, GROUND_TOP}, fd, b2_staticBody);
        main->addActor(Actor::create<Actor>(nullptr, ground, nullptr, Actor::TYPE_TERRAIN));
    }

    // A fresh level with its ground and the blocks falling onto it, broken a few frames
    // after they were let go; the same scene every time.
    void breakingScene() {
        freshLevel();
        Randomizer::seed(7);
        const int materials[] = {ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::MATERIAL_TYPE_STONE};
        const int shapes[] = {ItemInfo::SHAPE_TYPE_BOARD, ItemInfo::SHAPE_TYPE_TRIANGLE, ItemInfo::SHAPE_TYPE_SQUARE,
                              ItemInfo::SHAPE_TYPE_CIRCLE};
        for (int i = 0; i < BLOCKS; ++i) {
            auto info = std::make_shared<ItemInfo>(materials[i % 3], shapes[(i / 3) % 4], 1 + 0.1 * (i % 5), i % 4 == 1);
            info->setPosition(platform::Point{500 + 110.0 * (i % 15), 250 - 90.0 * (i / 15)});
            main->itemActors.push_back(Block::make(main->mainSprite, info));
        }
        for (int i = 0; i < 5; ++i) main->game_ENTER_FRAME_Handler();
        for (auto& block : main->itemActors) block->toBeRemovedOnUpdate = true;
    }

    // A defence: a shelter of 15 blocks of the three materials settled on the ground, and
    // `perKind` critters of each of the six kinds launched at it from the right as the
    // level scripts launch them; the same scene every time.
    void defenceScene(int perKind) {
        freshLevel();
        Randomizer::seed(11);
        const int materials[] = {ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::MATERIAL_TYPE_STONE};
        for (int i = 0; i < SHELTER; ++i) {
            auto info = std::make_shared<ItemInfo>(materials[i % 3], ItemInfo::SHAPE_TYPE_SQUARE);
            info->setPosition(platform::Point{500 + 60.0 * (i % 5), GROUND_TOP - 40 - 70.0 * (i / 5)});
            main->itemActors.push_back(Block::make(main->mainSprite, info));
        }
        for (int i = 0; i < 40; ++i) main->game_ENTER_FRAME_Handler();
        using C = CritterInfo;
        const std::int32_t kinds[] = {C::BEAR, C::POLAR_BEAR, C::PENGUIN, C::RAM, C::BEAVER, C::FISH};
        for (int n = 0; n < perKind; ++n) {
            for (std::int32_t kind : kinds) {
                const double x = 1100 + 90.0 * n + (kind % 3) * 30;
                const bool thrown = kind == C::BEAVER || kind == C::FISH;
                CritterInfo info(kind, x, thrown ? 150 : GROUND_TOP - 60, 0.7 + 0.1 * (n % 5));
                info.setVelocity(b2Vec2(thrown ? -8.0f : -3.0f, thrown ? -2.0f : 0.0f));
                if (kind == C::RAM) info.setTorqueForce(16000);
                else info.setTorqueForce(-4000);
                info.setFrameCounter(300);
                main->gameContentHelper->addEnemyCritter(main->mainSprite, info);
            }
        }
        main->makeAllItemsInPlayDynamic();
    }
};

Game& game() {
    static Game g;
    return g;
}

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_BlocksBreakingFrame(benchmark::State& state) {
    Game& g = game();
    double gameMs = 0, stepMs = 0;
    int parts = 0;
    for (auto _ : state) {
        g.breakingScene();
        const auto start = Clock::now();
        for (int f = 0; f < FRAMES; ++f) g.main->game_ENTER_FRAME_Handler();
        const double frameMs = millisSince(start);
        gameMs += frameMs;
        state.SetIterationTime(frameMs / 1000 / FRAMES);

        // The same scene, broken outside the loop, through the physics step alone.
        g.breakingScene();
        for (auto& block : ActorList(g.main->itemActors)) block->destroy(true);
        g.main->itemActors.clear();
        parts = 0;
        for (auto& a : g.main->actors) parts += a->type() == Actor::TYPE_BROKEN_BUILDING_BLOCK;
        b2World& world = g.main->physics().world();
        const auto stepStart = Clock::now();
        for (int f = 0; f < FRAMES; ++f) world.Step(1.0f / 30, 10, 10);
        stepMs += millisSince(stepStart);
    }
    const double n = double(state.iterations()) * FRAMES;
    state.counters["game_ms/frame"] = gameMs / n;
    state.counters["step_ms/frame"] = stepMs / n;
    state.counters["game/step"] = stepMs > 0 ? gameMs / stepMs : 0;
    state.counters["parts"] = parts;
}
BENCHMARK(BM_BlocksBreakingFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The defence's logic frame against Box2D's Step alone on the same scene.
void BM_DefenceFrame(benchmark::State& state) {
    Game& g = game();
    const int perKind = int(state.range(0));
    double gameMs = 0, stepMs = 0;
    std::size_t critters = 0;
    for (auto _ : state) {
        g.defenceScene(perKind);
        critters = g.main->enemyActors.size();
        const auto start = Clock::now();
        for (int f = 0; f < DEFENCE_FRAMES; ++f) g.main->game_ENTER_FRAME_Handler();
        const double frameMs = millisSince(start);
        gameMs += frameMs;
        state.SetIterationTime(frameMs / 1000 / DEFENCE_FRAMES);

        g.defenceScene(perKind);
        b2World& world = g.main->physics().world();
        const auto stepStart = Clock::now();
        for (int f = 0; f < DEFENCE_FRAMES; ++f) world.Step(1.0f / 30, 10, 10);
        stepMs += millisSince(stepStart);
    }
    const double n = double(state.iterations()) * DEFENCE_FRAMES;
    state.counters["critters"] = double(critters);
    state.counters["game_ms/frame"] = gameMs / n;
    state.counters["step_ms/frame"] = stepMs / n;
    state.counters["game/step"] = stepMs > 0 ? gameMs / stepMs : 0;
}
// Four critters of each of the six kinds (24 in all), and twenty of each (120).
BENCHMARK(BM_DefenceFrame)->Arg(4)->Arg(20)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The effects' frames drawn at start-up: every poof and gem-poof frame. Registering the art
// anew makes the game object's helper draw them again instead of sharing the run's frames.
void BM_EffectsPreRender(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        state.PauseTiming();
        art::registerAllArt();
        state.ResumeTiming();
        GameContentHelper helper(*g.main);
        benchmark::DoNotOptimize(helper.poofFrames().size());
    }
}
BENCHMARK(BM_EffectsPreRender)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
