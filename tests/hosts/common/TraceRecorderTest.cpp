// The trace recorder keeps what the engine traces; bounded, it keeps the
// latest lines and goes on counting, so reading on from a count still works.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "hosts/common/TraceRecorder.h"

namespace zb::common {
namespace {

TEST(TraceRecorderTest, ABoundedRecorderKeepsTheLatestLinesAndCountsThemAll) {
    struct Case {
        std::size_t keep;
        std::vector<std::string> kept, since3;
    };
    const Case cases[] = {
        {0, {"line 0", "line 1", "line 2", "line 3", "line 4"}, {"line 3", "line 4"}},
        {2, {"line 3", "line 4"}, {"line 3", "line 4"}},
        {1, {"line 4"}, {"line 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        TraceRecorder trace(false, c.keep);
        for (int i = 0; i < 5; ++i)
            ze::log("line %d", i);
        EXPECT_EQ(trace.size(), 5u);
        EXPECT_EQ(trace.lines(), c.kept);
        EXPECT_EQ(trace.linesSince(3), c.since3);
        EXPECT_TRUE(trace.linesSince(5).empty());
    }
}

} // namespace
} // namespace zb::common
