/*
 * Checks the easing actions from two sides. Some tests call ease(t) directly on an action that
 * never runs and compare points of the curve. Others run the eased action on the fixture's node,
 * which starts at (10, 20), and read where it stands after frames of a chosen length. A move by
 * 100 in x must therefore end at exactly 110, whatever the curve did on the way.
 */
#include "engine/actions/ActionEase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace ze {
namespace {

using test::ActionTest;

TEST_F(ActionTest, EaseOutIsTToTheInverseRate) {
    RefPtr<EaseOut> ease = EaseOut::create(MoveBy::create(1, {}), 2);
    for (float t : {0.0f, 0.25f, 0.5f, 0.81f, 1.0f})
        EXPECT_NEAR(ease->ease(t), std::sqrt(t), 1e-6) << t;
    RefPtr<EaseOut> cubic = EaseOut::create(MoveBy::create(1, {}), 3);
    EXPECT_NEAR(cubic->ease(0.125f), 0.5f, 1e-6);
}

TEST_F(ActionTest, EaseElasticOutFollowsTheSpringCurve) {
    // At t = 0.5 the decay is 2^-5 and the sine is 0.5, so the point is 1 + 0.03125 * 0.5 =
    // 1.015625.
    RefPtr<EaseElasticOut> ease = EaseElasticOut::create(MoveBy::create(1, {}), 0.3f);
    struct Point {
        float t, value;
    };
    // t = period/4 is a zero of the sine, period/2 its crest: 1 + 2^-1.5.
    for (Point p : {Point{0, 0}, Point{0.075f, 1}, Point{0.15f, 1 + std::pow(2.0f, -1.5f)},
                    Point{0.5f, 1.015625f}, Point{1, 1}})
        EXPECT_NEAR(ease->ease(p.t), p.value, 1e-5) << p.t;
    // Both ends are compared without tolerance, so that a small residue of the decay cannot pass
    // as a start or an end.
    EXPECT_EQ(ease->ease(0), 0.0f);
    EXPECT_EQ(ease->ease(1), 1.0f);
}

TEST_F(ActionTest, AnEasedMoveReachesEasedPlacesAndEndsExactly) {
    node->runAction(EaseOut::create(MoveBy::create(1, {100, 0}), 2));
    frames(1, 0.25);
    EXPECT_NEAR(node->getPosition().x, 60, 1e-3); // 10 + 100 * sqrt(0.25)
    frames(3, 0.25);
    EXPECT_EQ(node->getPosition().x, 110);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ElasticMoveOvershootsThenRests) {
    node->runAction(EaseElasticOut::create(MoveBy::create(1, {100, 0}), 0.3f));
    frames(1, 0.15);
    // At t = 0.15 the curve is at its crest of about 1.354, so x is near 145.
    EXPECT_GT(node->getPosition().x, 110); // past the end
    frames(10, 0.15);
    EXPECT_EQ(node->getPosition().x, 110);
}

TEST_F(ActionTest, AnEasedSequenceCallsItsCallBackOnce) {
    int calls = 0;
    node->runAction(EaseOut::create(
        Sequence::create({MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }),
                          MoveBy::create(0.5f, {0, 100})}),
        2));
    // The first frame eases 0.25 to 0.5, exactly where the call-back sits in the sequence. The
    // action ends after four frames; the other four would show a second call.
    frames(8, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(110, 120));
}

TEST_F(ActionTest, BadEaseParametersAreRefused) {
    EXPECT_EQ(EaseOut::create(MoveBy::create(1, {}), 0), nullptr);
    EXPECT_EQ(EaseElasticOut::create(MoveBy::create(1, {}), -1), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2), nullptr);
    // Each of the three refusals leaves one trace line.
    EXPECT_EQ(trace.lines().size(), 3u);
}

} // namespace
} // namespace ze
