/*
 * Builds the JSON of the end-of-run report and of a trace line, and finds the controls the report
 * lists. makeReport calls visibleControls, which walks the tree below the stage depth first;
 * collectControls tests what it meets with isControl and isPointerReachable, then measures it with
 * visibleBounds. No state is kept between calls, so a result describes the tree as it stands at
 * that moment.
 */
#include "platform/Report.h"

#include <cmath>

#include "platform/DisplayObjectContainer.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Whether the object does something of its own when pressed, beyond showing the hand.
bool reactsItself(const DisplayObject& o) {
    return dynamic_cast<const SimpleButton*>(&o) || o.hasEventListener(MouseEvent::CLICK) ||
           o.hasEventListener(MouseEvent::MOUSE_DOWN);
}

}  // namespace

bool isPointerReachable(const DisplayObject& o) {
    if (!o.parent() || !o.stage()) return false;
    if (!o.isInteractive() || !o.mouseEnabled() || !o.isEffectivelyVisible()) return false;
    // The walk goes up to the root, so mouseChildren turned off on the stage itself also counts;
    // visibleControls does not look at that flag.
    for (const DisplayObjectContainer* p = o.parent(); p; p = p->parent())
        if (!p->mouseChildren()) return false;
    return true;
}

bool isControl(const DisplayObject& o) {
    if (!o.parent()) return false;
    // A button counts even while it takes no pointer events; isPointerReachable is what keeps such
    // a one out of the list.
    if (dynamic_cast<const SimpleButton*>(&o)) return true;
    return o.isInteractive() && (o.useHandCursor() || reactsItself(o));
}

std::optional<Rectangle> visibleBounds(const DisplayObject& o) {
    const Stage* stage = o.stage();
    if (!stage) return std::nullopt;
    Rectangle b = o.getBounds(stage);
    if (const auto& clip = o.screenClip()) b = b.intersect(*clip);
    // Stops before the stage, whose size makes the last cut below.
    for (const DisplayObjectContainer* p = o.parent(); p && p != stage; p = p->parent()) {
        if (const auto& clip = p->screenClip()) b = b.intersect(*clip);
        if (const auto& sr = p->scrollRect()) {
            // The window stays where the unscrolled container would put its origin.
            Matrix frame = p->concatenatedMatrix() * Matrix::translation(sr->x, sr->y);
            b = b.intersect(frame.transformRect({0, 0, sr->width, sr->height}));
        }
    }
    b = b.intersect({0, 0, stage->stageWidth(), stage->stageHeight()});
    if (b.isEmpty()) return std::nullopt;
    return b;
}

namespace {

// Rounds the edges outward, not the size: left 10.4 and right 20.2 give x 10 and width 11.
// Rounding x and width (9.8) separately would end at 20 and lose the last pixel.
Rectangle enclosingPixels(const Rectangle& r) {
    double left = std::floor(r.left()), top = std::floor(r.top());
    return {left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top};
}

// `insideControl`: an ancestor is listed. A part of it that only shows the hand (its art, its
// badge) is pressed with it and is not listed again.
void collectControls(const DisplayObject& o, bool insideControl, std::vector<ControlInfo>& out) {
    if (!o.visible()) return;
    if (isControl(o) && isPointerReachable(o) && (!insideControl || reactsItself(o))) {
        if (auto b = visibleBounds(o)) {
            out.push_back({o.path(), enclosingPixels(*b)});
            // Passed by value, so this reaches the descendants but not the siblings. A control
            // with no visible part leaves it unchanged, and a child that only shows the hand can
            // then be listed itself.
            insideControl = true;
        }
    }
    auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (!c || !c->mouseChildren()) return;
    for (const auto& child : c->children()) collectControls(*child, insideControl, out);
}

// The application's keys follow the shell's own, in the order the application gave them.
void appendGame(nlohmann::ordered_json& out, const nlohmann::ordered_json& game) {
    if (!game.is_object()) return;
    // A key the shell has already written, such as "frames", keeps its place but takes the
    // application's value.
    for (auto it = game.begin(); it != game.end(); ++it) out[it.key()] = it.value();
}

}  // namespace

std::vector<ControlInfo> visibleControls(const Stage& stage) {
    std::vector<ControlInfo> out;
    for (const auto& child : stage.children()) collectControls(*child, false, out);
    return out;
}

nlohmann::ordered_json makeReport(std::uint64_t frames, const std::vector<std::string>& errors,
                                  const Stage& stage, const nlohmann::ordered_json& game) {
    nlohmann::ordered_json report;
    report["frames"] = frames;
    report["errors"] = errors;
    // Made as an array so that a stage without controls gives [] and not null.
    auto controls = nlohmann::ordered_json::array();
    for (const ControlInfo& c : visibleControls(stage)) {
        controls.push_back({{"path", c.path},
                            {"x", std::lround(c.bounds.x)},
                            {"y", std::lround(c.bounds.y)},
                            {"width", std::lround(c.bounds.width)},
                            {"height", std::lround(c.bounds.height)}});
    }
    report["controls"] = std::move(controls);
    appendGame(report, game);
    return report;
}

nlohmann::ordered_json makeTraceLine(std::uint64_t frame, const nlohmann::ordered_json& game) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    appendGame(line, game);
    return line;
}

}  // namespace platform
