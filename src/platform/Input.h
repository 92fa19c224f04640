#pragma once

#include <cstdint>

namespace platform {

// One notice from the outside world, in the form the stage understands. The window
// shell turns SDL events into these; headless runs read them from an input script.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        TouchBegin,  // `id`: the device's own id of the finger; the stage maps it to a touch point
        TouchMove,
        TouchEnd,
        MouseDown,  // the left button; it is a touch point like a finger while held
        MouseMove,
        MouseUp,
        FocusLost,
        FocusGained,
        Resize,
    };
    Kind kind;
    std::int64_t id = 0;
    double x = 0;
    double y = 0;
    int keyCode = 0;
    int width = 0;
    int height = 0;
};

// Key codes the game uses (upper-case ASCII for letters and digits).
namespace Keys {
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int SPACE = 32;
constexpr int ENTER = 13;
constexpr int ESCAPE = 27;
}  // namespace Keys

}  // namespace platform
