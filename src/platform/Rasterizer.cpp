/*
 * Paints a display tree or a single image through a matrix and a colour transform. `drawTree`
 * recurses from parent to children, handing down the combined matrix and colours, and leaves each
 * object's own drawing to `drawContent`. `paintSurface` lets cairo apply plain alpha and rewrites
 * pixels only for other colour changes.
 */
#include "platform/Rasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/DisplayObjectContainer.h"

namespace platform::Rasterizer {

namespace {

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return cm;
}

bool invertible(const Matrix& m) { return std::abs(m.determinant()) > 1e-12; }

}  // namespace

void drawTree(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    // A matrix that flattens everything, such as a scale of 0, would put the cairo context into an
    // error state and end all later drawing on it.
    if (!invertible(m) || (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0)) return;
    cairo_save(cr);
    Matrix inner = m;
    if (auto& sr = o.scrollRect()) {
        cairo_matrix_t cm = toCairo(m);
        cairo_set_matrix(cr, &cm);
        // The window sits at the object's origin and the content shifts beneath it: with a scroll
        // x of 20, the point at x = 20 lands on the left edge.
        cairo_rectangle(cr, 0, 0, sr->width, sr->height);
        cairo_clip(cr);
        inner = m * Matrix::translation(-sr->x, -sr->y);
    }
    if (o.hasContent()) {
        cairo_matrix_t cm = toCairo(inner);
        cairo_set_matrix(cr, &cm);
        o.drawContent(cr, ct);
    }
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (auto& child : c->children()) {
            if (!child->visible()) continue;
            ColorTransform childCt = ct.concat(child->colorTransform());
            childCt.alphaMultiplier *= child->alpha();
            drawTree(cr, *child, inner * child->transformMatrix(), childCt);
        }
    }
    // Also lifts the clip set above, which would otherwise cut off the siblings drawn next.
    cairo_restore(cr);
}

void paintSurface(cairo_t* cr, cairo_surface_t* s, const ColorTransform& ct, bool smoothing) {
    cairo_surface_t* src = s;
    bool owned = false;
    if (ct.hasColorChange()) {
        // Colour changes need the pixels themselves: work on a copy.
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        owned = true;
        cairo_surface_flush(s);
        const unsigned char* in = cairo_image_surface_get_data(s);
        unsigned char* out = cairo_image_surface_get_data(src);
        int sin = cairo_image_surface_get_stride(s), sout = cairo_image_surface_get_stride(src);
        for (int y = 0; y < h; ++y) {
            auto* pi = reinterpret_cast<const std::uint32_t*>(in + y * sin);
            auto* po = reinterpret_cast<std::uint32_t*>(out + y * sout);
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = pi[x];
                double a = (p >> 24) / 255.0;
                // A transparent pixel has no colour to recover, and dividing by its alpha must be
                // avoided; only a positive alpha offset can make it visible.
                if (a <= 0 && ct.alphaOffset <= 0) {
                    po[x] = 0;
                    continue;
                }
                // Straight colour, transformed, premultiplied again.
                double r = a > 0 ? ((p >> 16) & 0xff) / a : 0, g = a > 0 ? ((p >> 8) & 0xff) / a : 0,
                       b = a > 0 ? (p & 0xff) / a : 0;
                // Example: alpha 128 with stored red 64 is a straight red of 127.5; a multiplier
                // of 2 makes it 255, which is stored as 128 again. The clamp keeps stored colour
                // from exceeding alpha, as premultiplied pixels require.
                r = std::clamp(r * ct.redMultiplier + ct.redOffset, 0.0, 255.0);
                g = std::clamp(g * ct.greenMultiplier + ct.greenOffset, 0.0, 255.0);
                b = std::clamp(b * ct.blueMultiplier + ct.blueOffset, 0.0, 255.0);
                double na = std::clamp(a * 255.0 * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0) / 255.0;
                po[x] = (std::uint32_t(na * 255 + 0.5) << 24) | (std::uint32_t(r * na + 0.5) << 16) |
                        (std::uint32_t(g * na + 0.5) << 8) | std::uint32_t(b * na + 0.5);
            }
        }
        // Cairo has to be told that the pixels were written behind its back.
        cairo_surface_mark_dirty(src);
    }
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // The copy already has the alpha worked in, so applying it here again would fade the image
    // twice.
    double alpha = ct.hasColorChange() ? 1.0 : std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    // The context's source pattern holds its own reference, so only ours is released.
    if (owned) cairo_surface_destroy(src);
}

}  // namespace platform::Rasterizer
