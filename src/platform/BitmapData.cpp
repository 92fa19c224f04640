/*
 * Owns one cairo image surface and offers two ways into it: drawing through a short-lived cairo
 * context, and direct access to single pixels. Direct access has to flush the surface first and,
 * after a write, mark it dirty, or cairo may work with stale pixels. Each change made here raises
 * version_, so holders of a copy can see that it is out of date. Opaque bitmaps keep alpha at 255
 * by forcing it on incoming colours or by painting black underneath.
 */
#include "platform/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/DisplayObject.h"
#include "platform/Rasterizer.h"

namespace platform {

namespace {

// Scales each colour by alpha/255, where adding 127 rounds to nearest: 0x80FF0000 has a = 128, so
// red becomes (255 * 128 + 127) / 255 = 128 and the result is 0x80800000.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xff) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Undoes premultiply as far as rounding allows: red 200 at alpha 1 is stored as 1 and reads back
// as 255. Alpha 0 returns 0 early to avoid dividing by zero, and the cap at 255 covers a channel
// larger than its alpha.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : width_(std::max(1, width)), height_(std::max(1, height)), transparent_(transparent) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Setting alpha here, before the zero test, makes an opaque bitmap with the default fill get
    // painted black. A zero fill can be skipped because cairo creates image surfaces cleared.
    if (!transparent_) fillArgb |= 0xff000000u;
    if (fillArgb != 0) fillRect(rect(), fillArgb);
}

BitmapData::~BitmapData() { cairo_surface_destroy(surface_); }

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* ct,
                      const std::optional<Rectangle>& clip, bool smoothing) {
    cairo_t* cr = cairo_create(surface_);
    // The clip is set while the context still has its identity matrix, so it is in bitmap pixels
    // and unaffected by the matrix argument.
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    cairo_set_antialias(cr, smoothing ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    Rasterizer::drawTree(cr, source, matrix, ct ? *ct : ColorTransform{});
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    ++version_;
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* ct, bool smoothing) {
    cairo_t* cr = cairo_create(surface_);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    cairo_set_matrix(cr, &cm);
    Rasterizer::paintSurface(cr, source.surface_, ct ? *ct : ColorTransform{}, smoothing);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    ++version_;
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (!transparent_) argb |= 0xff000000u;
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces pixels instead of blending, so filling with alpha 0 erases. The colour goes
    // in straight, since cairo premultiplies it itself.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    ++version_;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint) {
    cairo_t* cr = cairo_create(surface_);
    cairo_rectangle(cr, destPoint.x, destPoint.y, sourceRect.width, sourceRect.height);
    cairo_clip(cr);
    if (transparent_) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    } else {
        // An opaque bitmap stays opaque: transparent source pixels land on black.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    // Shifts the source so that its rectangle's corner meets destPoint: with a corner at (10, 5)
    // and a destination of (2, 3), the source origin goes to (-8, -2).
    cairo_set_source_surface(cr, source.surface_, destPoint.x - sourceRect.x, destPoint.y - sourceRect.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    ++version_;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // Cairo stores each pixel as a native-endian 32-bit value, so copying it whole keeps the
    // shifts right on any byte order. Rows are stride bytes apart, which need not be width * 4.
    std::uint32_t p;
    std::memcpy(&p, data + y * stride + x * 4, 4);
    return unpremultiply(p);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xff000000u;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t p = premultiply(argb);
    std::memcpy(data + y * stride + x * 4, &p, 4);
    cairo_surface_mark_dirty(surface_);
    ++version_;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_);
    copy->copyPixels(*this, rect(), {0, 0});
    return copy;
}

Rectangle BitmapData::opaqueBounds() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The box starts inside out, so r stays -1 when no pixel has alpha. Both edges are inclusive,
    // hence the + 1: pixels at (2, 3) and (5, 3) give x 2, y 3, width 4, height 1.
    int l = width_, t = height_, r = -1, b = -1;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            if ((row[x] >> 24) == 0) continue;
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
    }
    if (r < 0) return {};
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

bool BitmapData::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
