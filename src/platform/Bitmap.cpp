/*
 * Draws a shared pixel block as a display object's own content; with no block the bounds are empty
 * and drawing does nothing, and swapping the block raises the version counters that tell renderers
 * to redraw.
 */
#include "platform/Bitmap.h"

#include <cairo.h>

#include "platform/Rasterizer.h"

namespace platform {

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(BitmapDataPtr data) {
    data_ = std::move(data);
    contentChanged();
}

Rectangle Bitmap::contentBounds() const {
    if (!data_) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

void Bitmap::drawContent(cairo_t* cr, const ColorTransform& ct) const {
    if (!data_) return;
    Rasterizer::paintSurface(cr, data_->surface(), ct, smoothing_);
}

bool Bitmap::hitTestContent(double lx, double ly) const { return contentBounds().contains(lx, ly); }

}  // namespace platform
