/*
 * Runs one frame: it steps the physics, scrolls, updates the actor lists, retires finished
 * effects, then checks for the hero's death and any pending mode change. Modes asked for through
 * the next-update flags therefore start after the actor passes, not in the middle of one. A paused
 * game only refreshes the direction arrow and the clock, and a level preview leaves before the
 * end-of-level and mode checks.
 */
#include "game/VlorkMain.h"

#include <algorithm>

#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/manager/TimeManager.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysicsWorld.h"

namespace vlork {

using platform::Event;

namespace {

constexpr int VELOCITY_ITERATIONS = 10;
constexpr int POSITION_ITERATIONS = 10;
constexpr std::int32_t FRAME_MS = 25;

}  // namespace

void VlorkMain::attachFrameLoop() {
    if (frameListener_) return;
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { game_ENTER_FRAME_Handler(); });
}

void VlorkMain::stepWorld() { physics_->step(timeManager_->getTimeStep(), VELOCITY_ITERATIONS, POSITION_ITERATIONS); }

void VlorkMain::game_ENTER_FRAME_Handler() {
    updateDirectionArrow();
    if (gamePaused_) {
        // Keeps the clock current, so the length of a pause is not taken for lag afterwards.
        prevTime_ = clockNow();
        return;
    }
    const std::int32_t now = clockNow();
    const std::int32_t elapsed = now - prevTime_;
    prevTime_ = now;
    // Collects how far frames run over 25 ms. Two frames of 40 ms add 15 each; the sum of 30
    // passes the limit, a second step runs and 5 remains. Fast frames count against it: 16 ms adds
    // -9.
    accumulator_ += elapsed - FRAME_MS;
    stepWorld();
    if (accumulator_ > FRAME_MS) {
        stepWorld();
        accumulator_ -= FRAME_MS;
        // Read again so that the time spent in the steps above is not counted as lag in the next
        // frame.
        prevTime_ = clockNow();
    }
    scrollCanvas();

    updatePass(actors, false);
    {
        auto checkpoints = checkPointActors;  // a trigger may replace the live list
        updatePass(*checkpoints, true);
    }
    updatePass(enemyActors, false);
    updatePass(itemActors, false);

    const std::size_t effectCount = effects.size();
    for (std::size_t i = 0, seen = 0; seen < effectCount && i < effects.size(); ++seen) {
        auto effect = effects[i];
        auto* clip = dynamic_cast<platform::MovieClip*>(effect.get());
        // An effect that is not a movie clip has no end frame to wait for and goes at its first
        // pass.
        if (!clip || clip->currentFrame() >= clip->totalFrames()) {
            effects.erase(effects.begin() + std::ptrdiff_t(i));
            if (auto* parent = effect->parent()) parent->removeChild(effect.get());
        } else {
            ++i;
        }
    }
    const std::size_t effect2Count = effects2.size();
    for (std::size_t i = 0, seen = 0; seen < effect2Count && i < effects2.size(); ++seen) {
        auto effect = effects2[i];
        effect->nextFrame();
        if (effect->isAtEnd()) {
            effects2.erase(effects2.begin() + std::ptrdiff_t(i));
            if (auto* parent = effect->parent()) parent->removeChild(effect.get());
        } else {
            ++i;
        }
    }

    if (vlorkLocked && vlork_) vlork_->stop();
    if (levelPreview_) {
        scrollCanvas2(previewPoint());
        if (vlork_) vlork_->stop();
        return;
    }
    if (!isZooming) checkDirection();

    if (!levelEnded_ && vlork_) {
        if (vlork_->hp() < 1) endLevel(false);
        else if (vlork_->costumeY() > Actor::MAX_Y_LIMIT) endLevel(false);
    }
    if (startDefenseModeOnNextUpdate) startDefenseMode();
    if (startBuildModeOnNextUpdate) startPathBuilderMode();
    if (playerIsDefending && okToEndDefense && enemyActors.empty()) endDefenseMode();
    if (makeAllItemsInPlayStaticCalled_ && !allItemsAreTurnedStatic_) makeAllItemsInPlayStatic();
    ++levelFrameTime_;
}

void VlorkMain::updatePass(ActorList& list, bool checkpoints) {
    // The entries the list held when the pass began; those added meanwhile wait a frame.
    std::size_t remaining = list.size();
    std::size_t i = 0;
    while (remaining > 0 && i < list.size()) {
        --remaining;
        ActorPtr actor = list[i];
        actor->update();
        if (checkpoints) {
            auto* cp = dynamic_cast<CheckPoint*>(actor.get());
            if (cp && cp->triggerFunctionOnNextUpdate()) cp->callTriggerFunction();
        }
        if (!actor->toBeRemovedOnUpdate) {
            ++i;
            continue;
        }
        // The update or trigger may have changed the list, so the index is trusted only if it
        // still points at this actor; otherwise the actor is looked up by identity and the index
        // is kept within the shorter list.
        if (i < list.size() && list[i] == actor) {
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            std::erase(list, actor);
            i = std::min(i, list.size());
        }
        // Destroyed only once it is out of the list, so code run by the destruction does not find
        // it there.
        actor->destroy(true);
    }
}

void VlorkMain::onVlorkHpChange() {
    if (!vlork_) return;
    uiManager->updatePlayerHP(vlork_->hp() / VlorkActor::VLORK_DEFAULT_HP);
    if (vlork_->hp() < 1) endLevel(false);
}

}  // namespace vlork
