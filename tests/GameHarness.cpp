/*
 * Builds the game on a headless runtime with a virtual clock and lets tests drive it. The
 * constructor registers art and sounds first, then creates the game on the stage and delivers its
 * size. Key, touch and focus calls only post events, which the next frame() delivers after moving
 * the clock; resize() and click() run that frame themselves. Pictures are drawn from the stage as
 * it stands, without running a frame.
 */
#include "GameHarness.h"

#include "art/ArtLibrary.h"
#include "art/VlorkArt.h"
#include "art/blocks/BlockArt.h"
#include "audio/SoundLibrary.h"

#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/pe/BlockPartsCoords.h"
#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"
#include "platform/Assets.h"
#include "platform/InputScript.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"

using platform::InputEvent;

namespace {

struct HeroClip {
    const char* name;
    int frames;
};

// Frame counts at least what the hero's rules look for.
const HeroClip kHeroClips[] = {
    {"VlorkStandAnimMC", 20},  {"VlorkWalkAnimMC", 16},   {"VlorkWalkWithBlinkAnimMC", 16},
    {"VlorkJumpAnimMC", 28},   {"VlorkHitAnim2MC", 26},   {"VlorkKO_AnimMC", 30},
    {"VlorkStunnedAnimMC", 94}, {"VlorkIceCubedAnimMC", 12}, {"VlorkCautiousAnimMC", 164},
};

}  // namespace

namespace standin {

// The row number also picks the colour in STAND_IN_CLOTHING_COLOUR, so both tables must keep the
// same order of pieces. A nullptr pads the rows that have only two children.
const char* const kPieceChildren[4][3] = {
    {"earmuffFront", "earmuffBack", nullptr},
    {"scarf", "scarfDrape1", "scarfDrape2"},
    {"rightMitten", "leftMitten", nullptr},
    {"rightBoot", "leftBoot", nullptr},
};

platform::DisplayObjectPtr heroClip(int frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    auto body = std::make_shared<platform::Shape>();
    body->setName("body");
    body->graphics().beginFill(0x808080);
    body->graphics().drawEllipse(-14, -30, 28, 50);
    body->graphics().endFill();
    clip->addChild(body);
    int slot = 0;
    for (int piece = 0; piece < 4; ++piece) {
        for (const char* name : kPieceChildren[piece]) {
            if (!name) continue;
            auto part = std::make_shared<platform::Shape>();
            part->setName(name);
            part->graphics().beginFill(GameHarness::STAND_IN_CLOTHING_COLOUR[piece]);
            part->graphics().drawRect(0, 0, 5, 5);
            part->graphics().endFill();
            // Lays the parts out in three columns, 9 px apart, and rows 12 px apart, so the 5 px
            // squares never overlap. Slot 4 lands at x = -12 + 9 = -3 and y = -24 + 12 = -12.
            // Padding entries take no slot.
            part->setPosition(-12 + (slot % 3) * 9, -24 + (slot / 3) * 12);
            clip->addChild(part);
            ++slot;
        }
    }
    clip->setTotalFrames(frames);
    // The body bobs a little, so frames differ; the clothing children stay the same objects.
    clip->setPoser([](platform::MovieClip& c, int frame) {
        // Frames 1, 2, 3 and 4 put the body at y -1, 0, 1 and -2, then the cycle repeats. The body
        // is found by name in the clip passed in, so the poser holds no pointer of its own.
        if (auto b = c.getChildByName("body")) b->setY((frame % 4) - 2);
    });
    return clip;
}

}  // namespace standin

void GameHarness::registerStandInArt(bool replace) {
    auto& registry = platform::AssetRegistry::instance();
    for (const HeroClip& c : kHeroClips) {
        if (registry.has(c.name) && !replace) continue;
        const int frames = c.frames;
        // The frame count is captured by value because the creator runs later, once this loop is
        // over. Each call builds a new clip with its own children.
        registry.add(c.name, [frames] { return standin::heroClip(frames); });
    }
    for (const char* strip : {"ThumbControllerLeftMC", "ThumbControllerRightMC"}) {
        if (registry.has(strip) && !replace) continue;
        // Compared as strings, since == on two char pointers would compare addresses.
        const bool right = std::string(strip) == "ThumbControllerRightMC";
        registry.add(strip, [right] {
            auto s = std::make_shared<platform::Sprite>();
            s->graphics().beginFill(0x224466, 0.5);
            // The right strip spans x -92 to 0 and the left one 0 to 92, so each has its origin on
            // its outer edge.
            s->graphics().drawRect(right ? -92 : 0, 0, 92, 300);
            s->graphics().endFill();
            return s;
        });
    }
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

void GameHarness::registerSounds(platform::SoundMixer& mixer, bool real) {
    if (real) {
        audio::registerAllSounds(mixer);
        return;
    }
    // Every catalogue name gets a sound, so the silent set covers the same names as the catalogue.
    for (const audio::SoundEntry& entry : audio::soundCatalogue()) {
        mixer.registerSound(std::string(entry.name), [] {
            platform::PcmBuffer pcm;
            pcm.samples.assign(platform::PcmBuffer::SAMPLE_RATE / 4, 0);
            return pcm;
        });
    }
}

bool& GameHarness::realContentByDefault() {
    // Returned by reference, so a test program can assign it. Options reads it whenever one is
    // made, so a change reaches only harnesses whose options are built afterwards.
    static bool real = false;
    return real;
}

GameHarness::GameHarness(Options opts) : options(opts) {
    // A static initialiser runs once per process, however many harnesses are built. The hero's art
    // and the sounds are registered for each harness instead, because realContent may differ
    // between them.
    static const bool artRegistered =
        (art::registerAllArt(), art::registerBlockArt(vlork::BlockPartsCoords::artSpecs()), true);
    (void)artRegistered;
    if (options.realContent) art::registerVlorkArt();
    else registerStandInArt(true);
    registerSounds(runtime.sound(), options.realContent);
    vlork::VlorkMain::Config config;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    main = vlork::VlorkMain::create(*runtime.stage(), config);
    resize(options.width, options.height);
}

GameHarness::~GameHarness() {
    if (main) {
        // The game leaves the stage before the harness drops its own pointer, while the runtime is
        // still alive; the members are destroyed only after this body.
        runtime.stage()->removeChild(main);
        main.reset();
    }
}

void GameHarness::post(InputEvent e) { runtime.postInput(e); }

void GameHarness::frame(int gapMs) {
    // The clock moves first, so the frame already sees the new time.
    clock.advance(gapMs);
    runtime.runFrame();
}

void GameHarness::frames(int count, int gapMs) {
    for (int i = 0; i < count; ++i) frame(gapMs);
}

void GameHarness::pressKey(int code) {
    InputEvent e{InputEvent::Kind::KeyDown};
    e.keyCode = code;
    post(e);
}

void GameHarness::releaseKey(int code) {
    InputEvent e{InputEvent::Kind::KeyUp};
    e.keyCode = code;
    post(e);
}

void GameHarness::touchBegin(double x, double y, std::int64_t finger) {
    post({InputEvent::Kind::TouchBegin, finger, x, y});
}

void GameHarness::touchMove(double x, double y, std::int64_t finger) {
    post({InputEvent::Kind::TouchMove, finger, x, y});
}

void GameHarness::touchEnd(double x, double y, std::int64_t finger) {
    post({InputEvent::Kind::TouchEnd, finger, x, y});
}

void GameHarness::focusLost() { post({InputEvent::Kind::FocusLost}); }
void GameHarness::focusGained() { post({InputEvent::Kind::FocusGained}); }

void GameHarness::resize(int width, int height) {
    InputEvent e{InputEvent::Kind::Resize};
    e.width = width;
    e.height = height;
    post(e);
    // Delivered at once, without moving the clock.
    runtime.runFrame();
}

bool GameHarness::click(const std::string& path) {
    // The target is found on the stage as it is now, before the events are posted. On failure
    // nothing is posted and no frame runs; otherwise press and release are both waiting when the
    // single frame starts.
    platform::ClickTarget target = platform::resolveClick(*runtime.stage(), path);
    if (!target.object) return false;
    post({InputEvent::Kind::MouseDown, 0, target.centre.x, target.centre.y});
    post({InputEvent::Kind::MouseUp, 0, target.centre.x, target.centre.y});
    frame();
    return true;
}

// Makes a new renderer for each picture, at the size in options. A null result means none could be
// made, which saveScreenshot() passes on as false and captureFrame() as null.
std::unique_ptr<platform::Renderer> GameHarness::renderNow() {
    auto renderer = platform::Renderer::headless(options.width, options.height);
    if (!renderer) return nullptr;
    renderer->setBackgroundColour(BACKGROUND);
    renderer->render(*runtime.stage());
    return renderer;
}

bool GameHarness::saveScreenshot(const std::string& path) {
    auto renderer = renderNow();
    return renderer && renderer->saveScreenshot(path);
}

std::shared_ptr<platform::BitmapData> GameHarness::captureFrame() {
    auto renderer = renderNow();
    return renderer ? renderer->captureFrame() : nullptr;
}

vlork::ActorPtr GameHarness::startFlatLevel(const FlatLevel& level) {
    // The hero's wheel bottom lies 28 px below its start point.
    const double startY = level.groundTop - 28 - level.startAbove;
    // Must be in place before doLevel(). The lambda copies its values because it outlives this
    // call, and it ignores the level number, so a later level start through it gets the same
    // description. With groundTop 500 and startAbove 0 the hero starts at y 472.
    main->levelManager->catalogue = [level, startY](int, vlork::LevelDescription& d) {
        d.startPos = {level.startX, startY};
        d.terrainDim = {level.width, 800};
    };
    main->uiManager->doLevel(1);
    // Any negative groundRight stands for the terrain width.
    const double right = level.groundRight < 0 ? level.width : level.groundRight;
    b2FixtureDef fd;
    fd.friction = 0.5f;
    // The corners are relative to the ground's top left, which is passed separately as the
    // position. Ground from x 100 to 600 gives a box 500 wide and 100 deep, placed at x 100.
    std::vector<std::vector<platform::Point>> outline = {{{0, 0}, {right - level.groundLeft, 0},
                                                          {right - level.groundLeft, 100}, {0, 100}}};
    b2Body* body = vlork::UtilFunc::createCompositeBoodyFromCoords(outline, {level.groundLeft, level.groundTop}, fd,
                                                                    b2_staticBody);
    auto ground = vlork::Actor::create<vlork::Actor>(nullptr, body, nullptr, vlork::Actor::TYPE_TERRAIN);
    main->addActor(ground);
    return ground;
}

// Turns physics units into pixels with RATIO, scales by the zoom, then adds the content sprite's
// offset. A centre at 300 px with zoom 0.5 and an offset of 20 comes out at 170. The hero must
// exist and have a body.
platform::Point GameHarness::heroOnScreen() const {
    const b2Vec2 c = main->vlork()->body()->GetWorldCenter();
    const double zoom = main->currentZoomPercent();
    return {double(c.x) * vlork::PhysVals::RATIO * zoom + main->gameContentSprite->x(),
            double(c.y) * vlork::PhysVals::RATIO * zoom + main->gameContentSprite->y()};
}
