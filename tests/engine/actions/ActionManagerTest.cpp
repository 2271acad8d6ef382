/*
 * Checks the bookkeeping of running actions: finding and stopping them by tag, refusing one that
 * already runs, holding them while the director is paused, and letting go of them when their node
 * dies. The outcome is read from counts, targets, reference counts and trace lines as well as from
 * the node's position.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace ze {
namespace {

using test::ActionTest;

TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
    Action* a = MoveBy::create(1, {10, 0});
    a->setTag(5);
    Action* b = MoveBy::create(1, {0, 10});
    b->setTag(6);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(6), b);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(a->getTarget(), nullptr);
    frames(4, 0.25);
    // Only the second move ran: y went from 20 to 30 and x stayed at 10.
    EXPECT_EQ(node->getPosition(), Vec2(10, 30));
}

TEST_F(ActionTest, ARunningActionCannotRunTwice) {
    Action* a = MoveBy::create(1, {10, 0});
    node->runAction(a);
    Node* other = Node::create();
    other->runAction(a);
    EXPECT_EQ(trace.count("already running"), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

TEST_F(ActionTest, TheDirectorsPauseFreezesActions) {
    node->runAction(MoveBy::create(1, {60, 0}));
    Director::instance().pause();
    frames(10);
    EXPECT_EQ(node->getPosition().x, 10);
    Director::instance().resume();
    frames(1);
    // One frame of 1/60 s at 60 units a second is one unit, so the paused time is not made up.
    EXPECT_NEAR(node->getPosition().x, 11, 1e-4);
}

TEST_F(ActionTest, ANodeThatDiesTakesItsActionsAlong) {
    RefPtr<MoveBy> move = MoveBy::create(1, {10, 0});
    Node* loose = Node::create(); // never added: the pool frees it
    loose->runAction(move);
    EXPECT_EQ(move->referenceCount(), 3u); // us, the pool, the manager
    // Frees the node and drops the pool's own reference to the move. The node's death makes the
    // manager let go too, which leaves ours.
    AutoreleasePool::current().drain();
    EXPECT_EQ(move->referenceCount(), 1u);
    EXPECT_EQ(move->getTarget(), nullptr);
    // Steps the manager once more now that the target is gone.
    frames(2);
}

} // namespace
} // namespace ze
