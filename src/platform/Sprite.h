#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"

namespace platform {

// A container with a vector drawing of its own under its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() {
        contentChanged();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }

    // In button mode the hand pointer shows over the sprite.
    bool buttonMode() const { return useHandCursor(); }
    void setButtonMode(bool v) { setUseHandCursor(v); }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    void drawContent(cairo_t* cr, const ColorTransform& ct) const override { graphics_.render(cr, ct); }
    bool hasContent() const override { return !graphics_.empty(); }
    bool hitTestContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

private:
    Graphics graphics_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
