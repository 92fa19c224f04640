/*
 * Brings the game to a known screen for the flow tests by driving it as a player would, with
 * clicks and mouse moves resolved from display paths. SetUp must put its level builder in place
 * before a level starts; the helpers then build on each other, from logo to map to level 1. Input
 * is posted first and takes effect in the frame run after it.
 */
#include "FlowFixture.h"

#include "game/manager/LevelManager.h"
#include "game/util/UtilFunc.h"
#include "platform/InputScript.h"
#include "platform/TextField.h"

void FlowTest::SetUp() {
    vlork::VlorkMain& game = h.game();
    game.levelManager->catalogue = [this, &game](int n, vlork::LevelDescription& d) {
        ++starts[n];
        d.startPos = {300, 472};
        d.terrainDim = {2000, 800};
        b2FixtureDef fd;
        fd.friction = 0.5f;
        // The slab covers x 0 to 2000 and y 500 to 600, so its top lies 28 below the start
        // position.
        b2Body* body = vlork::UtilFunc::createCompositeBoodyFromCoords({{{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}},
                                                                       {0, 500}, fd, b2_staticBody);
        game.addActor(vlork::Actor::create<vlork::Actor>(nullptr, body, nullptr, vlork::Actor::TYPE_TERRAIN));
    };
}

void FlowTest::passLogo() {
    // Gives up silently after 200 frames; the click in toMap then reports the failure.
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

std::string textAt(const platform::DisplayObject& root, const std::string& path) {
    auto* tf = dynamic_cast<platform::TextField*>(vlork::findChild(root, path).get());
    return tf ? tf->text() : "";
}

bool FlowTest::mouseTo(const std::string& path) {
    const platform::ClickTarget target = platform::resolveClick(*h.runtime.stage(), path);
    if (!target.object) return false;
    mouseTo(target.centre.x, target.centre.y);
    return true;
}

platform::Point FlowTest::centreOf(const std::string& path) {
    const platform::ClickTarget target = platform::resolveClick(*h.runtime.stage(), path);
    // The failure is not fatal, so the caller still gets a point back and runs on.
    if (!target.object) ADD_FAILURE() << path << ": " << target.error;
    return target.centre;
}

void FlowTest::mouseTo(double x, double y) {
    h.runtime.postInput({platform::InputEvent::Kind::MouseMove, 0, x, y});
    h.frame();
}
