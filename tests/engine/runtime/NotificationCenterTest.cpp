/*
 * Checks which callbacks a posted notification reaches, by name and by the optional object filter,
 * and how the centre copes with changes made during a post. An observer is identified by an
 * address and may hold one registration under each of several names.
 */
#include "engine/runtime/NotificationCenter.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class NotificationCenterTest : public test::EngineTest {
protected:
    NotificationCenter& centre = NotificationCenter::shared();
    // Only the addresses are used, as identities; the values are never read.
    int a = 0, b = 0; // observers
};

TEST_F(NotificationCenterTest, PostsReachTheObserversOfTheName) {
    std::vector<std::string> heard;
    centre.addObserver(&a, "event_come_to_foreground",
                       [&](Ref* o) { heard.push_back(o ? "a+object" : "a"); });
    centre.addObserver(&b, "event_come_to_foreground", [&](Ref*) { heard.push_back("b"); });
    centre.addObserver(&b, "other", [&](Ref*) { heard.push_back("other"); });
    centre.postNotification("event_come_to_foreground");
    // Plain "a" shows that a post without an object hands the callback a null pointer.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

    centre.removeObserver(&a, "event_come_to_foreground");
    heard.clear();
    centre.postNotification("event_come_to_foreground");
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    // The result counts registrations, and b holds two: the foreground event and "other".
    EXPECT_EQ(centre.removeAllObservers(&b), 2u);
}

TEST_F(NotificationCenterTest, AnObjectFilterPicksThePoster) {
    RefPtr<Node> mine = Node::create(), theirs = Node::create();
    int calls = 0;
    // The filter is the last argument. The comparison adds 0 or 1, so the total alone would not
    // reveal a wrongly delivered post of the other node.
    centre.addObserver(
        &a, "changed", [&](Ref* o) { calls += o == mine.get(); }, mine);
    centre.postNotification("changed", theirs);
    centre.postNotification("changed", mine);
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, ObserversMayComeAndGoDuringAPost) {
    int bCalls = 0, lateCalls = 0;
    // Runs before b's first callback and removes it, so the 100 is never added. The replacement
    // for b misses the post in progress and hears the next one, taking bCalls from 0 to 1.
    centre.addObserver(&a, "n", [&](Ref*) {
        centre.removeObserver(&b, "n");
        centre.addObserver(&a, "late", [&](Ref*) { ++lateCalls; });
        centre.addObserver(&b, "n", [&](Ref*) { ++bCalls; }); // hears the next post
    });
    centre.addObserver(&b, "n", [&](Ref*) { bCalls += 100; });
    centre.postNotification("n");
    EXPECT_EQ(bCalls, 0);
    centre.removeObserver(&a, "n");
    centre.postNotification("n");
    centre.postNotification("late");
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(NotificationCenterTest, ASecondRegistrationIsTracedAndIgnored) {
    int calls = 0;
    centre.addObserver(&a, "n", [&](Ref*) { ++calls; });
    centre.addObserver(&a, "n", [&](Ref*) { calls += 10; });
    centre.postNotification("n");
    // The first callback stays in place; had the second replaced it the count would be 10, and
    // with both it would be 11.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trace.count("already observed"), 1u);
}

} // namespace
} // namespace ze
