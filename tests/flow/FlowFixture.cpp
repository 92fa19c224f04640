/*
 * Gives each level the same flat ground, counts its starts, and steps the game from the logo to
 * the map or into level 1. A failed ASSERT in a step leaves only that step, so its caller still
 * goes on.
 */
#include "FlowFixture.h"

#include "game/manager/LevelManager.h"
#include "game/util/UtilFunc.h"

void FlowTest::SetUp() {
    vlork::VlorkMain& game = h.game();
    game.levelManager->catalogue = [this, &game](int n, vlork::LevelDescription& d) {
        ++starts[n];
        d.startPos = {300, 472};
        d.terrainDim = {2000, 800};
        b2FixtureDef fd;
        fd.friction = 0.5f;
        // The slab's top edge lies at y 500, 28 below the start at 472, and it spans the full 2000
        // of the terrain's width.
        b2Body* body = vlork::UtilFunc::createCompositeBoodyFromCoords({{{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}},
                                                                       {0, 500}, fd, b2_staticBody);
        game.addActor(vlork::Actor::create<vlork::Actor>(nullptr, body, nullptr, vlork::Actor::TYPE_TERRAIN));
    };
}

void FlowTest::passLogo() {
    // The cap of 200 frames turns a logo that never ends into a failed check in the caller instead
    // of a hang.
    for (int i = 0; i < 200 && ui().screen() == "logo"; ++i) h.frame();
}

void FlowTest::toMap() {
    passLogo();
    ASSERT_TRUE(h.click("mainScreen/startBtn"));
    ASSERT_EQ(ui().screen(), "map");
}

void FlowTest::intoLevel1() {
    toMap();
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(500);
    ASSERT_EQ(ui().screen(), "level");
}
