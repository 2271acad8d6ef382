// Whole pictures drawn upright as a mesh over their visible texels: the
// transparent rows and runs left out, the opaque inside unblended; the same
// pixels as the whole picture.

#include <cmath>
#include <functional>

#include "engine/render/GLProgram.h"
#include "engine/render/PictureCoverage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/SpriteDrawFixture.h"

namespace ze::test {
namespace {

class MeshedSpriteTest : public SpriteDrawFixture {
protected:
    static constexpr int kFrame = 256;
    static constexpr int kWide = 220, kHigh = 200;

    void SetUp() override {
        RenderFixture::SetUp();
        setFrame(kFrame, kFrame, kFrame, kFrame);
    }

    /// A 220 x 200 picture: transparent rows above and below, an opaque
    /// disc with a soft rim and a colour ramp (so a shifted sample shows),
    /// large enough for its inside to be drawn unblended, and a small faint
    /// patch apart from it near the bottom.
    static Image picture() {
        Image image(kWide, kHigh);
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x) {
                double d = std::hypot(x - 110.3, y - 95.6);
                auto r = static_cast<std::uint8_t>(x);
                auto g = static_cast<std::uint8_t>(255 - y);
                if (d < 88)
                    image.setPixel(x, y, {r, g, 90, 255});
                else if (d < 91)
                    image.setPixel(x, y, {r, g, 90, static_cast<std::uint8_t>((91 - d) * 80)});
                else if (y >= 188 && y <= 191 && x >= 2 && x <= 9)
                    image.setPixel(x, y, {250, 250, 0, 60});
            }
        return image;
    }
};

TEST_F(MeshedSpriteTest, CoverageHoldsEveryVisibleTexelOnceAndOnlyOpaqueInsides) {
    Image image = picture();
    PictureCoverage cover = PictureCoverage::of(image.data(), kWide, kHigh);
    ASSERT_FALSE(cover.opaque.empty());
    std::vector<int> seen(kWide * kHigh, 0);
    auto mark = [&](const Rect& r) {
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                ++seen[static_cast<std::size_t>(y * kWide + x)];
    };
    for (const Rect& r : cover.blended)
        mark(r);
    for (const Rect& r : cover.opaque) {
        mark(r);
        // Opaque with every neighbour a linear sample reads.
        for (int y = int(r.minY()) - 1; y <= int(r.maxY()); ++y)
            for (int x = int(r.minX()) - 1; x <= int(r.maxX()); ++x)
                EXPECT_EQ(image.pixel(std::clamp(x, 0, kWide - 1), std::clamp(y, 0, kHigh - 1)).a,
                          255)
                    << x << "," << y;
    }
    int drawn = 0;
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            int n = seen[static_cast<std::size_t>(y * kWide + x)];
            EXPECT_LE(n, 1) << x << "," << y;
            drawn += n;
            if (image.pixel(x, y).a != 0) {
                EXPECT_EQ(n, 1) << x << "," << y;
            }
        }
    // The transparent rows and the runs beside the disc are left out.
    EXPECT_LT(drawn, kWide * kHigh * 9 / 10);

    struct Case {
        const char* name;
        Image image;
        std::size_t blended, opaque;
    };
    const Case cases[] = {
        {"wholly transparent", Image(40, 40), 0, 0},
        {"opaque: one rectangle", solid(200, 150, kBlue), 0, 1},
        {"too narrow for an inside", solid(20, 2000, kBlue), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureCoverage k = PictureCoverage::of(c.image.data(), c.image.width(), c.image.height());
        EXPECT_EQ(k.blended.size(), c.blended);
        EXPECT_EQ(k.opaque.size(), c.opaque);
    }
}

TEST_F(MeshedSpriteTest, MeshDrawsTheSamePixelsAsTheWholePicture) {
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setup;
        bool meshed;
    };
    const Case cases[] = {
        {"plain", [](Sprite*) {}, true},
        {"between pixels", [](Sprite* s) { s->setPosition(128.37f, 127.61f); }, true},
        {"scaled up, uneven", [](Sprite* s) { s->setScaleX(1.4f), s->setScaleY(1.2f); }, true},
        {"scaled down", [](Sprite* s) { s->setScale(0.45f); }, true},
        {"scaled down a lot", [](Sprite* s) { s->setScale(0.13f); }, true},
        {"mirrored by a negative scale", [](Sprite* s) { s->setScaleX(-1.1f); }, true},
        {"flipped both ways", [](Sprite* s) { s->setFlipX(true), s->setFlipY(true); }, true},
        {"faded, tinted",
         [](Sprite* s) {
             s->setOpacity(150);
             s->setColor({200, 100, 255});
         },
         true},
        {"additive", [](Sprite* s) { s->setBlendFunc(kBlendAdditive); }, true},
        {"turned: one trimmed quad", [](Sprite* s) { s->setRotation(33); }, false},
    };
    Texture2D* texture = Texture2D::createWithImage(picture());
    GLProgram* own = wholeProgram();
    ASSERT_TRUE(texture && own);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* meshed = Sprite::createWithTexture(texture);
        // The reference: through a program of its own, drawn whole.
        Sprite* whole = Sprite::createWithTexture(texture);
        whole->setShaderProgram(own);
        for (Sprite* s : {meshed, whole}) {
            s->setPosition(128, 128);
            c.setup(s);
        }
        Renderer::Capture meshQuads;
        Image meshFrame = drawRecorded(meshed, meshQuads);
        Image wholeFrame = drawFrame(whole);
        // Turned, the one trimmed quad may round a texel's blend apart.
        EXPECT_LE(largestDifference(meshFrame, wholeFrame), c.meshed ? 0 : 1);
        EXPECT_EQ(meshQuads.quads.size() > 1, c.meshed);
        // At full opacity the inside goes without blending, in a batch of its own.
        bool unblended = false;
        for (const Renderer::CapturedBatch& b : meshQuads.batches)
            unblended = unblended || b.blend == kBlendReplace;
        EXPECT_EQ(unblended, c.meshed && std::string(c.name).find("faded") == std::string::npos &&
                                 std::string(c.name) != "additive");
    }
    // The disc shows where it belongs: texel (110, 95) at pixel (128, 132).
    Sprite* plain = Sprite::createWithTexture(texture);
    plain->setPosition(128, 128);
    Image frame = drawFrame(plain);
    EXPECT_TRUE(colorNear(at(frame, 128, 132), {110, 160, 90, 255}, 0));
    EXPECT_TRUE(colorNear(at(frame, 10, 240), kBlack, 0));
}

TEST_F(MeshedSpriteTest, AFrameOfAPictureIsMeshedWithinItsRectangle) {
    Texture2D* texture = Texture2D::createWithImage(picture());
    ASSERT_TRUE(texture);
    // The reference: the same rectangle through a program of its own,
    // which is never meshed (and samples linearly, as exact quads look).
    GLProgram* own = wholeProgram();
    ASSERT_TRUE(own);
    struct Case {
        const char* name;
        Rect rect;
        Vec2 at;
        float scale;
        std::size_t most; ///< quads at most
    };
    const Case cases[] = {
        {"through the disc and its rim", Rect(40, 20, 150, 170), {128, 128}, 1, 40},
        {"between pixels, scaled", Rect(40, 20, 150, 170), {120.3f, 131.7f}, 1.3f, 40},
        {"the faint patch alone", Rect(0, 180, 30, 20), {60, 60}, 1, 2},
        {"wholly transparent", Rect(0, 0, 12, 12), {60, 60}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* meshed = Sprite::createWithTexture(texture, c.rect);
        Sprite* whole = Sprite::createWithTexture(texture, c.rect);
        whole->setShaderProgram(own);
        for (Sprite* s : {meshed, whole}) {
            s->setPosition(c.at);
            s->setScale(c.scale);
        }
        Renderer::Capture quads;
        Image meshFrame = drawRecorded(meshed, quads);
        EXPECT_EQ(largestDifference(meshFrame, drawFrame(whole)), 0);
        EXPECT_LE(quads.quads.size(), c.most);
        if (c.most == 0) {
            EXPECT_EQ(renderer_->stats().drawCalls, 1u); // the reference's
        }
    }
}

TEST_F(MeshedSpriteTest, WorkUnderAnOpaqueQuadOverTheWholeViewIsDropped) {
    // A scene of soft pictures and a render target's picture, then an
    // opaque picture over it: whole, nearly whole, or faded.
    Texture2D* soft = Texture2D::createWithImage(picture());
    Texture2D* cover = Texture2D::createWithImage(solid(kFrame, kFrame, kBlue));
    Texture2D* smaller = Texture2D::createWithImage(solid(kFrame - 1, kFrame, kBlue));
    ASSERT_TRUE(soft && cover && smaller);
    struct Case {
        const char* name;
        Texture2D* top;
        GLubyte opacity;
        bool culled;
    };
    const Case cases[] = {
        {"covering the view", cover, 255, true},
        {"a column short", smaller, 255, false},
        {"faded", cover, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(soft);
            s->setPosition(100.0f + 30 * i, 120);
            root->addChild(s);
        }
        Sprite* top = Sprite::createWithTexture(c.top);
        top->setAnchorPoint({0, 0});
        top->setOpacity(c.opacity);
        root->addChild(top);
        Renderer::Capture capture;
        renderer_->setCapture(&capture);
        Image frame = drawFrame(root);
        renderer_->setCapture(nullptr);
        unsigned culled = 0;
        for (const Renderer::CapturedBatch& b : capture.batches)
            culled += b.culled ? 1 : 0;
        EXPECT_EQ(culled > 0, c.culled);
        EXPECT_EQ(renderer_->stats().drawCalls, capture.batches.size() - culled);
        // The cover shows alone where it covers; elsewhere the scene.
        if (c.top == smaller)
            EXPECT_TRUE(colorNear(at(frame, kFrame - 1, 10), kBlack, 0));
        else
            EXPECT_EQ(colorNear(at(frame, 100, 124), kBlue, 0), c.opacity == 255);
    }
}

} // namespace
} // namespace ze::test
