#pragma once
// 2D affine transforms between node spaces.

#include "engine/base/Geometry.h"

namespace ze {

/// The transform  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    /// Applies the transform to a point.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (a direction or a size).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// `this` applied after `first`: result(p) = this(first(p)).
    AffineTransform after(const AffineTransform& first) const;
    /// The inverse transform (identity when not invertible).
    AffineTransform inverted() const;
};

} // namespace ze
