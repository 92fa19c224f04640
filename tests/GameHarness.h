#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"

// Builds the game on the headless platform (virtual clock, runtime, the game object on the
// stage, the first size notice delivered) and drives it: frames, keys, touches and clicks.
class GameHarness {
public:
    struct Options {
        int width = 1024;
        int height = 768;
        std::uint64_t seed = 1;
        // The real hero clips and the synthesised sounds. Without them the hero wears simple
        // stand-in clips and every sound is a short silence (both are logged and behave the
        // same); drawing the hero's clips and making the sounds would cost each test process
        // seconds. Tests that look at pictures use the real ones.
        bool realContent = realContentByDefault();
        // Where the game keeps its progress; empty: it keeps none.
        std::string dataDir;
    };
    // The default of Options::realContent, for fixtures that build their harness as a member.
    static bool& realContentByDefault();

    // A level of one flat static ground piece, until the level catalogue exists.
    struct FlatLevel {
        double width = 4000;      // terrain width in pixels (also the terrain bitmap's)
        double groundTop = 500;   // y of the ground's surface
        double startX = 300;
        double groundLeft = 0;    // x where the ground starts
        double groundRight = -1;  // x where it ends; -1: the terrain width
        double startAbove = 0;    // how far above the ground the hero's wheel starts
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    // Registers stand-in art for every name the core creates that nobody registered yet.
    // The stand-in hero clips draw each piece of clothing in a pure colour of its own
    // (earmuffs, scarf, mittens, boots).
    // Registers simple clips for the hero's and thumb strips' names that have no art yet, or,
    // with `replace`, in place of the real art (whose clothing is not of pure colours).
    static void registerStandInArt(bool replace = false);
    static void registerSounds(platform::SoundMixer& mixer, bool real);
    static constexpr std::uint32_t STAND_IN_CLOTHING_COLOUR[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};

    vlork::VlorkMain& game() { return *main; }
    vlork::VlorkActor& hero() { return *main->vlork(); }

    // One displayed frame `gapMs` after the previous one.
    void frame(int gapMs = platform::Runtime::FRAME_MS);
    void frames(int count, int gapMs = platform::Runtime::FRAME_MS);

    void pressKey(int code);
    void releaseKey(int code);
    // Touches by the device's own finger id (the stage numbers them 0, 1, ...).
    void touchBegin(double x, double y, std::int64_t finger = 1);
    void touchMove(double x, double y, std::int64_t finger = 1);
    void touchEnd(double x, double y, std::int64_t finger = 1);
    void focusLost();
    void focusGained();
    void resize(int width, int height);
    // Presses and releases the mouse at the centre of the control at a display path, as the
    // shell's `click PATH` does ("mainScreen/startBtn"), and runs a frame; false (and nothing
    // pressed) when the control is missing, hidden, off screen or covered at its centre.
    bool click(const std::string& path);
    // Draws the stage as it stands with the headless renderer, behind it the game's
    // background colour, and writes it as PNG or hands back its pixels.
    bool saveScreenshot(const std::string& path);
    std::shared_ptr<platform::BitmapData> captureFrame();
    static constexpr std::uint32_t BACKGROUND = 0xbfe0f5;

    // Starts level 1 as a flat ground through the real level start; returns the ground.
    vlork::ActorPtr startFlatLevel(const FlatLevel& level);
    vlork::ActorPtr startFlatLevel() { return startFlatLevel(FlatLevel{}); }
    // The hero's box centre on the screen.
    platform::Point heroOnScreen() const;

    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    std::shared_ptr<vlork::VlorkMain> main;
    Options options;

private:
    void post(platform::InputEvent e);
    std::unique_ptr<platform::Renderer> renderNow();
};
