// A frame that would draw what the last one drew draws nothing and leaves
// the last picture in the framebuffer; any change draws again.

#include <functional>

#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

// Draws one node tree over and over, changing one thing or nothing before each frame, and checks
// from the renderer's stats whether the frame was kept. The cases share the tree, the target and
// the renderer, and a change stays in force for the cases after it, so their order matters. A kept
// frame must make no draw calls and leave the framebuffer as it was.
class KeptFrameTest : public RenderFixture {};

TEST_F(KeptFrameTest, OnlyAFrameLikeTheLastIsKept) {
    renderer_->setKeepsUnchangedFrames(true);
    RenderTexture* target = RenderTexture::create(16, 16);
    ASSERT_TRUE(target);
    target->clear(1, 0, 0, 1);
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(solid(8, 8, kGreen)));
    sprite->setPosition(20, 20);
    root->addChild(sprite);
    target->setPosition(44, 44);
    root->addChild(target);
    GLProgram* own = GLProgram::createLinked(GLProgram::kPositionTextureColorVertex,
                                             GLProgram::kPositionTextureColorFragment);
    ASSERT_TRUE(own);

    struct Case {
        const char* name;
        std::function<void()> change;
        bool kept;
    };
    // The loaded texture belongs to no sprite and the resized view leaves the nodes alone, yet
    // both must force a draw: changes outside the tree count too. A sprite with a program of its
    // own is drawn even when nothing changed.
    const Case cases[] = {
        {"nothing changed", [] {}, true},
        {"still nothing", [] {}, true},
        {"a sprite moved", [&] { sprite->setPosition(21, 20); }, false},
        {"settled again", [] {}, true},
        {"a target drawn into", [&] { target->clear(0, 0, 1, 1); }, false},
        {"a texture loaded", [&] { (void)Texture2D::createWithImage(solid(2, 2, kRed)); }, false},
        {"the view resized", [&] { setFrame(kSize, kSize, kSize / 2.0f, kSize / 2.0f); }, false},
        {"the next one", [] {}, true},
        {"the last frame forgotten", [&] { renderer_->forgetLastFrame(); }, false},
        {"a program of its own", [&] { sprite->setShaderProgram(own); }, false},
        {"a program of its own, still", [] {}, false},
    };
    Image first = drawFrame(root);
    // There is no earlier frame to keep yet.
    EXPECT_FALSE(renderer_->stats().kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the change, while the framebuffer still holds the last frame; some changes,
        // such as clearing the target, issue drawing work themselves.
        Image before = renderer_->readPixels(0, 0, kSize, kSize);
        c.change();
        Image frame = drawFrame(root);
        EXPECT_EQ(renderer_->stats().kept, c.kept);
        if (c.kept) {
            EXPECT_EQ(renderer_->stats().drawCalls, 0u);
            EXPECT_EQ(frame.pixel(10, 10), before.pixel(10, 10));
            EXPECT_TRUE(std::equal(frame.data(), frame.data() + frame.byteSize(), before.data()));
        } else {
            EXPECT_GT(renderer_->stats().drawCalls, 0u);
        }
    }
    // Off, every frame is drawn.
    renderer_->setKeepsUnchangedFrames(false);
    drawFrame(root);
    drawFrame(root);
    EXPECT_FALSE(renderer_->stats().kept);
    (void)first;
}

} // namespace
} // namespace ze::test
