// Pictures of a 2x package variant: sizes in points as the 1x pictures,
// texel for pixel on a 2x frame; the variant a density chooses.

#include <cstdlib>

#include "engine/data/AssetVariants.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/widgets/Label.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

/// A `width` x `height` picture, transparent but for a `margin`-wide
/// transparent border; inside it, columns alternate red and blue `stripe`
/// texels wide (the first red).
Image stripes(int width, int height, int margin, int stripe) {
    Image image(width, height);
    for (int y = margin; y < height - margin; ++y)
        for (int x = margin; x < width - margin; ++x)
            image.setPixel(x, y, ((x - margin) / stripe) % 2 == 0 ? kRed : kBlue);
    return image;
}

class ContentScaleTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // 32 x 32 points shown on 64 x 64 pixels: a 2x screen.
        setFrame(kSize, kSize, kSize / 2.0f, kSize / 2.0f);
        root1x_ = scratch_ + "pkg";
        root2x_ = scratch_ + "pkg-2x";
    }
    void TearDown() override {
        FileUtils::shared().setSearchRoots({});
        RenderFixture::TearDown();
    }

    std::string root1x_, root2x_;
};

TEST_F(ContentScaleTest, A2xPictureKeepsItsPointSizeAndDrawsTexelForPixel) {
    // The 1x picture: 12 x 8 points, stripes 2 points wide in a 2-point
    // margin; the 2x one draws the same at twice the texels, with the finer
    // detail only it can show: stripes 1 texel wide.
    writePng("pkg/gfx/s.png", stripes(12, 8, 2, 2));
    writePng("pkg-2x/gfx/s.png", stripes(24, 16, 4, 1));
    writePng("pkg/gfx/only1x.png", solid(6, 4, kGreen));
    ASSERT_EQ(useAssetPackage(root1x_, 2), 2.0f);

    Sprite* sprite = Sprite::create("gfx/s.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 24);
    Sprite* fallback = Sprite::create("gfx/only1x.png");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->getContentSize(), Size(6, 4)) << "a file the variant lacks comes from 1x";
    EXPECT_EQ(fallback->getTexture()->getContentScale(), 1.0f);

    // Bottom left corner of the content on point (4, 4): pixel (8, 8).
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(4, 4);
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        Image frame = drawFrame(sprite);
        // The visible part starts 2 points (4 pixels) in: stripes of one
        // pixel each, red first, over the 8 x 4 visible points.
        for (int x = 0; x < 16; ++x)
            EXPECT_TRUE(colorNear(at(frame, 12 + x, 16), x % 2 == 0 ? kRed : kBlue, 0))
                << "pixel column " << 12 + x;
        EXPECT_TRUE(colorNear(at(frame, 11, 16), kBlack, 0)) << "margin left of the stripes";
        EXPECT_TRUE(colorNear(at(frame, 28, 16), kBlack, 0)) << "margin right of the stripes";
        EXPECT_TRUE(colorNear(at(frame, 12, 11), kBlack, 0)) << "margin below";
        EXPECT_TRUE(colorNear(at(frame, 12, 12), kRed, 0));
        EXPECT_TRUE(colorNear(at(frame, 12, 19), kRed, 0));
        EXPECT_TRUE(colorNear(at(frame, 12, 20), kBlack, 0)) << "margin above";
        EXPECT_TRUE(sprite->getTexture()->samplesNearest()) << "texel for pixel samples nearest";
    };
    check("loaded");
    loseContext();
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));
    EXPECT_EQ(sprite->getTexture()->getContentSize(), Size(12, 8)) << "the reload keeps the scale";
    check("after a lost context");
}

TEST_F(ContentScaleTest, AtlasFramesOfThe2xVariantKeepTheirPointGeometry) {
    // The same atlas twice: a green 4 x 4 point square trimmed from the
    // top-right quadrant of an 8 x 8 point picture. The 2x atlas gives
    // rectangle, offset and size in its own texels.
    auto plist = [](int k) {
        auto n = [k](int v) { return std::to_string(v * k); };
        return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
               R"(<key>texture</key><string>a.png</string><key>frames</key><dict>)"
               R"(<key>g.png</key><dict><key>x</key><integer>0</integer>)"
               R"(<key>y</key><integer>0</integer><key>w</key><integer>)" +
               n(4) + "</integer><key>h</key><integer>" + n(4) +
               "</integer><key>offsetX</key><real>" + n(2) + "</real><key>offsetY</key><real>" +
               n(2) + "</real><key>sourceW</key><integer>" + n(8) +
               "</integer><key>sourceH</key><integer>" + n(8) +
               "</integer></dict></dict></dict></plist>";
    };
    writePng("pkg/gfx/a.png", solid(4, 4, kGreen));
    writeFile("pkg/gfx/a.plist", plist(1));
    writePng("pkg-2x/gfx/a.png", solid(8, 8, kGreen));
    writeFile("pkg-2x/gfx/a.plist", plist(2));

    for (float density : {1.0f, 2.0f}) {
        SCOPED_TRACE(density);
        SpriteFrameCache::shared().removeAllSpriteFrames();
        TextureCache::shared().removeAllTextures();
        ASSERT_EQ(useAssetPackage(root1x_, density), density);
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("gfx/a.plist"));
        Sprite* sprite = Sprite::createWithSpriteFrameName("g.png");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(10, 10); // the square covers points 14..18 on both axes
        Image frame = drawFrame(sprite);
        EXPECT_TRUE(colorNear(at(frame, 28, 28), kGreen, 0));
        EXPECT_TRUE(colorNear(at(frame, 35, 35), kGreen, 0));
        EXPECT_TRUE(colorNear(at(frame, 27, 30), kBlack, 0));
        EXPECT_TRUE(colorNear(at(frame, 36, 30), kBlack, 0));
    }
}

TEST_F(ContentScaleTest, TheDensityChoosesTheNearestVariantAtOrAbove) {
    writePng("pkg/gfx/p.png", solid(4, 4, kRed));
    writePng("pkg-2x/gfx/p.png", solid(8, 8, kRed));
    struct Case {
        float density;
        float scale;
        std::size_t roots;
    };
    for (Case c :
         {Case{1, 1, 1}, Case{0.75f, 1, 1}, Case{1.5f, 2, 2}, Case{2, 2, 2}, Case{3, 2, 2}}) {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(useAssetPackage(root1x_ + "/", c.density), c.scale);
        EXPECT_EQ(FileUtils::shared().getSearchRoots().size(), c.roots);
        EXPECT_EQ(FileUtils::shared().getSearchRoots().back(), root1x_ + "/")
            << "the 1x package is always searched last";
    }

    // A package without its 2x variant: 1x, and a line that says so.
    std::filesystem::remove_all(root2x_);
    TraceCapture trace;
    EXPECT_EQ(useAssetPackage(root1x_, 2), 1.0f);
    EXPECT_TRUE(trace.has("no 2x variant")) << trace.all();
    EXPECT_EQ(FileUtils::shared().getSearchRoots().size(), 1u);
    Sprite* sprite = Sprite::create("gfx/p.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
}

TEST_F(ContentScaleTest, LabelsOnADenserScreenKeepTheirSizeWithTwiceTheTexels) {
    Label* one = Label::create("Hi", "Arial", 12);
    ASSERT_TRUE(one);
    Director::instance().setContentScaleFactor(2);
    Label* two = Label::create("Hi", "Arial", 12);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getContentSize(), one->getContentSize());
    EXPECT_GE(two->getTexture()->getPixelsWide(), 2 * one->getTexture()->getPixelsWide() - 2);
    EXPECT_EQ(two->getTexture()->getContentScale(), 2.0f);
    // Drawn in the same box: the "H"'s left stem starts where it does at 1x.
    auto firstInk = [&](Label* label) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(2, 8);
        Image frame = drawFrame(label);
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                if (at(frame, x, y).r > 128)
                    return x;
        return -1;
    };
    int dense = firstInk(two);
    Director::instance().setContentScaleFactor(1);
    int plain = firstInk(one);
    ASSERT_GE(plain, 0);
    EXPECT_NEAR(dense, plain, 2);
}

} // namespace
} // namespace ze::test
