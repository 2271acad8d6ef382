// A frame that differs from the last one in a small part of the window is
// drawn there only; the picture is the one the whole frame gives.

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/SpriteDrawFixture.h"

namespace ze::test {
namespace {

// Checks that redrawing only the changed parts of a window gives the same pixels as drawing it
// whole. One scene goes through a list of changes; after each it is drawn with the last frame at
// hand, then again with that frame forgotten, and the two pictures must match exactly. The cases
// share the scene and the renderer, so each starts from what the earlier ones left and their order
// matters.
class RedrawnChangesTest : public SpriteDrawFixture {
protected:
    static constexpr int kFrame = 128;

    /// A picture with a ramp and soft edges (linear filtering shows at its
    /// rim when it sits between pixels).
    static Image soft(int side, std::uint8_t blue) {
        Image image(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                bool rim = x == 0 || y == 0 || x == side - 1 || y == side - 1;
                auto a = static_cast<std::uint8_t>(rim ? 120 : 255);
                // Colours are stored already multiplied by alpha: a blue of 200 becomes 200 * 120
                // / 255 = 94 on the rim and stays 200 inside.
                image.setPixel(x, y,
                               {static_cast<std::uint8_t>(x * 255 / side * a / 255),
                                static_cast<std::uint8_t>(y * 255 / side * a / 255),
                                static_cast<std::uint8_t>(blue * a / 255), a});
            }
        return image;
    }
};

TEST_F(RedrawnChangesTest, EachFrameIsTheWholeFramesPicture) {
    setFrame(kFrame, kFrame, kFrame, kFrame);
    renderer_->setKeepsUnchangedFrames(true);
    renderer_->setRedrawsOnlyChanges(true);
    Texture2D* wall = Texture2D::createWithImage(soft(kFrame, 40));
    Texture2D* a = Texture2D::createWithImage(soft(20, 200));
    Texture2D* b = Texture2D::createWithImage(soft(24, 90));
    ASSERT_TRUE(wall && a && b);
    Node* root = Node::create();
    Sprite* back = Sprite::createWithTexture(wall);
    back->setAnchorPoint({0, 0});
    root->addChild(back);
    Sprite* one = Sprite::createWithTexture(a);
    one->setPosition(30, 30);
    root->addChild(one);
    Sprite* two = Sprite::createWithTexture(b);
    // Spans 28..52 by 24..48, overlapping the first sprite at 20..40, so swapping their z order
    // changes pixels.
    two->setPosition(40, 36);
    root->addChild(two);
    Sprite* added = Sprite::createWithTexture(b);
    added->setPosition(100, 100);

    struct Case {
        const char* name;
        std::function<void()> change;
        /// Boxes drawn again at least (0: drawn whole).
        unsigned boxes;
    };
    const Case cases[] = {
        {"one moved a little", [&] { one->setPosition(33, 31); }, 1},
        {"one moved between pixels", [&] { one->setPosition(33.4f, 30.7f); }, 1},
        {"the overlapping pair swapped", [&] { one->setZOrder(2); }, 1},
        {"two tinted",
         [&] {
             two->setColor({255, 128, 0});
         },
         1},
        {"one added", [&] { root->addChild(added); }, 1},
        {"one removed", [&] { root->removeChild(two, true); }, 1},
        {"two far apart moved: boxes apart",
         [&] {
             // Old and new places of this sprite lie within about 2..44 on both axes, those of the
             // other within 88..128, so the changed areas do not meet.
             one->setPosition(12, 12);
             added->setPosition(116, 116);
         },
         2},
        {"the wall turned", [&] { back->setRotation(1); }, 0},
        {"settled", [] {}, 0},
        {"one moved again", [&] { one->setPosition(60, 60); }, 1},
        {"a texture loaded", [&] { (void)Texture2D::createWithImage(solid(2, 2, kRed)); }, 0},
        {"the view scaled, bars beside", [&] { setFrame(160, kFrame, kFrame, kFrame); }, 0},
        {"one moved on the scaled view", [&] { one->setPosition(70, 50); }, 1},
    };
    // Gives the first case a last frame to differ from.
    drawFrame(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Image frame = drawFrame(root);
        // A copy, since the second draw below changes the renderer's figures.
        const Renderer::FrameStats stats = renderer_->stats();
        EXPECT_GE(stats.redrawnBoxes, c.boxes);
        // The check above passes any count when a case asks for 0; this one makes 0 mean none.
        EXPECT_EQ(stats.redrawnBoxes > 0, c.boxes > 0);
        EXPECT_EQ(!stats.redrawn.empty(), c.boxes > 0);
        // The same frame drawn whole.
        renderer_->forgetLastFrame();
        // Also becomes the last frame for the next case, so "settled" finds the wall already
        // turned.
        Image whole = drawFrame(root);
        EXPECT_TRUE(renderer_->stats().redrawn.empty());
        EXPECT_EQ(largestDifference(frame, whole), 0);
    }
}

} // namespace
} // namespace ze::test
