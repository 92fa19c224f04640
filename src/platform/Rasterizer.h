#pragma once

#include "platform/DisplayObject.h"
#include "platform/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class BitmapData;

// Draws display objects with cairo. Used for BitmapData.draw, for caching as bitmap and for
// the renderer's textures of vector content, so that all three look the same.
namespace Rasterizer {

// Draws `o` with its children through `m` (which maps o's own space into the context's
// space). `o`'s own transform, visibility and colour transform are not applied (the caller
// gives them); those of its children are. Alpha is folded into the colour transform.
void drawTree(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);

// Draws an image surface (premultiplied ARGB) through a colour transform at the context's
// current matrix, with smoothing or not.
void paintSurface(cairo_t* cr, cairo_surface_t* s, const ColorTransform& ct, bool smoothing);

}  // namespace Rasterizer

}  // namespace platform
