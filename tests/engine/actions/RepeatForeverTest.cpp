/*
 * Checks that a repeated action starts its next cycle inside the same frame with the time left
 * over, goes on without an end, and is refused when null. Cycles are counted by a call-back at the
 * end of a sequence, and the position shows how far the unfinished cycle came.
 */
#include "engine/actions/RepeatForever.h"

#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace ze {
namespace {

using test::ActionTest;

TEST_F(ActionTest, RepeatForeverRestartsWithTheLeftoverTime) {
    int cycles = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++cycles; })})));
    frames(4, 0.25);
    EXPECT_EQ(cycles, 2);
    EXPECT_NEAR(node->getPosition().x, 30, 1e-4);
    frames(1, 1.25); // two more cycles and a quarter of the next one
    EXPECT_EQ(cycles, 4);
    // 2.25 s in all are 4.5 cycles of 10 units each: 10 + 45 = 55.
    EXPECT_NEAR(node->getPosition().x, 55, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverKeepsTurning) {
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    frames(10, 0.25);
    // 2.5 s make two and a half turns, and the angle keeps counting past 360.
    EXPECT_NEAR(node->getRotation(), 900, 1e-3);
}

// An instant uses up no time, so restarting while time is left would never finish; one run per
// frame is the limit.
TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatForeverOfNullIsRefused) {
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(trace.count("RepeatForever"), 1u);
}

} // namespace
} // namespace ze
