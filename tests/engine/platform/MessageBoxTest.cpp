// The message box: traced and recorded always, shown by a host's presenter.

#include <gtest/gtest.h>

#include "engine/platform/MessageBox.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

// Follows message boxes into the record, the trace and the presenter. The full record stays
// readable while takeNewShown() returns what was added since its last call, so the end sees 2 new
// boxes out of 3.
TEST(MessageBox, RecordsTracesAndPresents) {
    test::TraceCapture trace;
    MessageBox::clearShown();
    MessageBox::show("MainMenu.cpp function:onAssignMember line:42", "Assert error");
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::shown()[0].title, "Assert error");
    EXPECT_EQ(trace.count("message box: Assert error: MainMenu.cpp function:onAssignMember"), 1u);
    EXPECT_EQ(MessageBox::takeNewShown().size(), 1u);
    EXPECT_TRUE(MessageBox::takeNewShown().empty());

    std::vector<std::string> presented;
    MessageBox::setPresenter([&](const std::string& text, const std::string& title) {
        presented.push_back(title + "|" + text);
    });
    MessageBox::show("second", "Note");
    // The presenter holds a reference to the local vector, so it is removed before the test
    // returns. The third box is still recorded.
    MessageBox::setPresenter(nullptr);
    MessageBox::show("third", "Note");
    EXPECT_EQ(presented, std::vector<std::string>{"Note|second"});
    EXPECT_EQ(MessageBox::takeNewShown().size(), 2u);
    EXPECT_EQ(MessageBox::shown().size(), 3u);
}

} // namespace
} // namespace ze
