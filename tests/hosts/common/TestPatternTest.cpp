// The stand-in camera's pattern: RGBA bytes in memory, moving, repeatable.

#include <cstring>
#include <gtest/gtest.h>

#include "hosts/common/TestPattern.h"

using zb::common::fillTestPattern;

namespace {
std::array<std::uint8_t, 4> bytesAt(const std::vector<std::uint32_t>& p, std::size_t i) {
    std::array<std::uint8_t, 4> b{};
    std::memcpy(b.data(), &p[i], 4);
    return b;
}
} // namespace

TEST(TestPattern, PixelsAreRgbaBytesInMemoryAndTheFrameMoves) {
    std::vector<std::uint32_t> a, b;
    fillTestPattern(a, 64, 48, 0, false);
    ASSERT_EQ(a.size(), 64u * 48u);
    // The second bar (x 8..15 at frame 0, below the moving square) is yellow.
    auto yellow = bytesAt(a, 40 * 64 + 12);
    EXPECT_EQ(yellow, (std::array<std::uint8_t, 4>{255, 255, 0, 255}));
    fillTestPattern(b, 64, 48, 1, false);
    EXPECT_NE(a, b);
    fillTestPattern(b, 64, 48, 0, false);
    EXPECT_EQ(a, b);
}

TEST(TestPattern, FrontCameraMarksItsCornerAndOddSizesWork) {
    std::vector<std::uint32_t> p;
    fillTestPattern(p, 64, 48, 0, true);
    EXPECT_EQ(bytesAt(p, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
    fillTestPattern(p, 3, 1, 7, false);
    EXPECT_EQ(p.size(), 3u);
    fillTestPattern(p, 0, 5, 0, false);
    EXPECT_TRUE(p.empty());
}
