#pragma once

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

// Shows a BitmapData at the object's origin. The data may be shared by many bitmaps.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = true);

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; contentChanged(); }
    bool pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(bool v) { pixelSnapping_ = v; }

    // Tell the bitmap its data's pixels changed (renderers then upload them again).
    void dataChanged() { contentChanged(); }

    Rectangle contentBounds() const override;
    void drawContent(cairo_t* cr, const ColorTransform& ct) const override;
    bool hasContent() const override { return data_ != nullptr; }
    bool hitTestContent(double lx, double ly) const override;

private:
    BitmapDataPtr data_;
    bool smoothing_;
    bool pixelSnapping_ = false;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace platform
