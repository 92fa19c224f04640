/*
 * Value types for 2D layout and drawing: points, rectangles, affine matrices and colour
 * transforms. Matrices and colour transforms compose the same way, with the inner one applied
 * first, so a parent's goes on the left of its child's. Nothing here keeps shared state; the
 * operations return new values.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges are inside, right and bottom are not, so a point on the edge between two
    // adjoining rectangles belongs to just one of them. An empty rectangle contains nothing.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // Union that treats an empty rectangle as "nothing".
    Rectangle unite(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // Rectangles that only touch do not overlap: {0,0,10,10} and {10,0,5,5} give l = r = 10, hence
    // the empty result at the origin.
    Rectangle intersect(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
};

// Affine matrix in the usual 2D form:
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // A positive angle turns the x axis towards the y axis: a quarter turn takes (1,0) to (0,1),
    // up to rounding.
    static Matrix rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // (*this) applied after `inner`: result(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const {
        // Order matters: translation(10,0) * scaling(2,2) takes (3,0) to 3*2+10 = 16, while the
        // reverse product takes it to (3+10)*2 = 26.
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx,
                b * inner.tx + d * inner.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    // A matrix that flattens the plane has no inverse; the all-zero result then sends points to
    // the origin. Otherwise the offset is undone through the inverted axes: for a = d = 2, tx = 10
    // the inverse has a = 0.5, tx = -5, and 16 goes back to 3.
    Matrix inverted() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Lengths of the transformed unit axes: how much this matrix scales content.
    double scaleX() const { return std::sqrt(a * a + b * b); }
    // Being lengths, these two drop the sign: a mirrored axis scaled by -2 reports 2.
    double scaleY() const { return std::sqrt(c * c + d * d); }
    // Gives the upright box around the four moved corners, since after a rotation any corner can
    // be the outermost. A 10x10 square turned by 45 degrees yields a box about 14.14 wide and
    // high.
    Rectangle transformRect(const Rectangle& r) const {
        if (r.isEmpty()) return {};
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

// Per-channel multipliers and offsets (offsets in 0..255 units), as tints use them.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
               alphaOffset == 0;
    }
    // A change of alphaMultiplier alone does not count here, though an alphaOffset does.
    bool hasColorChange() const {
        return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1 ||
               redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
    }
    // `inner` applied first, then this.
    ColorTransform concat(const ColorTransform& inner) const {
        ColorTransform r;
        r.redMultiplier = redMultiplier * inner.redMultiplier;
        r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
        r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
        // The outer multiplier also scales the inner offset. With outer 0.5 and +10 over inner
        // +100, the offset is 10 + 0.5*100 = 60, so 40 becomes 80, the same as in two steps.
        // Nothing is clamped in between.
        r.redOffset = redOffset + redMultiplier * inner.redOffset;
        r.greenOffset = greenOffset + greenMultiplier * inner.greenOffset;
        r.blueOffset = blueOffset + blueMultiplier * inner.blueOffset;
        r.alphaOffset = alphaOffset + alphaMultiplier * inner.alphaOffset;
        return r;
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
