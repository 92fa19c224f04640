/*
 * Turns the live state of the game object into ordered JSON, reading the managers and actor lists
 * without changing them. The full report lists blocks, critters and checkpoints one by one, while
 * the trace gives counts together with the current frame's sounds and the playing music. Both
 * share the screen and hero parts. A single thing that is absent becomes null, whereas a list with
 * nothing in it stays an empty array or object.
 */
#include "game/GameReport.h"

#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/critters/Critter.h"
#include "game/actor/item/Block.h"
#include "game/util/PhysVals.h"
#include "game/manager/LevelManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/UiManager.h"
#include "platform/Runtime.h"

namespace vlork {

namespace {

// Knocked out is tested before stunned, so a hero who is both reports the former. Frozen is a
// knocked-out hero whose costume shows the ice-cube frame; without a costume the answer falls back
// to knockedOut.
const char* heroState(const VlorkActor& hero) {
    if (hero.knockedOut()) {
        const auto* look = hero.vlorkCostume();
        const bool frozen = look && look->currFrameId() == VlorkMC_VectorAnimations::ICE_CUBED_ANIM_FRAME;
        return frozen ? "frozen" : "knockedOut";
    }
    return hero.stunned() ? "stunned" : "normal";
}

const char* critterKind(std::int32_t code) {
    switch (code) {
        case CritterInfo::BEAR: return "Bear";
        case CritterInfo::POLAR_BEAR: return "PolarBear";
        case CritterInfo::PENGUIN: return "Penguin";
        case CritterInfo::RAM: return "Ram";
        case CritterInfo::BEAVER: return "Beaver";
        case CritterInfo::FISH: return "Fish";
        default: return "";
    }
}

}  // namespace

nlohmann::ordered_json GameReport::screen(const VlorkMain& main) {
    std::string name = main.uiManager->screen();
    // An empty name becomes JSON null rather than an empty string.
    if (name.empty()) return nullptr;
    return name;
}

nlohmann::ordered_json GameReport::level(const VlorkMain& main) {
    // The attached frame loop decides whether a level is on, so a finished level is still
    // reported, with its ended flag, for as long as the loop stays attached.
    if (!main.frameLoopAttached()) return nullptr;
    return {{"number", main.levelManager->levelNum()},
            {"ended", main.levelEnded()},
            {"won", main.levelWon()},
            {"frameTime", main.levelFrameTime()}};
}

nlohmann::ordered_json GameReport::hero(const VlorkMain& main) {
    const auto& hero = main.vlork();
    // A destroyed hero may still be held by the game object, so the pointer alone does not show
    // that there is one.
    if (!hero || hero->isDestroyed()) return nullptr;
    return {{"x", hero->costumeX()}, {"y", hero->costumeY()}, {"hp", hero->hp()}, {"state", heroState(*hero)}};
}

nlohmann::ordered_json GameReport::blocks(const VlorkMain& main) {
    // A default-made JSON value is null, so the array is made explicitly to stay an array when no
    // block qualifies.
    nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
    for (const auto& actor : main.itemActors) {
        const auto* block = dynamic_cast<const Block*>(actor.get());
        if (!block || block->isDestroyed()) continue;
        const b2Body* body = block->body();
        blocks.push_back({{"kind", block->kindName()},
                          {"x", block->costumeX()},
                          {"y", block->costumeY()},
                          {"angle", body ? double(body->GetAngle()) * PhysVals::RAD_TO_DEG : 0.0},
                          {"hp", block->hp()},
                          {"static", body && body->GetType() == b2_staticBody},
                          {"gem", block->holdsGem()}});
    }
    return blocks;
}

// The kind name comes from contactCheckType through critterKind, which answers an empty string for
// a code it does not know. Destroyed critters still in the list are left out.
nlohmann::ordered_json GameReport::critters(const VlorkMain& main) {
    nlohmann::ordered_json critters = nlohmann::ordered_json::array();
    for (const auto& actor : main.enemyActors) {
        const auto* critter = dynamic_cast<const Critter*>(actor.get());
        if (!critter || critter->isDestroyed()) continue;
        critters.push_back({{"kind", critterKind(critter->contactCheckType())},
                            {"x", critter->costumeX()},
                            {"y", critter->costumeY()},
                            {"scale", critter->scale()},
                            {"knockedOut", critter->knockedOut()}});
    }
    return critters;
}

nlohmann::ordered_json GameReport::report(const VlorkMain& main) {
    nlohmann::ordered_json checkpoints = nlohmann::ordered_json::array();
    // Unlike blocks and critters, checkpoints are not filtered by destruction: whatever the list
    // holds counts as live.
    for (const auto& actor : *main.checkPointActors) {
        const auto* cp = dynamic_cast<const CheckPoint*>(actor.get());
        if (!cp) continue;
        checkpoints.push_back({{"kind", cp->kind()}, {"x", cp->centre().x}, {"y", cp->centre().y}});
    }
    // A braced list whose entries are all pairs led by a string becomes a JSON object, and
    // ordered_json keeps the keys in the order written.
    return {{"screen", screen(main)},
            {"level", level(main)},
            {"hero", hero(main)},
            {"totals",
             {{"score", main.score()},
              {"levelScore", main.levelScore()},
              {"gems", main.gemsNumTotal()},
              {"levelGems", main.levelNumGems()},
              {"crittersDefeated", main.crittersDefeated()}}},
            {"checkpoints", std::move(checkpoints)},
            {"build", main.buildMode()},
            {"blocks", blocks(main)},
            {"critters", critters(main)},
            {"levelStates", main.uiManager->levelStates()}};
}

// Walks back from the end of the log until it meets an older frame, so the cost follows this
// frame's plays and not the log's length. With entries from frames 7, 8 and 8 at frame count 8, it
// returns the last two in playing order. A silent frame gives an empty array.
nlohmann::ordered_json GameReport::sounds() {
    platform::Runtime& runtime = platform::Runtime::current();
    const auto& log = runtime.sound().log();
    // The log is in the order of play, so this frame's plays are at its end.
    auto first = log.end();
    while (first != log.begin() && std::prev(first)->frame == runtime.frameCount()) --first;
    nlohmann::ordered_json plays = nlohmann::ordered_json::array();
    for (auto it = first; it != log.end(); ++it) plays.push_back({{"name", it->name}, {"volume", it->volume}});
    return plays;
}

// A track without a channel is left out, so silence gives an empty object.
nlohmann::ordered_json GameReport::music(const VlorkMain& main) {
    nlohmann::ordered_json tracks = nlohmann::ordered_json::object();
    for (SoundManager::Music m : SoundManager::ALL_MUSIC)
        if (const auto& channel = main.soundManager->trackChannel(m))
            tracks[SoundManager::trackAsset(m)] = channel->volume();
    return tracks;
}

// Blocks, critters and effects are plain list sizes, so a destroyed entry that the report would
// skip counts here until it leaves its list. Broken parts have no list used here and are counted
// by type among all actors. Effects adds two lists, as splashes and poofs are kept apart.
nlohmann::ordered_json GameReport::trace(const VlorkMain& main) {
    int parts = 0;
    for (const auto& actor : main.actors)
        if (actor->type() == Actor::TYPE_BROKEN_BUILDING_BLOCK) ++parts;
    return {{"screen", screen(main)},
            {"hero", hero(main)},
            {"sounds", sounds()},
            {"music", music(main)},
            {"blocks", main.itemActors.size()},
            {"parts", parts},
            {"critters", main.enemyActors.size()},
            {"effects", main.effects.size() + main.effects2.size()}};
}

}  // namespace vlork
