/*
 * Turns level scripts into actions. levelMusic and script store a list of steps in
 * current_.scripts and hang a copy of it on a trigger, while the small factory methods make the
 * steps. A wave step goes through runWave, which sorts the groups by time, to bring, which adds
 * the critters; after delays the later groups with timers registered with main_.
 */
#include "game/manager/LevelManager.h"

#include <algorithm>

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/manager/UiManager.h"
#include "game/util/PauseTimer.h"

namespace vlork {

// The machinery that every level's script shares: the music of the start and end triggers,
// checkpoint functions made of steps, waves of critters and the registered timers of their
// later groups.

void LevelManager::levelMusic(Music track, MusicFades fades, std::vector<Step> atStart) {
    // Put in front of the level's own steps, so the change of music is the first thing the start
    // trigger does.
    atStart.insert(atStart.begin(), call([this, track, fades] {
                       main_.soundManager->stopMusic(Music::Menu, true, fades.menuOut);
                       main_.soundManager->playMusic(track, true, true, fades.trackIn);
                   }));
    current_.scripts.push_back({LevelScript::AT_START, {}, std::move(atStart)});
    // The trigger holds a copy of the script. A reference into the vector would dangle once a
    // later push_back made it grow.
    current_.startLevelTrigger = [script = current_.scripts.back()] { script.run(); };
    // Undoes the start: the level's track fades out and the menu music comes back. It is not
    // stored in current_.scripts, so reading the scripts does not show it.
    current_.endLevelTrigger = [this, track, fades] {
        main_.soundManager->stopMusic(track, true, fades.trackOut);
        main_.soundManager->playMusic(Music::Menu, true, true, fades.menuIn);
    };
}

// Kind and centre are copied at this call, so a checkpoint moved afterwards would leave the stored
// script with its old place.
void LevelManager::script(const CheckPointPtr& checkpoint, std::vector<Step> steps) {
    current_.scripts.push_back({checkpoint->kind(), checkpoint->centre(), std::move(steps)});
    checkpoint->setTriggerFunction([script = current_.scripts.back()] { script.run(); });
}

// The same three numbers go into the action and into the readable Zoom, so that both describe one
// zoom.
LevelScript::Step LevelManager::zoom(double factor, double offsetX, double offsetY) {
    return {[this, factor, offsetX, offsetY] { main_.zoomGameContent(factor, offsetX, offsetY); },
            LevelScript::Zoom{factor, offsetX, offsetY}};
}

// With ms at 0 the message stays until something hides it.
LevelScript::Step LevelManager::message(double x, double y, std::string text, double ms) {
    return call([this, x, y, text = std::move(text), ms] { main_.uiManager->showMessage({x, y}, text, ms); });
}

LevelScript::Step LevelManager::hideMessage() {
    return call([this] { main_.uiManager->hideMessage(); });
}

LevelScript::Step LevelManager::itemsBarInstructions() {
    return call([this] { main_.uiManager->showItemsBarInstructionsScreen(); });
}

LevelScript::Step LevelManager::wave(const CritterWave& critters) {
    // The action and the critters field share this one copy, so what a reader of the script sees
    // is what will run.
    auto w = std::make_shared<const CritterWave>(critters);
    return {[this, w] { runWave(*w); }, std::nullopt, w};
}

LevelScript::Step LevelManager::cry(void (SoundManager::*play)(double), double factor) {
    return call([this, c = CritterWave::Cry{play, factor}] { playCry(c); });
}

LevelScript::Step LevelManager::spawner(bool on, void (GameContentHelper::*start)(),
                                        void (GameContentHelper::*stop)(), const CritterWave& round) {
    // The choice between start and stop is made when the step is built, but the helper is looked
    // up when it runs. A stopping step carries no critters.
    return {[this, switchTo = on ? start : stop] { (main_.gameContentHelper.get()->*switchTo)(); }, std::nullopt,
            on ? std::make_shared<const CritterWave>(round) : nullptr};
}

LevelScript::Step LevelManager::penguinSlide(bool on) {
    return spawner(on, &GameContentHelper::startContinuousPenguinSlide, &GameContentHelper::stopContinuousPenguinSlide,
                   GameContentHelper::penguinSlideRound());
}

LevelScript::Step LevelManager::fishTricks(bool on) {
    return spawner(on, &GameContentHelper::startContinuousFishTricks, &GameContentHelper::stopContinuousFishTricks,
                   GameContentHelper::fishTricksRound());
}

LevelScript::Step LevelManager::penguinPairs() {
    return spawner(true, &GameContentHelper::startContinuousPenguin24, &GameContentHelper::stopContinuousPenguin24,
                   GameContentHelper::penguinPairs());
}

LevelScript::Step LevelManager::call(std::function<void()> run) { return {std::move(run)}; }

// The test is made when the step runs, not when it is built. Zoom and critters stay on the step,
// so a reader sees them even if the test would fail.
LevelScript::Step LevelManager::when(std::function<bool()> test, Step step) {
    step.run = [test = std::move(test), run = std::move(step.run)] {
        if (test() && run) run();
    };
    return step;
}

void LevelManager::runWave(const CritterWave& wave) {
    const std::shared_ptr<VlorkActor>& hero = main_.vlork();
    // Read once at the start of the wave: with the hero at 500, a critter listed at 100 comes at
    // 600, even in a later group when the hero has moved on.
    const double dx = wave.besideHero && hero ? hero->costumeX() : 0;
    // The timers keep their own copy, so a wave may be handed over by value.
    auto w = std::make_shared<const CritterWave>(wave);
    // One timer per time, started in the order the times first appear in the table.
    std::vector<double> times;
    // Groups at 0, 2000 and 0 ms give the times 0 and 2000: both zero groups come together and one
    // timer serves the third. Exact comparison works because the same stored values are compared.
    for (const CritterWave::Group& g : wave.groups)
        if (std::find(times.begin(), times.end(), g.atMs) == times.end()) times.push_back(g.atMs);
    for (const double t : times) {
        auto groupsAt = [this, w, t, dx] {
            for (const CritterWave::Group& g : w->groups)
                if (g.atMs == t) bring(g, dx);
        };
        // A time of zero or less runs inside this call, without waiting for a timer.
        if (t <= 0)
            groupsAt();
        else
            after(t, groupsAt);
    }
}

void LevelManager::bring(const CritterWave::Group& group, double dx) {
    // Each info is taken by value, so the shift by dx leaves the shared wave unchanged.
    for (CritterInfo info : group.critters) {
        info.setX(info.x() + dx);
        main_.gameContentHelper->addEnemyCritter(main_.mainSprite, info);
    }
    for (const CritterWave::Cry& c : group.cries) playCry(c);
    if (group.okToEndDefense) main_.okToEndDefense = true;
    // Ending the level comes last, after the group's critters and cries.
    if (group.won) main_.endLevel(true);
}

void LevelManager::playCry(const CritterWave::Cry& c) {
    (main_.soundManager.get()->*c.play)(SoundManager::SFX_VOLUME * c.factor);
}

void LevelManager::after(double ms, std::function<void()> step) {
    auto timer = std::make_shared<PauseTimer>(ms, 1);
    const platform::ListenerId done =
        timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [step = std::move(step)](platform::Event&) {
            step();
        });
    timer->start();
    // The local pointer ends with this function, so the timer and its listener id are handed on to
    // main_.
    main_.registerRunningTimer(timer, done);
}

}  // namespace vlork
