// The --bench summary: median, nearest-rank 95th percentile and maximum.

#include <gtest/gtest.h>

#include "hosts/headless/FrameStats.h"

using zb::headless::FrameStats;

// Checks FrameStats::summarise on sample lists small enough to work out by hand, including an
// empty one, which gives zeros.
TEST(FrameStats, SummariesOfKnownSamples) {
    struct Case {
        std::vector<double> samples;
        double median, p95, max;
    } cases[] = {
        {{}, 0, 0, 0},
        {{4}, 4, 4, 4},
        {{3, 1}, 2, 3, 3},
        {{5, 1, 3}, 3, 5, 5},
    };
    for (const Case& c : cases) {
        auto s = FrameStats::summarise(c.samples);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.p95, c.p95);
        EXPECT_DOUBLE_EQ(s.max, c.max);
    }
    std::vector<double> hundred;
    // Descending input proves the samples need no sorting beforehand. Rank 95 of 100 holds 95; the
    // median averages 50 and 51.
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    auto s = FrameStats::summarise(hundred);
    EXPECT_DOUBLE_EQ(s.p95, 95);
    EXPECT_DOUBLE_EQ(s.median, 50.5);
}
