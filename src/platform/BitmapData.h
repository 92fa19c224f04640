#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

// A block of 32-bit pixels (cairo's premultiplied ARGB). Pixel values read and written
// through getPixel32/setPixel32 are straight (not premultiplied) 0xAARRGGBB.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0x00000000);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    // Draws a display object (at its current frame, with its children) with its own
    // origin at the bitmap's top-left, through the matrix, optionally clipped.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              const std::optional<Rectangle>& clip = std::nullopt, bool smoothing = true);
    // Draws another bitmap through a matrix.
    void draw(const BitmapData& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              bool smoothing = true);
    void fillRect(const Rectangle& r, std::uint32_t argb);
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint);
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    std::shared_ptr<BitmapData> clone() const;
    // Bounding box of the pixels whose alpha is not 0 (empty when all are transparent).
    Rectangle opaqueBounds() const;

    bool writePng(const std::string& path) const;

    cairo_surface_t* surface() const { return surface_; }
    // Call after writing to the surface directly.
    void markChanged() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    bool transparent_;
    cairo_surface_t* surface_ = nullptr;
    std::uint64_t version_ = 1;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
