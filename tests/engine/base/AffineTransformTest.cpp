/*
 * Checks how transforms combine, invert and map rectangles, with inputs built by three small
 * constexpr helpers. The order of after() matters: its argument acts on the point first.
 */
#include "engine/base/AffineTransform.h"

#include <gtest/gtest.h>

namespace ze {
namespace {

constexpr AffineTransform translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}
constexpr AffineTransform scale(float s) {
    return {s, 0, 0, s, 0, 0};
}
constexpr AffineTransform quarterTurn() {
    return {0, 1, -1, 0, 0, 0};
} // counter-clockwise

TEST(AffineTransformTest, AfterAppliesTheFirstTransformFirst) {
    // (1,1) scales to (2,2), then moves to (12,2).
    AffineTransform t = translate(10, 0).after(scale(2)); // scale, then move
    EXPECT_EQ(t.apply({1, 1}), Vec2(12, 2));
    // (1,1) moves to (11,1), then scales to (22,2).
    AffineTransform u = scale(2).after(translate(10, 0)); // move, then scale
    EXPECT_EQ(u.apply({1, 1}), Vec2(22, 2));
}

TEST(AffineTransformTest, InverseUndoesTheTransform) {
    AffineTransform t = translate(5, -3).after(quarterTurn()).after(scale(4));
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 2}, Vec2{-30, 7}}) {
        Vec2 back = t.inverted().apply(t.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-5);
        EXPECT_NEAR(back.y, p.y, 1e-5);
    }
    // A singular transform has no inverse: identity comes back.
    AffineTransform flat{1, 0, 0, 0, 3, 3};
    EXPECT_EQ(flat.inverted().apply({7, 8}), Vec2(7, 8));
}

TEST(AffineTransformTest, ARectMapsToTheBoundingBoxOfItsCorners) {
    // The turn sends (x,y) to (-y,x). Corner (10,20) lands on (-20,10), so the box spans x from
    // -20 to 0 and y from 0 to 10.
    Rect r = quarterTurn().apply(Rect{0, 0, 10, 20});
    EXPECT_EQ(r, Rect(-20, 0, 20, 10));
    EXPECT_EQ(quarterTurn().applyVector({1, 0}), Vec2(0, 1));
}

} // namespace
} // namespace ze
