// Whole pictures drawn upright as a mesh over their visible texels: the
// transparent rows and runs left out, the opaque inside unblended; the same
// pixels as the whole picture.

#include <cmath>
#include <functional>

#include "engine/render/PictureCoverage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

class MeshedSpriteTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        setFrame(160, 160, 160, 160);
    }

    /// A 100 x 90 picture: transparent rows above and below, an opaque
    /// disc with a soft rim and a colour ramp (so a shifted sample shows),
    /// and a small faint patch apart from it near the bottom.
    static Image picture() {
        Image image(100, 90);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 100; ++x) {
                double d = std::hypot(x - 52.3, y - 40.6);
                auto r = static_cast<std::uint8_t>(x * 2);
                auto g = static_cast<std::uint8_t>(255 - y * 2);
                if (d < 28)
                    image.setPixel(x, y, {r, g, 90, 255});
                else if (d < 31)
                    image.setPixel(x, y, {r, g, 90, static_cast<std::uint8_t>((31 - d) * 80)});
                else if (y >= 78 && y <= 81 && x >= 8 && x <= 19)
                    image.setPixel(x, y, {250, 250, 0, 60});
            }
        return image;
    }

    static int largestDifference(const Image& a, const Image& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.byteSize(); ++i)
            worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
        return worst;
    }
};

TEST_F(MeshedSpriteTest, CoverageHoldsEveryVisibleTexelOnceAndOnlyOpaqueInsides) {
    Image image = picture();
    PictureCoverage cover = PictureCoverage::of(image.data(), 100, 90);
    ASSERT_FALSE(cover.opaque.empty());
    std::vector<int> seen(100 * 90, 0);
    auto mark = [&](const Rect& r) {
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                ++seen[static_cast<std::size_t>(y * 100 + x)];
    };
    for (const Rect& r : cover.blended)
        mark(r);
    for (const Rect& r : cover.opaque) {
        mark(r);
        // Opaque with every neighbour a linear sample reads.
        for (int y = int(r.minY()) - 1; y <= int(r.maxY()); ++y)
            for (int x = int(r.minX()) - 1; x <= int(r.maxX()); ++x)
                EXPECT_EQ(image.pixel(std::clamp(x, 0, 99), std::clamp(y, 0, 89)).a, 255)
                    << x << "," << y;
    }
    int drawn = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 100; ++x) {
            int n = seen[static_cast<std::size_t>(y * 100 + x)];
            EXPECT_LE(n, 1) << x << "," << y;
            drawn += n;
            if (image.pixel(x, y).a != 0) {
                EXPECT_EQ(n, 1) << x << "," << y;
            }
        }
    // The transparent rows and the runs beside the disc are left out.
    EXPECT_LT(drawn, 100 * 90 / 2);

    struct Case {
        const char* name;
        Image image;
        std::size_t blended, opaque;
    };
    const Case cases[] = {
        {"wholly transparent", Image(40, 40), 0, 0},
        {"opaque: one rectangle", solid(40, 50, kBlue), 0, 1},
        {"too narrow for an inside", solid(20, 20, kBlue), 1, 0},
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
        {"between pixels", [](Sprite* s) { s->setPosition(80.37f, 79.61f); }, true},
        {"scaled up, uneven", [](Sprite* s) { s->setScaleX(1.4f), s->setScaleY(1.2f); }, true},
        {"scaled down", [](Sprite* s) { s->setScale(0.45f); }, true},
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
    ASSERT_TRUE(texture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* meshed = Sprite::createWithTexture(texture);
        Sprite* whole = Sprite::createWithTexture(texture, Rect(0, 0, 100, 90));
        for (Sprite* s : {meshed, whole}) {
            s->setPosition(80, 80);
            c.setup(s);
        }
        Renderer::Capture meshQuads;
        renderer_->setCapture(&meshQuads);
        Image meshFrame = drawFrame(meshed);
        renderer_->setCapture(nullptr);
        Image wholeFrame = drawFrame(whole);
        EXPECT_EQ(largestDifference(meshFrame, wholeFrame), 0);
        EXPECT_EQ(meshQuads.quads.size() > 1, c.meshed);
        // At full opacity the inside goes without blending, in a batch of its own.
        bool unblended = false;
        for (const Renderer::CapturedBatch& b : meshQuads.batches)
            unblended = unblended || b.blend == kBlendReplace;
        EXPECT_EQ(unblended, c.meshed && std::string(c.name).find("faded") == std::string::npos &&
                                 std::string(c.name) != "additive");
    }
    // The disc shows where it belongs: its centre at (80 + 2.3, 80 + 4.4).
    Sprite* plain = Sprite::createWithTexture(texture);
    plain->setPosition(80, 80);
    Image frame = drawFrame(plain);
    EXPECT_EQ(at(frame, 82, 84).a, 255);
    EXPECT_TRUE(colorNear(at(frame, 82, 84), {104, 174, 90, 255}, 2));
    EXPECT_TRUE(colorNear(at(frame, 40, 120), kBlack, 0));
}

TEST_F(MeshedSpriteTest, WorkUnderAnOpaqueQuadOverTheWholeViewIsDropped) {
    // A scene of soft pictures and a render target's picture, then an
    // opaque picture over it: whole, nearly whole, or faded.
    Texture2D* soft = Texture2D::createWithImage(picture());
    Texture2D* cover = Texture2D::createWithImage(solid(160, 160, kBlue));
    Texture2D* smaller = Texture2D::createWithImage(solid(159, 160, kBlue));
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
            s->setPosition(40.0f + 30 * i, 60);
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
            EXPECT_TRUE(colorNear(at(frame, 159, 10), kBlack, 0));
        else
            EXPECT_EQ(colorNear(at(frame, 42, 64), kBlue, 0), c.opacity == 255);
    }
}

} // namespace
} // namespace ze::test
