/*
 * Checks how sequences and spawns pass time from one child to the next. Call-backs made by mark()
 * log their label with the number of the frame, while position and opacity show how far the timed
 * children came. Frame lengths are chosen so that a child ends inside a frame, exactly on its
 * edge, or together with several others in one long frame.
 */
#include "engine/actions/Sequence.h"

#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace ze {
namespace {

using test::ActionTest;

class SequenceTest : public ActionTest {
protected:
    /// A call-back that records the frame it ran in.
    CallFunc* mark(const char* what) {
        // Captures the bare pointer, so the label must outlive the action, as a string literal
        // does.
        return CallFunc::create([this, what] {
            // While actions are stepped, the director's total does not yet include the current
            // frame; the added one makes the first frame read "@1".
            events.push_back(std::string(what) + "@" +
                             std::to_string(Director::instance().getTotalFrames() + 1));
        });
    }
    std::vector<std::string> events;
};

TEST_F(SequenceTest, HandsLeftoverTimeToTheNextActionInTheSameFrame) {
    node->runAction(Sequence::create(
        {MoveBy::create(0.5f, {100, 0}), mark("half"), MoveBy::create(0.5f, {0, 100})}));
    frames(1, 0.3);
    // 0.3 of 0.5 s is 60 of the 100 units, added to 10.
    EXPECT_NEAR(node->getPosition().x, 70, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 20, 1e-3);
    frames(1, 0.3); // 0.6 s: the first move ended at 0.5, the second ran 0.1
    EXPECT_NEAR(node->getPosition().x, 110, 1e-3);
    // The 0.1 s handed on is a fifth of the second move: 20 + 20.
    EXPECT_NEAR(node->getPosition().y, 40, 1e-3);
    EXPECT_EQ(events, (std::vector<std::string>{"half@2"}));
    frames(1, 0.3);
    // At 0.9 s the second move has run 0.4 of its 0.5 s: 20 + 80.
    EXPECT_NEAR(node->getPosition().y, 100, 1e-3);
    frames(1, 0.3);
    EXPECT_NEAR(node->getPosition().y, 120, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ACallBackRunsInTheFrameItsActionEndsExactly) {
    node->runAction(Sequence::create({MoveBy::create(0.5f, {100, 0}), mark("end")}));
    frames(1, 0.25);
    EXPECT_TRUE(events.empty());
    frames(1, 0.25);
    // The move uses up the frame to the last bit. The call-back needs no time, so it must not slip
    // to frame 3.
    EXPECT_EQ(events, (std::vector<std::string>{"end@2"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ManyShortActionsEndInOneLongFrame) {
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), mark("a"), DelayTime::create(0.1f), mark("b"),
                          MoveBy::create(0.1f, {10, 0}), mark("c"), DelayTime::create(1)}));
    // The three short actions take 0.3 s, and the remaining 0.2 s goes into the last delay.
    frames(1, 0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@1", "c@1"}));
    EXPECT_NEAR(node->getPosition().x, 20, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u); // the last delay runs on
}

TEST_F(SequenceTest, NestedCompositesHandTimeOnToo) {
    node->runAction(Sequence::create(
        {Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {10, 0})}),
         Spawn::create({MoveBy::create(0.25f, {0, 10}), DelayTime::create(0.125f)}), mark("end")}));
    // The inner sequence takes 0.5 s and the spawn 0.25 s, as long as its longer child, so the
    // frame ends exactly where the mark is due.
    frames(1, 0.75);
    EXPECT_EQ(node->getPosition(), Vec2(30, 30));
    EXPECT_EQ(events, (std::vector<std::string>{"end@1"}));
}

TEST_F(SequenceTest, AtSixtyFramesASecondTheCallBackComesOnTheSixtiethFrame) {
    node->runAction(Sequence::create({DelayTime::create(1), mark("one second")}));
    frames(59);
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"one second@60"}));
}

TEST_F(SequenceTest, EmptyAndInstantSequencesCompleteOnTheFirstUpdate) {
    node->runAction(Sequence::create({}));
    node->runAction(Sequence::create({mark("only")}));
    // Even the empty sequence counts as running until a frame has stepped it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"only@1"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ANullActionIsRefused) {
    // A single null child refuses the whole composite, although the other child is valid.
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {}), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(trace.count("null action"), 2u);
}

TEST_F(SequenceTest, SpawnRunsTogetherAndEndsWithItsLongestAction) {
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(1, {100, 0}), FadeTo::create(0.5f, 0)}), mark("end")}));
    frames(1, 0.25);
    EXPECT_NEAR(node->getPosition().x, 35, 1e-3);
    // Halfway through its 0.5 s the fade is at 127.5, which reads as 128.
    EXPECT_EQ(node->getOpacity(), 128);
    frames(1, 0.25);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(1, 0.375);
    // At 0.875 s the fade has long ended, but the move has not, so the spawn still holds the
    // sequence back.
    EXPECT_TRUE(events.empty());
    frames(1, 0.25); // 1.125 s: the move ended 0.125 s into this frame
    EXPECT_EQ(node->getPosition().x, 110);
    EXPECT_EQ(events, (std::vector<std::string>{"end@4"}));
}

TEST_F(SequenceTest, StoppingASequenceStopsItsCurrentAction) {
    // runAction hands the action back, which gives the pointer needed to stop it later.
    Action* seq = node->runAction(
        Sequence::create({MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})}));
    frames(1, 0.5);
    node->stopAction(seq);
    // One more second would finish the first move and start the second; neither may touch the node
    // now.
    frames(2, 0.5);
    EXPECT_EQ(node->getPosition(), Vec2(60, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace ze
