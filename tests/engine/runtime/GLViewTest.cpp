/*
 * Checks how a view fits a 768 by 1024 design area into frames of other shapes, and how points
 * convert between the two. The ShowAll suite repeats its tests for each frame size, comparing
 * scale and viewport with worked values and converting points in both directions. View points
 * count y down from the top, while design points and the viewport count it up from the bottom.
 */
#include "engine/runtime/GLView.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace ze {
namespace {

struct ShowAllCase {
    Size frame;
    float scale;
    Rect viewport; // pixels, origin bottom left
};

void PrintTo(const ShowAllCase& c, std::ostream* os) {
    *os << c.frame.width << "x" << c.frame.height;
}

class ShowAll : public ::testing::TestWithParam<ShowAllCase> {
protected:
    void SetUp() override {
        view.setFrameSize(GetParam().frame.width, GetParam().frame.height);
        view.setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    }
    GLView view;
};

TEST_P(ShowAll, ScalesUniformlyAndCentresTheDesignArea) {
    const ShowAllCase& c = GetParam();
    EXPECT_FLOAT_EQ(view.getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(view.getScaleY(), c.scale);
    EXPECT_EQ(view.getViewportRect(), c.viewport);
    EXPECT_EQ(view.getVisibleSize(), Size(768, 1024));
}

TEST_P(ShowAll, ConvertsViewPointsToDesignPointsAcrossTheBars) {
    const ShowAllCase& c = GetParam();
    // For the 1080 by 1920 frame this is 1920 - (240 + 1440) = 240.
    float top = c.frame.height - c.viewport.maxY(); // bar height above, pixels
    struct Pair {
        Vec2 view, design;
    };
    // The last pair lies on the bars, where conversion does not clamp: for 1080 by 1920 the
    // frame's corner maps to y = 1024 + 240 / 1.40625, about 1194.7, above the design area.
    const Pair pairs[] = {
        {{c.viewport.minX(), top}, {0, 1024}},                         // top left of the area
        {{c.viewport.maxX(), top + c.viewport.size.height}, {768, 0}}, // bottom right
        {{c.viewport.midX(), top + c.viewport.size.height / 2}, {384, 512}},
        {{0, 0}, {-c.viewport.minX() / c.scale, 1024 + top / c.scale}}, // frame corner
    };
    for (const Pair& p : pairs) {
        Vec2 gl = view.convertToGL(p.view);
        EXPECT_NEAR(gl.x, p.design.x, 1e-3) << p.view.x << "," << p.view.y;
        EXPECT_NEAR(gl.y, p.design.y, 1e-3) << p.view.x << "," << p.view.y;
        Vec2 back = view.convertToView(gl);
        EXPECT_NEAR(back.x, p.view.x, 1e-3);
        EXPECT_NEAR(back.y, p.view.y, 1e-3);
    }
}

// The smaller ratio wins. For 1080 by 1920 that is 1080/768 = 1.40625 rather than 1920/1024 =
// 1.875, so the area is 1024 * 1.40625 = 1440 high and leaves (1920 - 1440) / 2 = 240 below it.
INSTANTIATE_TEST_SUITE_P(Frames, ShowAll,
                         ::testing::Values(ShowAllCase{{768, 1024}, 1, {0, 0, 768, 1024}},
                                           ShowAllCase{{1536, 2048}, 2, {0, 0, 1536, 2048}},
                                           ShowAllCase{
                                               {1080, 1920}, 1.40625f, {0, 240, 1080, 1440}},
                                           ShowAllCase{{2048, 1536}, 1.5f, {448, 0, 1152, 1536}}));

TEST(GLViewTest, RefusesEmptySizes) {
    test::LogCapture trace;
    GLView view;
    view.setFrameSize(800, 600);
    // One empty dimension refuses the whole call, so the earlier 800 by 600 stays in force.
    view.setFrameSize(0, 600);
    view.setDesignResolutionSize(-1, 10, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view.getFrameSize(), Size(800, 600));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(800, 600)); // the frame until set
    EXPECT_EQ(trace.count("refused"), 2u);
}

} // namespace
} // namespace ze
