// The wheel as two fingers: symmetric about the pointer, scaled or turned
// per step, lifted after a pause.

#include <cmath>
#include <gtest/gtest.h>

#include "hosts/common/PinchGesture.h"

using zb::common::PinchGesture;
using Phase = PinchGesture::Touches::Phase;

namespace {
float distance(const PinchGesture::Touches& t) {
    return std::hypot(t.xs[1] - t.xs[0], t.ys[1] - t.ys[0]);
}
float angle(const PinchGesture::Touches& t) {
    return std::atan2(t.ys[1] - t.ys[0], t.xs[1] - t.xs[0]) * 180.0f / 3.14159265f;
}
} // namespace

TEST(PinchGesture, StepsPinchAboutThePointerThenLift) {
    PinchGesture g;
    auto begin = g.step(1, false, 300, 400, 0.0);
    ASSERT_EQ(begin.phase, Phase::Begin);
    EXPECT_EQ(begin.ids[0], PinchGesture::kFirstId);
    EXPECT_EQ(begin.ids[1], PinchGesture::kSecondId);
    EXPECT_FLOAT_EQ(distance(begin), 2 * PinchGesture::kStartHalfDistance);
    auto first = g.afterBegin();
    EXPECT_EQ(first.phase, Phase::Move);
    EXPECT_NEAR(distance(first), 2 * PinchGesture::kStartHalfDistance * 1.1f, 1e-3);
    EXPECT_FLOAT_EQ((first.xs[0] + first.xs[1]) / 2, 300);
    EXPECT_FLOAT_EQ((first.ys[0] + first.ys[1]) / 2, 400);

    // Later steps move the same fingers about the first pointer.
    auto in = g.step(-2, false, 999, 999, 0.1);
    EXPECT_EQ(in.phase, Phase::Move);
    EXPECT_NEAR(distance(in), distance(first) / 1.21f, 1e-2);
    EXPECT_FLOAT_EQ((in.xs[0] + in.xs[1]) / 2, 300);

    EXPECT_EQ(g.update(0.1 + PinchGesture::kReleaseSeconds / 2).phase, Phase::None);
    auto end = g.update(0.1 + PinchGesture::kReleaseSeconds + 0.01);
    EXPECT_EQ(end.phase, Phase::End);
    EXPECT_FALSE(g.isActive());
    EXPECT_EQ(g.step(1, false, 10, 10, 1.0).phase, Phase::Begin); // a new gesture
}

TEST(PinchGesture, ShiftStepsTurnWithoutScalingAndCancelLifts) {
    PinchGesture g;
    g.step(3, true, 100, 100, 0);
    auto turned = g.afterBegin();
    EXPECT_NEAR(angle(turned), 30, 1e-3); // clockwise on screen: y grows downwards
    EXPECT_NEAR(distance(turned), 2 * PinchGesture::kStartHalfDistance, 1e-3);
    EXPECT_EQ(g.cancel().phase, Phase::End);
    EXPECT_EQ(g.cancel().phase, Phase::None);
}
