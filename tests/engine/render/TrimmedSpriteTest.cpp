// Pictures drawn at less cost: whole pictures within their opaque bounds,
// opaque ones without blending, pictures shown texel for pixel sampled
// nearest; the same pixels, the same geometry.

#include <cmath>
#include <functional>

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/SpriteDrawFixture.h"

namespace ze::test {
namespace {

class TrimmedSpriteTest : public SpriteDrawFixture {
protected:
    /// A 40 x 30 picture, transparent but for a soft-edged patch off its
    /// centre: columns 9..24, rows 5..16 (top row first), red on the left
    /// half, green on the right, its outer ring half transparent.
    static Image patch() {
        Image image(40, 30);
        for (int y = 5; y <= 16; ++y)
            for (int x = 9; x <= 24; ++x) {
                bool ring = x == 9 || x == 24 || y == 5 || y == 16;
                auto a = static_cast<std::uint8_t>(ring ? 128 : 255);
                image.setPixel(x, y, x < 17 ? Color4B{255, 0, 0, a} : Color4B{0, 255, 0, a});
            }
        return image;
    }
};

TEST_F(TrimmedSpriteTest, OpaqueBoundsAreTheVisiblePixelsWithOnePixelOfMargin) {
    struct Case {
        const char* name;
        Image image;
        Rect bounds;
    };
    Image corner(8, 8);
    corner.setPixel(0, 7, {9, 9, 9, 1}); // faint, bottom left: the margin stays inside
    const Case cases[] = {
        {"patch off the centre", patch(), Rect(8, 4, 18, 14)},
        {"a faint pixel at the corner", corner, Rect(0, 6, 2, 2)},
        {"wholly transparent", Image(8, 8), Rect()},
        {"opaque", solid(8, 6, kBlue), Rect(0, 0, 8, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* texture = Texture2D::createWithImage(c.image);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getOpaqueBounds(), c.bounds);
    }

    // Raw pixels and render targets are drawn whole, whatever they hold.
    const std::uint8_t clear[16] = {};
    Texture2D* raw =
        Texture2D::createWithData(clear, sizeof clear, PixelFormat::RGBA8888, 2, 2, Size(2, 2));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->getOpaqueBounds(), Rect(0, 0, 2, 2));
    auto target = RefPtr<Texture2D>::adopt(new Texture2D());
    ASSERT_TRUE(target->initWithPremultipliedPixels(clear, 2, 2));
    EXPECT_EQ(target->getOpaqueBounds(), Rect(0, 0, 2, 2));
}

TEST_F(TrimmedSpriteTest, TrimmedPictureDrawsTheSamePixelsAsTheWholeOne) {
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setup;
    };
    const Case cases[] = {
        {"plain", [](Sprite*) {}},
        {"between pixels", [](Sprite* s) { s->setPosition(32.37f, 31.61f); }},
        {"scaled up, uneven", [](Sprite* s) { s->setScaleX(1.7f), s->setScaleY(1.3f); }},
        {"scaled down", [](Sprite* s) { s->setScale(0.45f); }},
        {"turned", [](Sprite* s) { s->setRotation(33); }},
        {"mirrored by a negative scale", [](Sprite* s) { s->setScaleX(-1.2f); }},
        {"flipped both ways", [](Sprite* s) { s->setFlipX(true), s->setFlipY(true); }},
        {"anchor at a corner, faded, tinted",
         [](Sprite* s) {
             s->setAnchorPoint({0, 1});
             s->setPosition(10, 50);
             s->setOpacity(150);
             s->setColor({200, 100, 255});
         }},
        {"additive", [](Sprite* s) { s->setBlendFunc(kBlendAdditive); }},
    };
    Texture2D* texture = Texture2D::createWithImage(patch());
    ASSERT_TRUE(texture);
    GLProgram* own = wholeProgram();
    ASSERT_TRUE(own);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* trimmed = Sprite::createWithTexture(texture);
        // The same picture through a program of its own: drawn whole.
        Sprite* whole = Sprite::createWithTexture(texture);
        whole->setShaderProgram(own);
        for (Sprite* s : {trimmed, whole}) {
            s->setPosition(32, 32);
            c.setup(s);
        }
        Renderer::Capture trimmedQuads, wholeQuads;
        Image trimmedFrame = drawRecorded(trimmed, trimmedQuads);
        Image wholeFrame = drawRecorded(whole, wholeQuads);
        EXPECT_LE(largestDifference(trimmedFrame, wholeFrame), 1);
        // Something was drawn, and the trimmed quad covers the bounds only.
        EXPECT_TRUE(colorNear(at(wholeFrame, 0, 0), kBlack, 0));
        ASSERT_EQ(trimmedQuads.quads.size(), 1u);
        ASSERT_EQ(wholeQuads.quads.size(), 1u);
        const Quad& t = trimmedQuads.quads[0];
        EXPECT_FLOAT_EQ(std::min(t.bl.u, t.br.u) * 40, 8);
        EXPECT_FLOAT_EQ(std::max(t.bl.u, t.br.u) * 40, 26);
        EXPECT_FLOAT_EQ(std::min(t.tl.v, t.bl.v) * 30, 4);
        EXPECT_FLOAT_EQ(std::max(t.tl.v, t.bl.v) * 30, 18);
        const Quad& w = wholeQuads.quads[0];
        EXPECT_FLOAT_EQ(std::max(w.bl.u, w.br.u) - std::min(w.bl.u, w.br.u), 1);
    }
    // The patch shows where it belongs: the picture covers x 12..52 and
    // y 17..47, its patch x 21..37 and y 31..43, red on the left half.
    Sprite* plain = Sprite::createWithTexture(texture);
    plain->setPosition(32, 32);
    Image frame = drawFrame(plain);
    EXPECT_TRUE(colorNear(at(frame, 24, 37), kRed));
    EXPECT_TRUE(colorNear(at(frame, 32, 37), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 42, 37), kBlack, 0));
    EXPECT_TRUE(colorNear(at(frame, 24, 46), kBlack, 0));
}

TEST_F(TrimmedSpriteTest, TrimmedSpriteKeepsTheWholePicturesGeometry) {
    Texture2D* texture = Texture2D::createWithImage(patch());
    ASSERT_TRUE(texture);
    Sprite* trimmed = Sprite::createWithTexture(texture);
    Sprite* whole = Sprite::createWithTexture(texture, Rect(0, 0, 40, 30));
    for (Sprite* s : {trimmed, whole}) {
        s->setPosition(20, 30);
        s->setScale(1.5f);
        s->setRotation(10);
    }
    EXPECT_EQ(trimmed->getContentSize(), Size(40, 30));
    EXPECT_EQ(trimmed->getAnchorPoint(), whole->getAnchorPoint());
    EXPECT_EQ(trimmed->getTextureRect(), Rect(0, 0, 40, 30));
    EXPECT_EQ(trimmed->boundingBox(), whole->boundingBox());
    // A touch in the transparent margin still lands inside the box.
    for (Vec2 touch : {Vec2(0, 25), Vec2(40, 40), Vec2(-20, 0)}) {
        Vec2 local = trimmed->convertToNodeSpace(touch);
        EXPECT_EQ(local, whole->convertToNodeSpace(touch));
        EXPECT_EQ(Rect(Vec2(), trimmed->getContentSize()).containsPoint(local),
                  Rect(Vec2(), whole->getContentSize()).containsPoint(local));
    }
}

TEST_F(TrimmedSpriteTest, SpritesThatRelyOnTheWholeTextureAreDrawnWhole) {
    Texture2D* texture = Texture2D::createWithImage(patch());
    ASSERT_TRUE(texture);
    GLProgram* own = wholeProgram();
    ASSERT_TRUE(own);
    struct Case {
        const char* name;
        std::function<Sprite*()> make;
    };
    const Case cases[] = {
        // Its program may read anything of the texture, margins included.
        {"a program of its own",
         [&] {
             Sprite* s = Sprite::createWithTexture(texture);
             s->setShaderProgram(own);
             return s;
         }},
        // Under a multiplying blend a transparent texel darkens the target.
        {"a blend that a transparent texel changes",
         [&] {
             Sprite* s = Sprite::createWithTexture(texture);
             s->setBlendFunc({GL_DST_COLOR, GL_ZERO});
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = c.make();
        sprite->setPosition(32, 32);
        Renderer::Capture capture;
        Image frame = drawRecorded(sprite, capture);
        ASSERT_EQ(capture.quads.size(), 1u);
        const Quad& q = capture.quads[0];
        EXPECT_FLOAT_EQ(q.bl.x, 12);
        EXPECT_FLOAT_EQ(q.tr.x, 52);
        EXPECT_FLOAT_EQ(q.br.u, 1);
        EXPECT_FLOAT_EQ(q.tl.v, 0);
    }
}

TEST_F(TrimmedSpriteTest, WhollyTransparentPictureDrawsNothing) {
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(Image(8, 8)));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    drawFrame(sprite);
    EXPECT_EQ(renderer_->stats().quads, 0u);
}

TEST_F(TrimmedSpriteTest, SamplingAlreadySetReachesNoGL) {
    // Animations ask for nearest sampling of their atlas every time they are
    // built; asking again must neither bind the texture nor end a batch.
    Texture2D* texture = Texture2D::createWithImage(solid(4, 4, kRed));
    Texture2D* other = Texture2D::createWithImage(solid(4, 4, kBlue));
    ASSERT_TRUE(texture && other);
    texture->setAliasTexParameters();
    GLStateCache& cache = GLStateCache::instance();
    cache.bindTexture2D(0, other->getName());
    texture->setAliasTexParameters();
    EXPECT_EQ(cache.boundTexture2D(0), other->getName());
    // A real change still reaches GL.
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(cache.boundTexture2D(0), texture->getName());
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(TrimmedSpriteTest, OpaquePictureReplacesTheTargetAndTheNextSpriteBlendsAgain) {
    // An opaque backdrop is drawn with blending off; a translucent sprite
    // over it, and a faded copy of the backdrop, must blend as before, in
    // this frame and the next.
    Texture2D* backdrop = Texture2D::createWithImage(solid(16, 16, kBlue));
    Texture2D* glass = Texture2D::createWithImage(solid(8, 8, {255, 0, 0, 128}));
    ASSERT_TRUE(backdrop->isOpaque());
    EXPECT_FALSE(glass->isOpaque());
    Node* root = Node::create();
    Sprite* under = Sprite::createWithTexture(backdrop);
    under->setPosition(32, 32);
    under->setRotation(30);
    Sprite* over = Sprite::createWithTexture(glass);
    over->setPosition(32, 32);
    Sprite* faded = Sprite::createWithTexture(backdrop);
    faded->setPosition(52, 52);
    faded->setOpacity(128);
    for (Sprite* s : {under, over, faded})
        root->addChild(s);
    Renderer::Capture capture;
    renderer_->setCapture(&capture);
    for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
        SCOPED_TRACE(frameIndex);
        Image frame = drawFrame(root);
        EXPECT_TRUE(colorNear(at(frame, 32, 32), {128, 0, 127, 255}));
        EXPECT_TRUE(colorNear(at(frame, 32, 38), kBlue));
        EXPECT_TRUE(colorNear(at(frame, 56, 56), {0, 0, 128, 255}));
        EXPECT_TRUE(colorNear(at(frame, 2, 2), kBlack, 0));
    }
    renderer_->setCapture(nullptr);
    ASSERT_EQ(capture.batches.size(), 6u);
    EXPECT_EQ(capture.batches[0].blend, kBlendReplace);
    EXPECT_EQ(capture.batches[2].blend, kBlendPremultiplied);
}

TEST_F(TrimmedSpriteTest, PictureShownTexelForPixelIsSampledNearestWithTheSamePixels) {
    // Every texel differs from its neighbours, so a sample between texels
    // would show.
    Image picture(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y,
                             {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8),
                              static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0), 255});
    Texture2D* texture = Texture2D::createWithImage(picture);
    Texture2D* aliased = Texture2D::createWithImage(picture);
    ASSERT_TRUE(texture && aliased);
    aliased->setAliasTexParameters();
    GLProgram* own = wholeProgram();
    ASSERT_TRUE(own);
    struct Case {
        const char* name;
        Size frame;                         // pixels, showing 64 x 64 points
        std::function<void(Sprite*)> setup; // after it is placed at (32, 32)
        bool nearest;
        bool aliased = false;
    };
    const Size view(kSize, kSize);
    auto none = [](Sprite*) {};
    const Case cases[] = {
        {"on whole pixels", view, none, true},
        {"mirrored", view, [](Sprite* s) { s->setFlipX(true); }, true},
        {"in a show-all view with bars, a point a pixel", Size(80, 64), none, true},
        {"between pixels", view, [](Sprite* s) { s->setPosition(32.5f, 32); }, false},
        {"scaled", view, [](Sprite* s) { s->setScale(1.25f); }, false},
        {"turned a quarter", view, [](Sprite* s) { s->setRotation(90); }, false},
        {"in a view that doubles points", Size(128, 128), none, false},
        {"with a program of its own", view, [&](Sprite* s) { s->setShaderProgram(own); }, false},
        {"aliased, between pixels", view, [](Sprite* s) { s->setPosition(32.5f, 32.25f); }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFrame(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height), kSize, kSize);
        Sprite* sprite = Sprite::createWithTexture(c.aliased ? aliased : texture);
        sprite->setPosition(32, 32);
        c.setup(sprite);
        Renderer::Capture capture;
        Image frame = drawRecorded(sprite, capture);
        ASSERT_EQ(capture.batches.size(), 1u);
        EXPECT_EQ(capture.batches[0].nearest, c.nearest);
        if (!c.nearest || c.aliased)
            continue;
        // Texel for pixel: the picture's corner at (12, 17) of the view.
        Rect viewport = GLView::shared().getViewportRect();
        bool flipped = sprite->isFlipX();
        int worst = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                Color4B seen = at(frame, static_cast<int>(viewport.origin.x) + 12 + x, 17 + y);
                Color4B texel = picture.pixel(flipped ? 39 - x : x, 29 - y);
                worst = std::max({worst, std::abs(seen.r - texel.r), std::abs(seen.g - texel.g),
                                  std::abs(seen.b - texel.b)});
            }
        EXPECT_LE(worst, 1);
    }

    // A quad that is not texel for pixel joining an exact one of the same
    // texture turns the batch linear: still one draw call.
    setFrame(kSize, kSize, kSize, kSize);
    Node* root = Node::create();
    Sprite* exact = Sprite::createWithTexture(texture);
    exact->setPosition(32, 32);
    Sprite* turned = Sprite::createWithTexture(texture);
    turned->setPosition(20, 20);
    turned->setRotation(15);
    root->addChild(exact);
    root->addChild(turned);
    Renderer::Capture capture;
    renderer_->setCapture(&capture);
    drawFrame(root);
    renderer_->setCapture(nullptr);
    ASSERT_EQ(capture.batches.size(), 1u);
    EXPECT_FALSE(capture.batches[0].nearest);
}

} // namespace
} // namespace ze::test
