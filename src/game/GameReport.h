#pragma once

#include <nlohmann/json.hpp>

namespace vlork {

class VlorkMain;

// The game's part of the headless report and trace: what a script needs to follow a run.
class GameReport {
public:
    // "screen"; "level" (number, ended, won, frameTime), null outside a level; "hero" (x, y
    // in content pixels of its costume, hp, state: normal, stunned, knockedOut or frozen),
    // null without one; "totals"; "checkpoints" (the live list: kind and sensor centre);
    // "build" (VlorkMain::buildMode); "blocks" (each placed block in placing order: kind as its
    // class name, x, y in content pixels of its art, angle in degrees, hp, static, gem);
    // "critters" (each live critter in list order: kind as its class name, x, y in content
    // pixels of its costume, scale, knockedOut); "levelStates" (the level map's, as its
    // selectors stand now).
    static nlohmann::ordered_json report(const VlorkMain& main);
    // "screen" and "hero", as in the report; "sounds", the plays of this frame in order,
    // each with its asset name and the volume it was started with; "music", each track
    // that plays (fading out included) by its asset name, with its channel's volume now;
    // "blocks", "parts", "critters" and "effects", the numbers of placed blocks, broken parts,
    // critters and effects playing in the scene.
    static nlohmann::ordered_json trace(const VlorkMain& main);
    // The screen on top (see UiManager::screen); null when nothing shows.
    static nlohmann::ordered_json screen(const VlorkMain& main);

private:
    static nlohmann::ordered_json level(const VlorkMain& main);
    static nlohmann::ordered_json hero(const VlorkMain& main);
    static nlohmann::ordered_json blocks(const VlorkMain& main);
    static nlohmann::ordered_json sounds();
    static nlohmann::ordered_json music(const VlorkMain& main);
    static nlohmann::ordered_json critters(const VlorkMain& main);
};

}  // namespace vlork
