#pragma once

#include <cstdint>
#include <string>

#include "platform/Sprite.h"

namespace vlork {

// A number that floats up from a point in the game content and goes away by itself: made
// at the point, started with pop(), then added to a container by its maker. It takes itself
// off that container when its tween ends, also after the level that made it was cleared.
class PopUp : public platform::Sprite {
public:
    static constexpr double RISE = 150;  // it stands this far above its point

    struct Style {
        const char* clip;       // the art
        const char* field;      // its text field for the number
        double scale;           // the size it ends at
        double startScale;      // the size it starts at
        double seconds;
    };

    PopUp(const Style& style, double x, double y, std::int32_t value);

    void pop();
    std::int32_t value() const { return value_; }
    // The number as the art shows it; empty where the art is missing.
    std::string shownText() const;

private:
    Style style_;
    double startY_;
    std::int32_t value_;
    platform::DisplayObjectPtr art_;
};

}  // namespace vlork
