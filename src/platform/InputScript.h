#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Input.h"

namespace platform {

class DisplayObject;
class Runtime;
class Stage;

// One line of an input script: "FRAME EVENT ARGS", applied at the start of that frame.
struct ScriptEvent {
    std::uint64_t frame = 0;
    int line = 0;
    // For `click PATH` a mouse down (and up), for `press PATH` finger 0's touch begin, both
    // placed at the control's centre when the frame comes.
    InputEvent input{InputEvent::Kind::KeyDown};
    std::string path;  // the control of a click or a press
    bool aimsAtControl() const { return !path.empty(); }
    bool isClick() const { return aimsAtControl() && input.kind == InputEvent::Kind::MouseDown; }
    bool isPress() const { return aimsAtControl() && input.kind == InputEvent::Kind::TouchBegin; }
};

// The largest input script read; a larger file is refused rather than read into memory.
constexpr std::uintmax_t MAX_SCRIPT_BYTES = 64u << 20;

struct InputScript {
    std::string name;                 // the file as messages show it
    std::vector<ScriptEvent> events;  // in file order; frames never decrease
    // The frame of an `end` line, the script's last: a headless run without --frames stops
    // after it, so that a script stands for a whole run.
    std::optional<std::uint64_t> endFrame;
    int endLine = 0;
    std::string error;                // "FILE:LINE: reason" when the script is rejected

    bool ok() const { return error.empty(); }

    // Frames are numbered from 1; lines of the same frame apply in file order, and a
    // frame may not come after a later one. `name` prefixes the error messages. A leading
    // UTF-8 byte order mark is skipped.
    static InputScript parse(std::string_view text, const std::string& name);
    // Reads at most MAX_SCRIPT_BYTES; a file that cannot be read whole is an error.
    static InputScript load(const std::filesystem::path& file);
};

// Where a `click PATH` or `press PATH` lands, worked out when its frame comes.
struct ClickTarget {
    std::shared_ptr<DisplayObject> object;
    Point centre;
    std::string error;  // why there is nothing to click; empty when `object` is set
};

// Finds the object by path (each component searched breadth first below the previous one,
// from the stage) and checks that a pointer could press it at the centre of its visible
// bounds on screen.
ClickTarget resolveClick(const Stage& stage, std::string_view path);

// Feeds a script into the runtime frame by frame.
class InputPlayer {
public:
    explicit InputPlayer(InputScript script) : script_(std::move(script)) {}

    // Posts the events of `frame`: a click becomes a mouse down and up at the target's
    // centre, a press finger 0 going down there. A click or press must be the only pointer,
    // as a person's would have to be for the control to feel it: one that cannot land, or
    // comes while the mouse button or a finger is held, adds a line to `errors` instead.
    void apply(std::uint64_t frame, Runtime& runtime, std::vector<std::string>& errors);
    // Events of frames that never ran.
    std::size_t remaining() const { return script_.events.size() - next_; }

private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace platform
