/*
 * Drives a clock by hand to check its carry arithmetic and its repeatability, then puts it in
 * place of the global time source.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace ze {
namespace {

TEST(ClockTest, ManualClockCarriesMicrosecondsIntoSeconds) {
    ManualClock c({100, 999'000});
    // 999,000 + 1,500 microseconds overflow into one second and 500; stepping back by 1,000 then
    // borrows that second again.
    c.advance(0.0015);
    EXPECT_EQ(c.now().seconds, 101);
    EXPECT_EQ(c.now().microseconds, 500);
    c.advance(-0.001);
    EXPECT_EQ(c.now().seconds, 100);
    EXPECT_EQ(c.now().microseconds, 999'500);
    EXPECT_EQ(c.now().milliseconds(), 100'999);
}

TEST(ClockTest, AFixedStepClockRepeatsExactly) {
    ManualClock a, b;
    for (int i = 0; i < 600; ++i) {
        a.advance(1.0 / 60);
        b.advance(1.0 / 60);
    }
    EXPECT_EQ(a.now().seconds, b.now().seconds);
    EXPECT_EQ(a.now().microseconds, b.now().microseconds);
    // Cutting each step to 16,666 microseconds would gain only 9.9996 s.
    EXPECT_EQ(a.now().seconds, 1'700'000'010);
}

TEST(ClockTest, AnInstalledClockReplacesTheSystemClock) {
    ManualClock manual({42, 7});
    clock::install(&manual);
    EXPECT_EQ(clock::now().seconds, 42);
    manual.advance(60);
    EXPECT_EQ(clock::now().seconds, 102);
    // The clock is a local, so it must be uninstalled before it goes out of scope.
    clock::install(nullptr);
    EXPECT_GT(clock::now().seconds, 1'600'000'000); // the real clock again
}

} // namespace
} // namespace ze
