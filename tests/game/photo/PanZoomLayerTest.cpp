// The pan-zoom layer in process: two fingers in one event, as a phone sends
// them, and the edge scrolling that must not start without pan bounds.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Clock.h"
#include "engine/runtime/Director.h"
#include "photo/PanZoomLayer.h"

namespace {

using zb::test::GameFixture;

class PanZoomLayerTest : public GameFixture {
protected:
    PanZoomLayer* enter() {
        PanZoomLayer* layer = PanZoomLayer::create();
        EXPECT_NE(layer, nullptr);
        runWith(layer);
        frames(1);
        return layer;
    }
    /// One touch event of `phase` carrying every (id, x, y) given in design
    /// points (the frame is the design size, y down in the view).
    static void send(const char* phase, std::vector<std::array<float, 3>> points) {
        std::vector<int> ids;
        std::vector<float> xs, ys;
        for (auto [id, x, y] : points) {
            ids.push_back(static_cast<int>(id));
            xs.push_back(x);
            ys.push_back(1024 - y);
        }
        ze::TouchDispatcher& d = ze::Director::instance().getTouchDispatcher();
        int n = static_cast<int>(ids.size());
        std::string p = phase;
        if (p == "down")
            d.handleTouchesBegin(n, ids.data(), xs.data(), ys.data());
        else if (p == "move")
            d.handleTouchesMove(n, ids.data(), xs.data(), ys.data());
        else
            d.handleTouchesEnd(n, ids.data(), xs.data(), ys.data());
    }
};

TEST_F(PanZoomLayerTest, TwoFingersScaleWithinLimitsAndTurnByTheDivisor) {
    PanZoomLayer* layer = enter();
    send("down", {{0, 434, 512}});
    send("down", {{1, 334, 512}});
    // The first two-finger move only arms the gesture, however far it goes.
    send("move", {{0, 484, 512}, {1, 284, 512}});
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_TRUE(layer->isTwoFingerStarted());
    // 200 -> 400 points apart doubles the scale, about the window centre.
    send("move", {{0, 584, 512}, {1, 184, 512}});
    EXPECT_FLOAT_EQ(layer->getScale(), 2);
    EXPECT_EQ(layer->getPosition(), ze::Vec2(0, 0));
    // Further apart still: held at 3.0; much closer: held at 0.3.
    send("move", {{0, 784, 512}, {1, -16, 512}});
    EXPECT_FLOAT_EQ(layer->getScale(), 3);
    send("move", {{0, 394, 512}, {1, 374, 512}});
    EXPECT_FLOAT_EQ(layer->getScale(), 0.3f);
    // A quarter turn of the fingers, counter-clockwise on the screen: the
    // content follows, counted from the rotation held when they landed.
    send("move", {{0, 384, 522}, {1, 384, 502}});
    EXPECT_NEAR(layer->getRotation(), -90 * M_PI / 3.14, 1e-3);
    EXPECT_NEAR(layer->getRotation(), -90.0457, 1e-3);
    send("up", {{1, 384, 502}});
    send("up", {{0, 384, 522}});
    EXPECT_TRUE(layer->gettouches().empty());
    EXPECT_FLOAT_EQ(layer->gettouchDistance(), 0);
    // A new pair of fingers starts from the rotation held.
    send("down", {{0, 384, 612}, {1, 384, 412}});
    send("move", {{0, 384, 612}, {1, 384, 412}});
    send("move", {{0, 384, 612}, {1, 384, 412}});
    EXPECT_NEAR(layer->getRotation(), -90.0457, 1e-3);
}

TEST_F(PanZoomLayerTest, EdgeScrollingWaitsForBoundsNotTheClock) {
    // Half a second before a whole minute of the clock.
    ze::ManualClock clock({1'700'000'039, 500'000});
    ze::clock::install(&clock);
    PanZoomLayer* layer = enter();
    layer->setRubberEffectRatio(0.5f);
    EXPECT_EQ(layer->rubberEffectRatio(), 0) << "frame mode takes no rubber effect";
    // One finger travels 400 points, ending at the window centre.
    send("down", {{0, 384, 512}});
    for (int i = 1; i <= 4; ++i) {
        send("move", {{0, 384.0f + (i % 2 ? 100.0f : 0.0f), 512.0f + 50 * (i / 2)}});
        frames(1);
    }
    send("move", {{0, 384, 512}});
    EXPECT_GT(layer->gettouchDistance(), 315);
    ze::Vec2 panned = layer->getPosition();
    EXPECT_EQ(panned, ze::Vec2(0, 0));
    // The clock passes the minute while the finger rests: without bounds
    // every point would be a corner zone and the content would fly off.
    clock.advance(1);
    frames(60);
    EXPECT_EQ(layer->getPosition(), panned);
    send("up", {{0, 384, 512}});
    ze::clock::install(nullptr);
}

TEST_F(PanZoomLayerTest, FrameEdgesAndSpeedsFollowTheBounds) {
    PanZoomLayer* layer = enter();
    layer->setMinScale(1);
    layer->setPanBoundsRect({0, 0, 768, 1024});
    struct Case {
        ze::Vec2 p;
        PanZoomLayer::FrameEdge edge;
        float hor, vert;
    };
    for (Case c : {Case{{384, 512}, PanZoomLayer::kFrameEdgeNone, 0, 0},
                   Case{{0, 512}, PanZoomLayer::kFrameEdgeLeft, 1000, 0},
                   Case{{768, 512}, PanZoomLayer::kFrameEdgeRight, -1000, 0},
                   Case{{384, 1024}, PanZoomLayer::kFrameEdgeTop, 0, -1000},
                   Case{{384, 50}, PanZoomLayer::kFrameEdgeBottom, 0, 550},
                   Case{{0, 0},
                        PanZoomLayer::kFrameEdgeBottomLeft,
                        100 + 900 / std::sqrt(2.0f),
                        100 + 900 / std::sqrt(2.0f)},
                   Case{{0, 1024},
                        PanZoomLayer::kFrameEdgeTopLeft,
                        100 + 900 / std::sqrt(2.0f),
                        -(100 + 900 / std::sqrt(2.0f))},
                   Case{{768, 0},
                        PanZoomLayer::kFrameEdgeBottomRight,
                        -(100 + 900 / std::sqrt(2.0f)),
                        100 + 900 / std::sqrt(2.0f)},
                   Case{{768, 1024},
                        PanZoomLayer::kFrameEdgeTopRight,
                        -(100 + 900 / std::sqrt(2.0f)),
                        -(100 + 900 / std::sqrt(2.0f))}}) {
        EXPECT_EQ(layer->frameEdgeWithPoint(c.p), c.edge) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(layer->horSpeedWithPosition(c.p), c.hor, 1e-2) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(layer->vertSpeedWithPosition(c.p), c.vert, 1e-2) << c.p.x << "," << c.p.y;
    }
}

TEST_F(PanZoomLayerTest, RecoveryFromTooSmallLandsWhereTheOpenSidesSay) {
    // Content 1000 x 1000 scaled to 0.5 inside bounds it cannot cover: the
    // position rules pin it to the right and top edges, so the left and
    // bottom sides are the open ones. The recovery scales it back to the
    // smallest covering scale and moves it by the open sides; the bounds
    // are lifted once it has started, so that the move lands unclamped.
    struct Case {
        const char* open;
        ze::Rect bounds;
        float minPossible;
        ze::Vec2 target;
    };
    for (Case c : {
             // Left only: centred across, kept where it was along y.
             Case{"left", {0, 412, 600, 200}, 0.6f, {384, 362}},
             // Bottom only: kept where it was across, centred along y.
             Case{"bottom", {100, 0, 200, 600}, 0.6f, {50, 512}},
             // Left and bottom: into the bottom-left corner.
             Case{"left and bottom", {0, 0, 768, 1024}, 1.024f, {512, 512}},
         }) {
        PanZoomLayer* layer = enter();
        layer->setContentSize({1000, 1000});
        layer->setPanBoundsRect(c.bounds);
        EXPECT_FLOAT_EQ(layer->minPossibleScale(), c.minPossible) << c.open;
        layer->setScale(0.5f);
        layer->setPosition({0, 0});
        layer->recoverPositionAndScale();
        layer->setPanBoundsRect(ze::Rect());
        advance(0.3);
        EXPECT_FLOAT_EQ(layer->getScale(), c.minPossible) << c.open;
        EXPECT_NEAR(layer->getPosition().x, c.target.x, 1e-3) << c.open;
        EXPECT_NEAR(layer->getPosition().y, c.target.y, 1e-3) << c.open;
    }
}

} // namespace
