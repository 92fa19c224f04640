#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Geometry.h"

namespace platform {

class DisplayObject;
class Stage;

// Whether a pointer could reach the object: it is on the stage, it and every ancestor are
// visible, it takes pointer events itself and no ancestor keeps them from its children.
bool isPointerReachable(const DisplayObject& o);

// A control is something a person would press: a SimpleButton, or any other interactive
// object below the stage that shows the hand pointer (button mode) or listens for clicks
// or presses. (visibleControls lists a control inside another one only when it is a
// SimpleButton or listens itself: a part that just shows the hand is pressed with its control.)
bool isControl(const DisplayObject& o);

// The part of the object a person can see, in stage (screen) pixels: its bounds cut by the
// scroll rectangles of its ancestors and by the stage. Nothing when none of it shows.
std::optional<Rectangle> visibleBounds(const DisplayObject& o);

struct ControlInfo {
    std::string path;
    Rectangle bounds;  // visible bounds, whole pixels enclosing them
};

// Every pointer-reachable control with a visible part, in display order (bottom first), each
// once: inside a listed control, only SimpleButtons and objects with click or press listeners
// of their own are listed too.
std::vector<ControlInfo> visibleControls(const Stage& stage);

// The end-of-run report: frames, errors, controls, then the keys of the application's part
// (`game`) in the order the application gave them.
nlohmann::ordered_json makeReport(std::uint64_t frames, const std::vector<std::string>& errors,
                                  const Stage& stage, const nlohmann::ordered_json& game);

// One trace line: frame, then the keys of the application's part in its order.
nlohmann::ordered_json makeTraceLine(std::uint64_t frame, const nlohmann::ordered_json& game);

}  // namespace platform
