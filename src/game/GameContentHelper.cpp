/*
 * Puts effects, damage pop-ups and critters into the game object's scene, and keeps three spawners
 * running that bring critters at intervals. Clips for the poofs are drawn to bitmaps at
 * construction, and addEffect later plays those bitmaps, while the water splash is a fresh clip
 * each time. Every critter goes through addEnemyCritter, which builds it, applies the set values
 * and appends it to enemyActors. The penguin slide runs on its own timer and the other two
 * spawners count unpaused frames, but all three hand a CritterWave group to bring.
 */
#include "game/GameContentHelper.h"

#include <cmath>
#include <map>
#include <utility>

#include "game/VlorkMain.h"
#include "game/actor/critters/Bear.h"
#include "game/actor/critters/Beaver.h"
#include "game/actor/critters/Fish.h"
#include "game/actor/critters/Penguin.h"
#include "game/actor/critters/PolarBear.h"
#include "game/actor/critters/Ram.h"
#include "game/actor/critters/CritterRow.h"
#include "game/manager/UiManager.h"
#include "game/ui/DamagePop.h"
#include "platform/Assets.h"

namespace vlork {

namespace {

// Only the penguin, ram and beaver take the mirrored flag at construction; for the other kinds
// addEnemyCritter's later setMirroredCostume call is what applies it. An unknown type gives null,
// on which addEnemyCritter returns before touching enemyActors.
CritterPtr makeCritter(const platform::ContainerPtr& box, const CritterInfo& info) {
    const double x = info.x(), y = info.y(), s = info.scale();
    const bool mirrored = info.mirroredCostume();
    switch (info.type()) {
        case CritterInfo::BEAR: return Actor::create<Bear>(box, x, y, s);
        case CritterInfo::POLAR_BEAR: return Actor::create<PolarBear>(box, x, y, s);
        case CritterInfo::PENGUIN: return Actor::create<Penguin>(box, x, y, s, mirrored);
        case CritterInfo::RAM: return Actor::create<Ram>(box, x, y, s, mirrored);
        case CritterInfo::FISH: return Actor::create<Fish>(box, x, y, s);
        case CritterInfo::BEAVER: return Actor::create<Beaver>(box, x, y, s, mirrored);
        default: return nullptr;
    }
}

// An unset value, or zero, leaves the body's own.
bool given(const std::optional<double>& v) { return v && *v != 0; }

}  // namespace

// Members initialise in the order the class declares them, not in the order written here. The two
// canvases must stay declared above the frame lists, since preRender reads their sizes during this
// initialisation.
GameContentHelper::GameContentHelper(VlorkMain& main)
    : main_(main),
      poofFrames_(preRender("PoofAnimMC", poofCanvas_, {0, 0})),
      iceGemPoofFrames_(preRender("IceGemPoofAnimMC", gemPoofCanvas_, {GEM_POOF_ORIGIN_X, GEM_POOF_ORIGIN_Y})),
      stoneGemPoofFrames_(preRender("StoneGemPoofAnimMC", gemPoofCanvas_, {GEM_POOF_ORIGIN_X, GEM_POOF_ORIGIN_Y})),
      woodGemPoofFrames_(preRender("WoodGemPoofAnimMC", gemPoofCanvas_, {GEM_POOF_ORIGIN_X, GEM_POOF_ORIGIN_Y})) {}

// The art of a name does not change while its factory stays the same, so the frames are
// drawn once per run (and per replaced factory) and shared by every game object.
GameContentHelper::SharedFrames GameContentHelper::preRender(const std::string& clipName,
                                                             const platform::Rectangle& canvas, platform::Point origin) {
    // One cache serves every helper in the process. The generation is part of the key, so a clip
    // whose generation has changed is drawn again, and lists already handed out stay valid through
    // their shared pointers.
    static std::map<std::pair<std::string, std::uint64_t>, SharedFrames> drawn;
    const auto key = std::make_pair(clipName, platform::AssetRegistry::instance().generation(clipName));
    if (auto it = drawn.find(key); it != drawn.end()) return it->second;

    auto frames = std::make_shared<FrameList>();
    // Missing art leaves the list empty, and that empty list is cached like any other; addEffect
    // tests for it.
    if (auto art = platform::createAsset(clipName)) {
        auto* clip = dynamic_cast<platform::MovieClip*>(art.get());
        const int count = clip ? clip->totalFrames() : 1;
        // Clip frames count from 1. Art that is not a MovieClip is drawn once, as a single frame.
        for (int f = 1; f <= count; ++f) {
            if (clip) clip->gotoAndStop(f);
            auto frame = std::make_shared<platform::BitmapData>(int(canvas.width), int(canvas.height), true, 0);
            // The shift moves the clip's origin inside the canvas. With the gem origin of (62,
            // 192), art at (-10, -50) lands on pixel (52, 142); unshifted, it would fall outside
            // the bitmap.
            frame->draw(*art, platform::Matrix::translation(origin.x, origin.y), nullptr, std::nullopt, true);
            frames->push_back(std::move(frame));
        }
    }
    SharedFrames shared = std::move(frames);
    drawn.emplace(key, shared);
    return shared;
}

void GameContentHelper::addEffect(const SharedFrames& frames, const platform::Rectangle& canvas, platform::Point topLeft,
                                  double scaleX, double scaleY, double rotation) {
    // Without frames the effect would never reach its end; missing art shows nothing.
    if (frames->empty() || !main_.mainSprite) return;
    auto effect = std::make_shared<ReadyVectorAnimation>(frames, canvas, false);
    effect->setPosition(topLeft.x, topLeft.y);
    effect->setScaleX(scaleX);
    effect->setScaleY(scaleY);
    effect->setRotation(rotation);
    main_.effects2.push_back(effect);
    main_.mainSprite->addChild(effect);
}

// The half sizes turn a centre into a corner: a poof at (200, 100) is placed at (144.5, 67). They
// are not scaled, so at scale 2 the 222 × 132 picture has its middle at (255.5, 133).
void GameContentHelper::addPoofAnim(double x, double y, double scaleX, double scaleY, double rotation) {
    addEffect(poofFrames_, poofCanvas_, {x - POOF_HALF_WIDTH, y - POOF_HALF_HEIGHT}, scaleX, scaleY, rotation);
}

// The gem is awarded even when addEffect shows nothing, so the player's count never depends on the
// art or the scene. The award comes before the two UI calls so that they run with the gem already
// counted.
void GameContentHelper::addGemPoofAnim(const SharedFrames& frames, double x, double y, double scaleX, double scaleY) {
    addEffect(frames, gemPoofCanvas_, {x - GEM_POOF_ORIGIN_X, y - GEM_POOF_ORIGIN_Y}, scaleX, scaleY, 0);
    main_.awardGem();
    main_.uiManager->updateGemsCounter();
    main_.uiManager->assesShopScreenItemsState();
}

void GameContentHelper::addIceGemPoofAnim(double x, double y, double scaleX, double scaleY) {
    addGemPoofAnim(iceGemPoofFrames_, x, y, scaleX, scaleY);
}

void GameContentHelper::addStoneGemPoofAnim(double x, double y, double scaleX, double scaleY) {
    addGemPoofAnim(stoneGemPoofFrames_, x, y, scaleX, scaleY);
}

void GameContentHelper::addWoodGemPoofAnim(double x, double y, double scaleX, double scaleY) {
    addGemPoofAnim(woodGemPoofFrames_, x, y, scaleX, scaleY);
}

// The splash is placed by its own origin, without an offset, and goes into effects rather than
// effects2, because it is a live clip and not a ReadyVectorAnimation.
void GameContentHelper::addWaterSplash(double x, double y, double scaleX, double scaleY) {
    auto splash = platform::createAsset("WaterSplashMC");
    if (!splash || !main_.mainSprite) return;
    splash->setPosition(x, y);
    splash->setScaleX(scaleX);
    splash->setScaleY(scaleY);
    main_.effects.push_back(splash);
    main_.mainSprite->addChild(splash);
}

// The value is stored before the scene is tested, so lastDamageShown reports it even when there is
// no sprite to show the pop-up in.
void GameContentHelper::addDamageMC(double x, double y, int value) {
    lastDamage_ = value;
    if (!main_.mainSprite) return;
    auto pop = std::make_shared<DamagePop>(x, y, value);
    pop->pop();
    main_.mainSprite->addChild(pop);
}

// Velocity is applied whenever it is set, even as zero, while the values tested by given treat
// zero as unset. A critter therefore cannot be given zero damping through its description; it
// keeps what its constructor chose. The append comes last, so enemyActors receives a critter only
// once it is set up.
CritterPtr GameContentHelper::addEnemyCritter(const platform::ContainerPtr& container, const CritterInfo& info) {
    if (!container) return nullptr;
    CritterPtr critter = makeCritter(container, info);
    if (!critter) return nullptr;
    if (info.velocity()) critter->setVelocity(*info.velocity());
    if (given(info.linearDamping())) critter->setLinearDamping(*info.linearDamping());
    if (given(info.torqueForce())) critter->setTorqueForce(*info.torqueForce());
    if (given(info.angularVelocity())) critter->setAngularVelocity(*info.angularVelocity());
    if (given(info.angularDamping())) critter->setAngularDamping(*info.angularDamping());
    if (given(info.rotation())) critter->setRotation(*info.rotation());
    if (info.mirroredCostume()) critter->setMirroredCostume(true);
    if (info.frameCounter() > 0) critter->setFrameCounter(info.frameCounter());
    main_.enemyActors.push_back(critter);
    return critter;
}

const CritterWave& GameContentHelper::penguinSlideRound() {
    static const CritterWave round{{{0, {CritterRow(CritterInfo::PENGUIN, 2800, 70).moving(-10, 10)}}}};
    return round;
}

// Size and launch speed rise together, from scale 0.8 at 17 to scale 1.1 at 20. The last fish is
// the odd one: it drifts sideways, spins the other way and is mirrored, with its turn negated to
// match.
const CritterWave& GameContentHelper::fishTricksRound() {
    using R = CritterRow;
    constexpr auto FISH = CritterInfo::FISH;
    static const CritterWave round{{{0,
                                     {R(FISH, 1495, 740, 0.8).moving(0, -17).spinning(-0.5).turned(90),
                                      R(FISH, 1545, 735, 0.9).moving(0, -18).spinning(-0.45).turned(90),
                                      R(FISH, 1605, 745, 1).moving(0, -19).spinning(-0.4).turned(90),
                                      R(FISH, 1670, 695, 1.1).moving(1, -20).spinning(0.5).turned(-90).mirrored()}}}};
    return round;
}

// The group order is fixed by penguin24Frame, which picks them by index. The first pair moves
// towards each other from 240 and 1620, the second apart from 750 and 1100; in both, the penguin
// moving to the right is the mirrored one.
const CritterWave& GameContentHelper::penguinPairs() {
    using R = CritterRow;
    constexpr auto PENGUIN = CritterInfo::PENGUIN;
    static const CritterWave pairs{{
        {0,
         {R(PENGUIN, 240, 75).moving(2, 2).mirrored().living(PAIR_LIFETIME),
          R(PENGUIN, 1620, 75).moving(-2, 2).living(PAIR_LIFETIME)}},
        {0,
         {R(PENGUIN, 750, 75).moving(-2, 2).living(PAIR_LIFETIME),
          R(PENGUIN, 1100, 75).moving(2, 2).mirrored().living(PAIR_LIFETIME)}},
    }};
    return pairs;
}

void GameContentHelper::bring(const CritterWave::Group& group) {
    for (const CritterInfo& info : group.critters) addEnemyCritter(main_.mainSprite, info);
}

void GameContentHelper::startContinuousPenguinSlide() {
    auto timer = std::make_shared<PauseTimer>(SLIDE_FIRST_MS, 1);
    // The listener needs its own id to remove itself, but the id exists only once addEventListener
    // returns. The shared slot is captured first and filled afterwards.
    auto id = std::make_shared<platform::ListenerId>(0);
    // A strong pointer inside the timer's own listener would be a cycle that keeps the timer alive
    // for good.
    std::weak_ptr<PauseTimer> weak = timer;
    *id = timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE,
                                  [this, weak, id](platform::Event&) { onPenguinSlideComplete(weak, *id); });
    timer->start();
    penguinSlide_ = true;
    main_.registerRunningTimer(timer, *id);
}

// Stopping only clears the flag, so the timer runs on to its next completion and detaches there. A
// stop 1 s after a penguin leaves 3 s of waiting, after which none appears.
void GameContentHelper::onPenguinSlideComplete(const std::weak_ptr<PauseTimer>& weak, platform::ListenerId self) {
    auto timer = weak.lock();
    if (!timer) return;
    if (!penguinSlide_) {
        timer->removeEventListener(self);
        return;
    }
    bring(penguinSlideRound().groups.front());
    // The first run lasts 40 ms and later ones 4000 ms, so the delay is changed before the
    // finished timer is reset and started again.
    timer->setDelay(SLIDE_PERIOD_MS);
    timer->reset();
    timer->start();
}

// Paused frames skip the handler altogether, so the frame counters stand still and resume where
// they were.
platform::ListenerId GameContentHelper::onEachFrame(void (GameContentHelper::*handler)()) {
    return main_.addEventListener(platform::Event::ENTER_FRAME, [this, handler](platform::Event&) {
        if (!main_.gamePaused()) (this->*handler)();
    });
}

// Zero means no listener. Clearing the caller's id makes a second detach harmless and lets the
// isRunning queries answer from the id alone.
void GameContentHelper::detach(platform::ListenerId& id) {
    if (id) main_.removeEventListener(id);
    id = 0;
}

// Detaching first keeps a repeated start from leaving two listeners that would both advance the
// counter.
void GameContentHelper::startContinuousFishTricks() {
    detach(fishTricks_);
    fishCounter_ = FISH_START_COUNT;
    fishTricks_ = onEachFrame(&GameContentHelper::fishTricksFrame);
}

void GameContentHelper::stopContinuousFishTricks() { detach(fishTricks_); }

void GameContentHelper::fishTricksFrame() {
    // Counting from 120, the 61st call reaches 181 and passes the test; from 0 it then takes 181
    // calls.
    if (++fishCounter_ <= FISH_PERIOD) return;
    fishCounter_ = 0;
    bring(fishTricksRound().groups.front());
}

void GameContentHelper::startContinuousPenguin24() {
    detach(penguin24_);
    pairCounter1_ = PAIR1_START_COUNT;
    pairCounter2_ = PAIR2_START_COUNT;
    penguin24_ = onEachFrame(&GameContentHelper::penguin24Frame);
}

void GameContentHelper::stopContinuousPenguin24() { detach(penguin24_); }

// Both counters share one period, so the head start of 80 against 40 keeps the second pair 40
// frames behind the first in every round.
void GameContentHelper::penguin24Frame() {
    ++pairCounter1_;
    ++pairCounter2_;
    if (pairCounter1_ > PAIR_PERIOD) {
        pairCounter1_ = 0;
        bring(penguinPairs().groups[0]);
    }
    if (pairCounter2_ > PAIR_PERIOD) {
        pairCounter2_ = 0;
        bring(penguinPairs().groups[1]);
    }
}

}  // namespace vlork
