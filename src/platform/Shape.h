#pragma once

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"

namespace platform {

// A plain vector drawing; not a pointer target of its own (its container is).
class Shape : public DisplayObject {
public:
    Graphics& graphics() {
        contentChanged();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    void drawContent(cairo_t* cr, const ColorTransform& ct) const override { graphics_.render(cr, ct); }
    bool hasContent() const override { return !graphics_.empty(); }
    bool hitTestContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

private:
    Graphics graphics_;
};

}  // namespace platform
