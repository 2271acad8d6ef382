/*
 * Checks the actions that change one value of a node over a duration. Most of the work is a table:
 * each case names an optional setup, a factory for the action, a reader for the value and the
 * samples expected, and one parameterized test plays them all in quarter-second frames. The
 * separate tests after it cover what the table cannot: the exact frame of the end, zero and
 * negative durations, and the moment at which start values are read.
 */
#include "engine/actions/ActionInterval.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace ze {
namespace {

using test::ActionTest;

// Samples of a case must stand in rising frame order, because the test steps forward by the
// difference to the previous one. A frame beyond 4 checks that the value stays put after the end.
struct Sample {
    int frame; // frames of 0.25 s since the start
    float value;
};

struct IntervalCase {
    // Becomes part of the test's name, so it must be unique in the table and made of characters
    // that GoogleTest accepts there.
    const char* name;
    // Null when the fixture's node will do as it is.
    std::function<void(Node*)> setup;
    // A factory and not a finished action, because the table is built while tests are registered,
    // before a fixture exists.
    std::function<Action*()> make; // every action lasts 1 s
    std::function<float(const Node*)> read;
    std::vector<Sample> samples;
};

// GoogleTest finds this by argument lookup and prints the name in failures; without it the
// parameter would appear as raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

float posX(const Node* n) {
    return n->getPosition().x;
}
float posY(const Node* n) {
    return n->getPosition().y;
}
// Opacity reads as a whole number: a quarter of a fade in is 63.75 and is expected as 64, half of
// a fade out is 127.5 and is expected as 128.
float opacity(const Node* n) {
    return n->getOpacity();
}
// The angle is not folded into one turn. From 350 the short way to 10 is +20, so the end is 370;
// from -30 to 240 it is -90 and not +270, so the end is -120.
float rotation(const Node* n) {
    return n->getRotation();
}

const std::vector<IntervalCase>& cases() {
    static const std::vector<IntervalCase> all = {
        {"MoveTo",
         nullptr,
         [] {
             // From x = 10 the way is 100, so each frame adds 25: 35, 60, 85, 110.
             return MoveTo::create(1, {110, 60});
         },
         posX,
         {{1, 35}, {2, 60}, {3, 85}, {4, 110}, {6, 110}}},
        {"MoveToY",
         nullptr,
         [] {
             return MoveTo::create(1, {110, 60});
         },
         posY,
         {{2, 40}, {4, 60}}},
        {"MoveBy",
         nullptr,
         [] {
             return MoveBy::create(1, {-100, 0});
         },
         posX,
         {{1, -15}, {2, -40}, {4, -90}, {5, -90}}},
        {"ScaleTo",
         nullptr,
         [] { return ScaleTo::create(1, 3); },
         [](const Node* n) { return n->getScaleX(); },
         {{1, 1.5f}, {4, 3}}},
        {"ScaleToPerAxis",
         nullptr,
         [] { return ScaleTo::create(1, 2, 5); },
         [](const Node* n) { return n->getScaleY(); },
         {{2, 3}, {4, 5}}},
        {"RotateToTheShortWayUp",
         [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); },
         rotation,
         {{2, 360}, {4, 370}}},
        {"RotateToTheShortWayDown",
         [](Node* n) { n->setRotation(-30); },
         [] { return RotateTo::create(1, 240); },
         rotation,
         {{2, -75}, {4, -120}}},
        {"RotateBy",
         nullptr,
         [] { return RotateBy::create(1, 720); },
         rotation,
         {{1, 180}, {4, 720}}},
        {"FadeTo", nullptr, [] { return FadeTo::create(1, 55); }, opacity, {{2, 155}, {4, 55}}},
        {"FadeIn",
         [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1); },
         opacity,
         {{1, 64}, {4, 255}}},
        {"FadeOut", nullptr, [] { return FadeOut::create(1); }, opacity, {{2, 128}, {4, 0}}},
        {"DelayTime", nullptr, [] { return DelayTime::create(1); }, posX, {{2, 10}, {4, 10}}},
    };
    return all;
}

class IntervalValues : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalValues, MatchAtSampleTimesAndEndExactly) {
    const IntervalCase& c = GetParam();
    // Calling an empty std::function would throw.
    if (c.setup)
        c.setup(node);
    // Started after the setup, so that the action takes its start value from the prepared node.
    node->runAction(c.make());
    int frame = 0;
    for (const Sample& s : c.samples) {
        // Plays only the frames still missing: samples at 4 and 6 mean two more frames for the
        // second.
        frames(s.frame - frame, 0.25);
        frame = s.frame;
        EXPECT_NEAR(c.read(node), s.value, 1e-3) << "at frame " << frame;
    }
    // Each case samples its end: the action is gone by then.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalValues, ::testing::ValuesIn(cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ActionTest, AnActionEndsInTheFrameThatReachesItsDuration) {
    // 60 frames of 1/60 s make 1 s even though the sum in float falls short.
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(59);
    // Guards the other side: the allowance for rounding must not end the action a frame early.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition().x, 70);
}

TEST_F(ActionTest, AZeroLengthActionCompletesOnItsFirstUpdate) {
    node->runAction(MoveTo::create(0, {300, 400}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 20)); // not before the frame
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(300, 400));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NegativeDurationIsTakenAsZero) {
    // The whole change is there after one frame, as with a duration of 0.
    node->runAction(ScaleTo::create(-1, 2));
    frames(1);
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(ActionTest, TheStartValuesAreTakenWhenTheActionStarts) {
    MoveBy* move = MoveBy::create(1, {100, 0});
    // Keeps the action alive after its first run ends, since the same object is run again below.
    RefPtr<MoveBy> keep = move;
    // Set between creation and start: an end at 150 and not 110 shows that the move began from
    // here.
    node->setPosition(50, 0);
    node->runAction(move);
    frames(4, 0.25);
    EXPECT_EQ(node->getPosition().x, 150);
    // The same action again, from the new place.
    node->runAction(move);
    frames(4, 0.25);
    EXPECT_EQ(node->getPosition().x, 250);
}

} // namespace
} // namespace ze
