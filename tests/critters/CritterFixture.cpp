/*
 * Sets up a flat level for the critter tests and reads results back from it. A test spawns
 * critters through the game's own factory, advances frames, then inspects the enemy list, the
 * sound log and the children of the main sprite. Starting again replaces the level, so critters
 * from before no longer count as in the scene.
 */
#include "critters/CritterFixture.h"

#include "game/ui/ScorePop.h"
#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"

using namespace vlork;

RecordingBlock::RecordingBlock(b2Body* body, int material) : Actor(nullptr, body, nullptr, TYPE_BUILDING_BLOCK) {
    setContactCheckType(material);
}

void CritterFixture::start(GameHarness::FlatLevel level) {
    level.groundTop = GROUND;
    // A test may call this again after SetUp, so a level that is already running is torn down
    // first.
    if (game().frameLoopAttached()) game().clearLevel();
    h.startFlatLevel(level);
    h.frames(5);
    // Cleared last, so sounds from the five settling frames never show up in a test's count.
    clearSounds();
}

CritterPtr CritterFixture::spawn(std::int32_t kind, double x, double y, double scale,
                                 const std::function<void(CritterInfo&)>& more) {
    CritterInfo info(kind, x, y, scale);
    if (more) more(info);
    return helper().addEnemyCritter(game().mainSprite, info);
}

std::shared_ptr<RecordingBlock> CritterFixture::recordingBlock(double x, double y, double halfW, double halfH,
                                                               int material, b2BodyType type) {
    b2FixtureDef fd;
    fd.density = 5;
    fd.friction = 0.5f;
    std::vector<std::vector<platform::Point>> box = {{{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}}};
    b2Body* body = UtilFunc::createCompositeBoodyFromCoords(box, {x, y}, fd, type);
    auto block = Actor::create<RecordingBlock>(body, material);
    game().addActor(block);
    return block;
}

bool CritterFixture::inScene(const CritterPtr& c) const {
    return std::find(h.main->enemyActors.begin(), h.main->enemyActors.end(), c) != h.main->enemyActors.end();
}

// The condition is checked after each frame, so the earliest answer is 1, even if it held
// beforehand.
int CritterFixture::frameUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        h.frame();
        if (done()) return i;
    }
    return -1;
}

std::vector<platform::SoundMixer::PlayRecord> CritterFixture::played(const std::string& prefix) {
    std::vector<platform::SoundMixer::PlayRecord> out;
    for (const auto& r : h.runtime.sound().log())
        if (r.name.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
}

int CritterFixture::lastScorePop() {
    int value = -1;
    // A later child overwrites an earlier one, so the last pop-up in child order wins.
    for (const auto& child : game().mainSprite->children())
        if (auto* p = dynamic_cast<ScorePop*>(child.get())) value = p->value();
    return value;
}

int CritterFixture::scorePopCount() {
    int n = 0;
    for (const auto& child : game().mainSprite->children()) n += dynamic_cast<ScorePop*>(child.get()) != nullptr;
    return n;
}
