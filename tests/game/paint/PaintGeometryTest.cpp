// The arithmetic of painting: the area pick with its index clamp, the stamp
// spacing of the line brush and the palette's layout, tap and fling.

#include <gtest/gtest.h>

#include <vector>

#include "paint/AreaMap.h"
#include "paint/PaletteLayout.h"
#include "paint/StrokePath.h"

namespace {

// The expected index comes from truncated coordinates: {10.9, 2.7} gives row 2, column 10, so 2 *
// 641 + 10 = 1292. A column outside the row is not clamped by itself; only the finished index is.
// {1, 639} gives 639 * 641 + 1 = 409600, exactly the upper limit.
TEST(AreaMapPick, IndexIsRowTimesWidthPlusColumnClampedToTheSecondLastRow) {
    struct Case {
        ze::Vec2 q;
        int index;
    };
    const Case cases[] = {
        {{0, 0}, 0},
        {{10.9f, 2.7f}, 2 * 641 + 10},
        // beside the picture: the neighbouring row's pixel
        {{-1, 5}, 5 * 641 - 1},
        {{641, 5}, 6 * 641},
        // from row 639 column 2 on, and below the picture: index 409,600
        {{1, 639}, 409600},
        {{2, 639}, 409600},
        {{320, 640}, 409600},
        {{320, 5000}, 409600},
        // above the picture: index 0
        {{320, -3}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaMap::pickIndex(c.q), c.index) << c.q.x << ", " << c.q.y;
}

TEST(AreaMapPick, ShortOrMissingMapsAreRefusedAndFindNoArea) {
    AreaMap map;
    EXPECT_FALSE(map.assign(std::vector<std::uint8_t>(AreaMap::kBytes - 1, 0)));
    EXPECT_FALSE(map.isLoaded());
    EXPECT_EQ(map.areaAt({320, 639}), AreaMap::kNoArea);
    EXPECT_FALSE(map.load("no/such/garment.area"));
    EXPECT_EQ(map.areaAt({0, 0}), AreaMap::kNoArea);

    // Seven surplus bytes are accepted but dropped. With 255 everywhere except at 409600, the 4
    // read below shows that areaAt goes through the same clamp: 640 * 641 + 600 = 410840 is cut to
    // 409600.
    std::vector<std::uint8_t> bytes(AreaMap::kBytes + 7, 255);
    bytes[409600] = 4;
    ASSERT_TRUE(map.assign(bytes));
    EXPECT_EQ(map.bytes().size(), AreaMap::kBytes);
    EXPECT_EQ(map.areaAt({600, 640}), 4);
}

TEST(StrokeStamps, OneStampEveryEightPointsStartingAtThePreviousSample) {
    struct Case {
        ze::Vec2 from, to;
        std::size_t stamps;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 13}, // trunc(100 x 0.125 + 1)
        {{0, 0}, {60, 80}, 13}, {{5, 5}, {12.9f, 5}, 1}, {{5, 5}, {13, 5}, 2}, {{5, 5}, {5, 5}, 1},
    };
    for (const Case& c : cases) {
        // The count truncates, so 7.9 points give trunc(1.9875) = 1 stamp and 8 points give 2. A
        // stroke of no length still gets one, which keeps front() valid.
        std::vector<ze::Vec2> s = strokeStamps(c.from, c.to);
        ASSERT_EQ(s.size(), c.stamps);
        EXPECT_EQ(s.front().x, c.from.x);
        EXPECT_EQ(s.front().y, c.from.y);
    }
    std::vector<ze::Vec2> s = strokeStamps({0, 0}, {100, 0});
    // The 13 stamps split the length evenly, so they sit 100 / 13 = 7.69 points apart, not a full
    // 8.
    EXPECT_NEAR(s[1].x, 100.0f / 13, 1e-4);
    EXPECT_NEAR(s.back().x, 12 * 100.0f / 13, 1e-3); // the end itself is not stamped
}

TEST(PaletteLayout, SwatchesTapsAndLimits) {
    EXPECT_EQ(palette::swatchPosition(0).x, 36);
    EXPECT_EQ(palette::swatchPosition(0).y, 114);
    EXPECT_EQ(palette::swatchPosition(33).x, 108);
    EXPECT_EQ(palette::swatchPosition(33).y, 38);
    EXPECT_EQ(palette::swatchPosition(63).x, 36 + 72 * 31);

    // The column is x / 72 truncated, and the lower row adds 32: 100 / 72 gives 1, hence 1 or 33.
    EXPECT_EQ(palette::swatchAt({100, 114}), 1);
    EXPECT_EQ(palette::swatchAt({100, 38}), 33);
    EXPECT_EQ(palette::swatchAt({100, 76}), 1); // the boundary belongs to the upper row
    EXPECT_EQ(palette::swatchAt({-3, 100}), 0);
    // 2304 / 72 = 32 is one past the last column, so it is held at 31, and 31 + 32 = 63.
    EXPECT_EQ(palette::swatchAt({2304, 10}), 63);

    // 32 columns of 72 are 2304 wide, so the leftmost position is 768 - 2304 = -1536.
    EXPECT_EQ(palette::minimumX(768), -1536);
    EXPECT_EQ(palette::clampX(-2000, 768), -1536);
    EXPECT_EQ(palette::clampX(50, 768), 0);
    // Dragging may overshoot either limit by less than half the width: below 0 + 384 and above
    // -1536 - 384 = -1920, both ends excluded.
    EXPECT_TRUE(palette::followsDrag(383, 768));
    EXPECT_FALSE(palette::followsDrag(384, 768));
    EXPECT_TRUE(palette::followsDrag(-1919, 768));
    EXPECT_FALSE(palette::followsDrag(-1920, 768));

    EXPECT_FLOAT_EQ(palette::flingDistance(1200), 120);
    EXPECT_FLOAT_EQ(palette::flingDistance(-1200), -120);
    EXPECT_FLOAT_EQ(palette::flingDistance(0), 0);
}

} // namespace
