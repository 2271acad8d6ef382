// Easing curves and track evaluation of scene-file timelines.

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/reader/Timeline.h"
#include "engine/scene/Node.h"

namespace ze {
namespace {

// Checks easing curves at points with known results, then tracks that turn a time into a value by
// finding the keys around it and blending with a curve. The track test also applies a value to a
// node, to show that visibility switches without blending.
TEST(Timeline, EasingCurves) {
    struct Case {
        Easing easing;
        float p;
        float expected;
    };
    // The values fit simple formulas: In is p squared (0.5 gives 0.25), Out the square root (0.25
    // gives 0.5), InOut 2p² in the first half (0.25 gives 0.125) and its mirror in the second.
    const Case cases[] = {
        {Easing::Linear, 0.3f, 0.3f},         {Easing::In, 0.5f, 0.25f},
        {Easing::Out, 0.25f, 0.5f},           {Easing::InOut, 0.25f, 0.125f},
        {Easing::InOut, 0.75f, 0.875f},       {Easing::Instant, 0.99f, 0.0f},
        {Easing::BounceOut, 1 / 2.75f, 1.0f}, {Easing::BounceOut, 0.5f, 0.765625f},
        {Easing::ElasticOut, 0.075f, 1.0f}, // sin(0): exactly on the target
    };
    for (const Case& c : cases)
        EXPECT_NEAR(applyEasing(c.easing, c.p), c.expected, 1e-5) << static_cast<int>(c.easing);
    // Every curve starts at 0 and ends at 1 exactly.
    for (Easing e : {Easing::Linear, Easing::In, Easing::Out, Easing::InOut, Easing::ElasticOut,
                     Easing::BounceOut, Easing::Instant}) {
        EXPECT_FLOAT_EQ(applyEasing(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(applyEasing(e, 1), 1) << static_cast<int>(e);
    }
    // Elastic out overshoots past 1 early, then settles.
    EXPECT_GT(applyEasing(Easing::ElasticOut, 0.15f), 1.0f);
    EXPECT_NEAR(applyEasing(Easing::ElasticOut, 0.9f), 1.0f, 0.01f);
}

TEST(Timeline, TracksHoldTheirEndsAndJumpAtRepeatedTimes) {
    RefPtr<Node> node = Node::create();
    TimelineTrack track{node.get(), TrackProperty::Position, {}};
    track.keys = {{0.5f, {10, 20}, Easing::Linear},
                  {1.0f, {30, 40}, Easing::Linear},
                  {1.0f, {100, 100}, Easing::Linear}, // a jump at 1 s
                  {2.0f, {200, 100}, Easing::In}};
    float v[2];
    // At 0.999 the fraction is 0.998, so x is 10 + 20 * 0.998 = 29.96; at 1.0 the later key wins.
    // At 1.5 the curve comes from the key being approached: In gives 0.25, so x is 125, where
    // Linear would give 150.
    const std::pair<float, Vec2> cases[] = {
        {0.0f, {10, 20}},   {0.5f, {10, 20}},   {0.75f, {20, 30}},  {0.999f, {29.96f, 39.96f}},
        {1.0f, {100, 100}}, {1.5f, {125, 100}}, {2.0f, {200, 100}}, {9.0f, {200, 100}},
    };
    for (auto [time, expected] : cases) {
        track.valueAt(time, v);
        EXPECT_NEAR(v[0], expected.x, 1e-3) << time;
        EXPECT_NEAR(v[1], expected.y, 1e-3) << time;
    }

    TimelineTrack visible{node.get(), TrackProperty::Visible, {}};
    visible.keys = {{0, {1, 0}, Easing::Linear}, {1, {0, 0}, Easing::Linear}};
    visible.apply(0.99f);
    EXPECT_TRUE(node->isVisible()); // no blending: holds until the key
    visible.apply(1.0f);
    EXPECT_FALSE(node->isVisible());
    AutoreleasePool::current().drain();
}

} // namespace
} // namespace ze
