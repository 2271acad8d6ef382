/*
 * Implements the transform operations that need more than one formula: bounding a rectangle,
 * chaining and inverting.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace ze {

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because rotation or skew can make any of them the extreme. A
    // quarter turn (a=0, b=1, c=-1, d=0) takes the 4x2 rectangle at the origin to x -2, y 0, size
    // 2x4.
    Vec2 p0 = apply(Vec2{r.minX(), r.minY()});
    Vec2 p1 = apply(Vec2{r.maxX(), r.minY()});
    Vec2 p2 = apply(Vec2{r.minX(), r.maxY()});
    Vec2 p3 = apply(Vec2{r.maxX(), r.maxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
    float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
    float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::after(const AffineTransform& f) const {
    // Order matters: scaling by 2 after moving by 3 gives tx = 2*3 + 0 = 6, the reverse gives 3.
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0)
        return identity();
    float inv = 1.0f / det;
    // The offset is undone through the inverted linear part: scale 2 with tx 6 gives scale 0.5
    // with tx -3, so 10 maps back to 2.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace ze
