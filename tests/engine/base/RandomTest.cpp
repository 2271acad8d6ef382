/*
 * Checks that random numbers stay non-negative, both from the default source and from an installed
 * script.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

namespace ze {
namespace {

TEST(RandomTest, TheDefaultSourceGivesNonNegativeNumbers) {
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE(random::next(), 0);
}

TEST(RandomTest, AnInstalledSourcePinsTheChoicesAndStaysNonNegative) {
    int script[] = {3, -1, 7};
    int i = 0;
    random::install([&] { return script[i++ % 3]; });
    EXPECT_EQ(random::next(), 3);
    EXPECT_EQ(random::next(), 0x7fffffff); // the sign bit is cleared
    EXPECT_EQ(random::next(), 7);
    // The script lambda refers to locals, so it must be removed before the test returns.
    random::install(nullptr);
    EXPECT_GE(random::next(), 0);
}

} // namespace
} // namespace ze
