/*
 * Swaps in a capturing log sink and checks that short and very long messages arrive whole.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ze {
namespace {

TEST(LogTest, TheSinkGetsWholeLinesOfAnyLength) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    log("touch id %d begin", 3);
    std::string longText(2000, 'x');
    log("%s!", longText.c_str());
    // The capturing sink refers to the local list, so the previous one returns before that list
    // dies.
    setLogSink(std::move(previous));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "touch id 3 begin");
    EXPECT_EQ(lines[1], longText + "!");
}

} // namespace
} // namespace ze
