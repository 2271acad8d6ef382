/*
 * Pins the edge rules of rectangles, which count their borders as inside, along with unions and
 * basic vector arithmetic.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace ze {
namespace {

TEST(GeometryTest, ContainmentIncludesTheEdges) {
    // Covers x from 10 to 40 and y from 20 to 60.
    Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (Case c : {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 60}, true},
                   Case{{9.99f, 30}, false}, Case{{25, 60.01f}, false}, Case{{41, 61}, false}})
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(GeometryTest, TouchingRectanglesIntersect) {
    Rect r(0, 0, 10, 10);
    // Only the line x = 10 is shared here; the next one shares just the corner (0,0).
    EXPECT_TRUE(r.intersects({10, 0, 5, 5}));
    EXPECT_TRUE(r.intersects({-5, -5, 5, 5}));
    EXPECT_FALSE(r.intersects({10.5f, 0, 5, 5}));
    EXPECT_FALSE(r.intersects({0, -6, 5, 5}));
}

TEST(GeometryTest, UnionCoversBoth) {
    // x runs from 0 to 25 and y from -5 to 10, hence the height of 15.
    EXPECT_EQ(Rect(0, 0, 10, 10).unionWith({5, -5, 20, 5}), Rect(0, -5, 25, 15));
}

TEST(GeometryTest, VectorArithmetic) {
    Vec2 a{3, 4};
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a.distance({0, 0}), 5);
    EXPECT_EQ(a * 2 - Vec2(1, 1), Vec2(5, 7));
}

} // namespace
} // namespace ze
