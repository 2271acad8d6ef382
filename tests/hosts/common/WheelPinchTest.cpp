// The wheel's two fingers as the engine hears them: each lands alone, both
// rest at their start points, then move with each step; they lift at rest
// after a pause or at once when cancelled.

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/WheelPinch.h"

using zb::common::PinchGesture;
using zb::common::TouchSink;
using zb::common::WheelPinch;

namespace {
// Each touch as "begin ID X Y", "move X0 Y0 X1 Y1" or "end ID X Y", whole pixels.
class Recorder final : public TouchSink {
public:
    std::vector<std::string> heard;

    void touchesBegin(int id, float x, float y) override {
        heard.push_back("begin " + std::to_string(id) + point(x, y));
    }
    void touchesMove(int n, const int* ids, const float* xs, const float* ys) override {
        std::string line = "move";
        for (int i = 0; i < n; ++i)
            line += " " + std::to_string(ids[i]) + point(xs[i], ys[i]);
        heard.push_back(line);
    }
    void touchesEnd(int id, float x, float y) override {
        heard.push_back("end " + std::to_string(id) + point(x, y));
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }

private:
    static std::string point(float x, float y) {
        return " " + std::to_string(static_cast<int>(std::lround(x))) + "," +
               std::to_string(static_cast<int>(std::lround(y)));
    }
};
} // namespace

TEST(WheelPinch, FirstStepLandsRestsThenMovesAndTheFingersLiftAfterAPause) {
    static_assert(PinchGesture::kStartHalfDistance == 60, "the points below assume it");
    Recorder r;
    WheelPinch pinch(r);
    pinch.wheel(1, false, 300, 400, 10.0);
    // 1.1 times the distance: each finger 66 pixels from the pointer.
    EXPECT_EQ(r.take(), (std::vector<std::string>{
                            "begin 1 240,400", "begin 2 360,400", "move 1 240,400 2 360,400",
                            "move 1 240,400 2 360,400", "move 1 234,400 2 366,400"}));
    EXPECT_TRUE(pinch.isActive());

    pinch.wheel(0, false, 300, 400, 10.1); // a sideways wheel: nothing
    pinch.update(10.0 + PinchGesture::kReleaseSeconds / 2);
    EXPECT_TRUE(r.take().empty());

    pinch.wheel(-1, false, 500, 500, 10.1); // about the first pointer still
    EXPECT_EQ(r.take(), (std::vector<std::string>{"move 1 240,400 2 360,400"}));

    pinch.update(10.1 + PinchGesture::kReleaseSeconds + 0.01);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"move 1 240,400 2 360,400", "end 1 240,400",
                                                  "end 2 360,400"}));
    EXPECT_FALSE(pinch.isActive());
    pinch.update(20.0);
    EXPECT_TRUE(r.take().empty());
}

TEST(WheelPinch, CancelLiftsAnActiveTurnAtOnceAndIsQuietWhenIdle) {
    Recorder r;
    WheelPinch pinch(r);
    pinch.cancel();
    EXPECT_TRUE(r.take().empty());

    pinch.wheel(9, true, 100, 100, 0); // 90 degrees clockwise on screen
    EXPECT_EQ(r.take().back(), "move 1 100,40 2 100,160");
    pinch.cancel();
    EXPECT_EQ(r.take(), (std::vector<std::string>{"move 1 100,40 2 100,160", "end 1 100,40",
                                                  "end 2 100,160"}));
    pinch.wheel(1, false, 0, 0, 0.01); // a new gesture lands again
    EXPECT_EQ(r.take().front(), "begin 1 -60,0");
}
