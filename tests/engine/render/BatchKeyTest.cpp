// The renderer's batch key: texture, program and blend function each start a
// new draw call, and joining never changes what is drawn over what.

#include "engine/render/GLProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

class BatchKeyTest : public RenderFixture {};

/// Three sprites of one white texture centred at (32, 32), each over the one
/// before: the bottom one 32 points wide and tinted red, the middle one 16
/// and tinted green, the top one 8 and red. The tint is vertex colour, not
/// part of the key; the middle one differs from the others in `changed` only.
struct KeyCase {
    const char* changed;
    void (*middle)(Sprite& sprite, Texture2D* otherWhite);
    unsigned drawCalls;
    Color4B middleRing; ///< seen between 4 and 8 points from the centre
};

TEST_F(BatchKeyTest, EachPartOfTheKeyBreaksABatchAndTheOrderIsKept) {
    const KeyCase cases[] = {
        {"nothing", [](Sprite&, Texture2D*) {}, 1, kGreen},
        {"texture", [](Sprite& s, Texture2D* other) { s.setTexture(other); }, 3, kGreen},
        // The alpha-only program draws the vertex colour where the texture
        // is opaque: the same colours, another program.
        {"program",
         [](Sprite& s, Texture2D*) {
             s.setShaderProgram(GLProgram::standard(StandardProgram::PositionTextureA8Color));
         },
         3, kGreen},
        // Additive green over the red below makes yellow.
        {"blend", [](Sprite& s, Texture2D*) { s.setBlendFunc(kBlendAdditive); }, 3,
         Color4B{255, 255, 0, 255}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.changed);
        Texture2D* white = Texture2D::createWithImage(solid(8, 8, kWhite));
        Texture2D* otherWhite = Texture2D::createWithImage(solid(8, 8, kWhite));
        Node* root = Node::create();
        float scale = 4;
        for (int layer = 0; layer < 3; ++layer, scale /= 2) {
            Sprite* s = Sprite::createWithTexture(white);
            s->setPosition(32, 32);
            s->setScale(scale);
            s->setColor(layer == 1 ? Color3B{0, 255, 0} : Color3B{255, 0, 0});
            if (layer == 1)
                c.middle(*s, otherWhite);
            root->addChild(s);
        }
        Image frame = drawFrame(root);
        EXPECT_EQ(renderer_->stats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer_->stats().quads, 3u);
        // Bottom, middle and top each show where the ones above do not
        // reach: a top sprite joined to the bottom one's batch would be
        // drawn under the middle one and the centre would show its colour.
        EXPECT_TRUE(colorNear(at(frame, 32 + 12, 32), kRed));
        EXPECT_TRUE(colorNear(at(frame, 32 + 6, 32), c.middleRing));
        EXPECT_TRUE(colorNear(at(frame, 32, 32), kRed));
        EXPECT_TRUE(colorNear(at(frame, 32 - 2, 32 + 2), kRed));
    }
}

TEST_F(BatchKeyTest, NeighboursThatShareTheKeyJoinAcrossABreak) {
    // red, red | additive, additive | red: three draw calls for five quads.
    Texture2D* red = Texture2D::createWithImage(solid(8, 8, kRed));
    Node* root = Node::create();
    for (int i = 0; i < 5; ++i) {
        Sprite* s = Sprite::createWithTexture(red);
        s->setPosition(static_cast<float>(6 + 12 * i), 32);
        if (i == 2 || i == 3)
            s->setBlendFunc(kBlendAdditive);
        root->addChild(s);
    }
    drawFrame(root);
    EXPECT_EQ(renderer_->stats().drawCalls, 3u);
    EXPECT_EQ(renderer_->stats().quads, 5u);
}

TEST_F(BatchKeyTest, OpaqueWhiteBatchesDrawWithTheTextureAloneAndLookTheSame) {
    // Three sprites of one opaque picture side by side; the middle one is
    // changed. A batch takes the texture-only program only when every one of
    // its vertices is opaque white: one tinted quad keeps the whole batch on
    // the colour program, and a translucent one blends in a batch of its own.
    const GLuint plain = GLProgram::standard(StandardProgram::PositionTexture)->getProgram();
    const GLuint coloured =
        GLProgram::standard(StandardProgram::PositionTextureColor)->getProgram();
    struct WhiteCase {
        const char* middle;
        void (*change)(Sprite& sprite);
        std::vector<GLuint> programs;
        /// The middle sprite's white and red quadrants as seen.
        Color4B white, red;
    };
    const WhiteCase cases[] = {
        {"untouched", [](Sprite&) {}, {plain}, kWhite, kRed},
        {"tinted",
         [](Sprite& s) {
             s.setColor(Color3B{255, 0, 0});
         },
         {coloured},
         kRed,
         kRed},
        {"translucent",
         [](Sprite& s) { s.setOpacity(128); },
         {plain, coloured, plain},
         Color4B{128, 128, 128, 255},
         Color4B{128, 0, 0, 255}},
    };
    for (const WhiteCase& c : cases) {
        SCOPED_TRACE(c.middle);
        Texture2D* picture = Texture2D::createWithImage(quadrants(8, 8));
        Node* root = Node::create();
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(picture);
            s->setScale(2);
            s->setPosition(static_cast<float>(10 + 22 * i), 32);
            if (i == 1)
                c.change(*s);
            root->addChild(s);
        }
        Renderer::Capture capture;
        renderer_->setCapture(&capture);
        Image frame = drawFrame(root);
        renderer_->setCapture(nullptr);
        std::vector<GLuint> programs;
        for (const Renderer::CapturedBatch& b : capture.batches)
            programs.push_back(b.program);
        EXPECT_EQ(programs, c.programs);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const int x = 10 + 22 * i;
            EXPECT_TRUE(colorNear(at(frame, x + 4, 32 - 4), i == 1 ? c.white : kWhite));
            EXPECT_TRUE(colorNear(at(frame, x - 4, 32 + 4), i == 1 ? c.red : kRed));
        }
    }
}

} // namespace
} // namespace ze::test
