// What opaque pictures hide is not drawn: the parts of earlier quads under
// an upright quad drawn without blending are cut away, and a frame whose
// first quad covers the whole window is not cleared first. Either way the
// frame is the one drawn whole.

#include <cmath>
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/SpriteDrawFixture.h"

namespace ze::test {
namespace {

// The first two tests render each scene twice, with hidden parts cut and without, and require
// identical frames while the renderer's counters tell whether anything was cut. The shared draw()
// takes a function that builds the scene, so the two frames come from separate, equal node trees.
// Colour ramps in the pictures make a quad cut with wrong texture coordinates show as a
// difference. The last test has no second frame: it fills the window with red and compares the
// result with the ramp's formula.
class HiddenPartTest : public SpriteDrawFixture {
protected:
    static constexpr int kFrame = 256;

    void SetUp() override {
        RenderFixture::SetUp();
        setFrame(kFrame, kFrame, kFrame, kFrame);
    }

    /// A soft disc with a colour ramp (so a shifted sample shows), meshed
    /// into an opaque inside and blended rims.
    static Image disc(int wide, int high) {
        Image image(wide, high);
        const double r = std::min(wide, high) * 0.45;
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x) {
                // The centre is off the pixel grid, at (109.7, 100.4) for 220 x 200, so the disc
                // is not symmetrical and a mirrored sample would differ too.
                double d = std::hypot(x - wide / 2.0 + 0.3, y - high / 2.0 - 0.4);
                auto red = static_cast<std::uint8_t>(x * 255 / wide);
                auto green = static_cast<std::uint8_t>(255 - y * 255 / high);
                // For 220 x 200 r is 90: alpha is 255 inside, then falls from 240 at d = 90 to
                // near 0 at d = 93. The rim's alpha fits a byte because r + 3 - d is at most 3.
                if (d < r)
                    image.setPixel(x, y, {red, green, 90, 255});
                else if (d < r + 3)
                    image.setPixel(x, y,
                                   {red, green, 90, static_cast<std::uint8_t>((r + 3 - d) * 80)});
            }
        return image;
    }
    /// An opaque ramp.
    static Image ramp(int wide, int high) {
        Image image(wide, high);
        // The remainder is taken before the sum, so red stays within 40 to 239 and green within 30
        // to 229: at x = 70 red is 40 + 210 % 200 = 50.
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x)
                image.setPixel(x, y,
                               {static_cast<std::uint8_t>(40 + x * 3 % 200),
                                static_cast<std::uint8_t>(30 + y * 5 % 200), 200, 255});
        return image;
    }

    /// Draws the scene `make` builds, with hidden parts cut or not.
    Image draw(const std::function<Node*()>& make, bool cut, Renderer::FrameStats& stats) {
        renderer_->setCutsHiddenParts(cut);
        Image frame = drawFrame(make());
        // Taken before another draw can replace the numbers; cutting is then left on for whatever
        // the test draws next.
        stats = renderer_->stats();
        renderer_->setCutsHiddenParts(true);
        return frame;
    }
};

TEST_F(HiddenPartTest, CutQuadsDrawTheFrameAsTheWholeQuadsDo) {
    Texture2D* soft = Texture2D::createWithImage(disc(220, 200));
    Texture2D* wall = Texture2D::createWithImage(ramp(256, 256));
    Texture2D* card = Texture2D::createWithImage(ramp(160, 130));
    ASSERT_TRUE(soft && wall && card);
    struct Case {
        const char* name;
        std::function<void(Sprite* under, Sprite* over)> setup;
        /// Parts were cut away (or whole quads dropped).
        bool cut;
    };
    const Case cases[] = {
        {"on whole pixels", [](Sprite*, Sprite*) {}, true},
        {"between pixels, scaled",
         [](Sprite* under, Sprite* over) {
             under->setPosition(121.37f, 133.61f);
             under->setScaleX(1.3f);
             over->setPosition(140.25f, 118.7f);
             over->setScaleX(1.15f);
             over->setScaleY(0.9f);
         },
         true},
        {"the one beneath mirrored and shrunk",
         [](Sprite* under, Sprite*) {
             // A negative scale and a flip reverse the picture within its quad, so a cut must take
             // texels from the opposite side to keep the rest in place.
             under->setScaleX(-0.8f);
             under->setFlipY(true);
         },
         true},
        {"the one beneath turned: drawn whole",
         [](Sprite* under, Sprite*) { under->setRotation(25); }, true},
        {"the one above turned: hides nothing",
         [](Sprite*, Sprite* over) { over->setRotation(10); }, false},
        {"the one above faded: hides nothing", [](Sprite*, Sprite* over) { over->setOpacity(200); },
         false},
        {"the one above additive: hides nothing",
         [](Sprite*, Sprite* over) { over->setBlendFunc(kBlendAdditive); }, false},
        {"the one above covers the one beneath",
         [](Sprite* under, Sprite* over) {
             under->setScale(0.3f);
             over->setScale(1.5f);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wall, a soft disc on it and an opaque card over the disc.
        auto scene = [&] {
            Node* root = Node::create();
            Sprite* back = Sprite::createWithTexture(wall);
            back->setAnchorPoint({0, 0});
            root->addChild(back);
            // (Barely faded, it hides nothing itself: what is cut, the card cut.)
            Sprite* under = Sprite::createWithTexture(soft);
            under->setPosition(128, 128);
            under->setOpacity(250);
            root->addChild(under);
            Sprite* over = Sprite::createWithTexture(card);
            over->setPosition(131, 125);
            root->addChild(over);
            // Runs last, so a case overrides the placement above; untouched, the card spans x 51
            // to 211 and y 60 to 190.
            c.setup(under, over);
            return root;
        };
        Renderer::FrameStats cutStats, wholeStats;
        Image cutFrame = draw(scene, true, cutStats);
        Image wholeFrame = draw(scene, false, wholeStats);
        // Shows that the switch really turned cutting off; otherwise the comparison below would
        // set one cut frame against another.
        EXPECT_EQ(wholeStats.hiddenCut, 0u);
        // The turned disc still gives true, since the upright card also hides part of the wall. A
        // turned, faded or additive card leaves nothing in the scene that hides, so the count must
        // stay 0.
        EXPECT_EQ(cutStats.hiddenCut > 0, c.cut);
        EXPECT_EQ(largestDifference(cutFrame, wholeFrame), 0);
        EXPECT_LE(cutStats.drawCalls, wholeStats.drawCalls);
    }
}

TEST_F(HiddenPartTest, OnAScaledViewTheCutsFollowThePixels) {
    // A 256-point design shown on 300 x 200 pixels: scale 0.78, bars beside.
    setFrame(300, 200, kFrame, kFrame);
    Texture2D* soft = Texture2D::createWithImage(disc(220, 200));
    Texture2D* card = Texture2D::createWithImage(ramp(160, 130));
    ASSERT_TRUE(soft && card);
    auto scene = [&] {
        Node* root = Node::create();
        for (int i = 0; i < 3; ++i) {
            Sprite* under = Sprite::createWithTexture(soft);
            // Fractional steps put the edges of each pair at different places within a pixel,
            // where a cut rounded in design units rather than pixels could leave a seam.
            under->setPosition(90.0f + 37.3f * i, 120.0f + 5.1f * i);
            root->addChild(under);
            Sprite* over = Sprite::createWithTexture(card);
            over->setPosition(100.0f + 33.7f * i, 110.0f + 9.2f * i);
            root->addChild(over);
        }
        return root;
    };
    Renderer::FrameStats cutStats, wholeStats;
    Image cutFrame = draw(scene, true, cutStats);
    Image wholeFrame = draw(scene, false, wholeStats);
    EXPECT_GT(cutStats.hiddenCut, 0u);
    EXPECT_EQ(largestDifference(cutFrame, wholeFrame), 0);
}

TEST_F(HiddenPartTest, AFrameCoveredByItsFirstQuadNeedsNoClearButBarsStayBlack) {
    Texture2D* wall = Texture2D::createWithImage(ramp(256, 256));
    ASSERT_TRUE(wall);
    struct Case {
        const char* name;
        int wide, high;
    };
    const Case cases[] = {{"the view fills the window", kFrame, kFrame},
                          {"bars beside the view", 320, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFrame(c.wide, c.high, kFrame, kFrame);
        // Red left over from before in every pixel.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Sprite* back = Sprite::createWithTexture(wall);
        back->setAnchorPoint({0, 0});
        Image frame = drawFrame(back);
        // (320 - 256) / 2 = 32 pixels on each side in the second case, 0 in the first.
        const int bar = (c.wide - kFrame) / 2;
        if (bar > 0) {
            EXPECT_TRUE(colorNear(at(frame, 0, 100), kBlack, 0));
            EXPECT_TRUE(colorNear(at(frame, c.wide - 1, 100), kBlack, 0));
        }
        for (int x : {0, 17, 255})
            for (int y : {0, 131, 255}) {
                // Frame rows count from the bottom and image rows from the top, hence 255 - y: at
                // y = 131 the image row is 124 and green is 30 + 620 % 200 = 50.
                Color4B expected{static_cast<std::uint8_t>(40 + x * 3 % 200),
                                 static_cast<std::uint8_t>(30 + (255 - y) * 5 % 200), 200, 255};
                EXPECT_TRUE(colorNear(at(frame, bar + x, y), expected, 0)) << x << ", " << y;
            }
    }
}

} // namespace
} // namespace ze::test
