// The review's framed picture: "shareImage.png" of the window size with the
// watermark in its bottom-right corner, and a photo that outlives the
// render target it came from.

#include <gtest/gtest.h>

#include <cstdlib>

#include "GameFixture.h"
#include "core/globals.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Director.h"
#include "photo/imagereview.h"

namespace {

using zb::test::GameFixture;

bool near(ze::Color4B a, ze::Color4B b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ImageReviewTest : public GameFixture {
protected:
    DressSelectViewScene* enter() {
        DressSelectViewScene* scene = DressSelectViewScene::create();
        EXPECT_NE(scene, nullptr);
        ze::Director::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
    /// The framed picture once the review wrote it.
    std::optional<ze::Image> sharedPicture(imagereview* review) {
        EXPECT_TRUE(review->waitForPicture());
        return ze::Image::loadFile(imagereview::sharePath());
    }
};

TEST_F(ImageReviewTest, StagePhotoIsFramedWithTheWatermarkBottomRight) {
    startCharacter(0);
    DressSelectViewScene* scene = enter();
    scene->photoWithBackground(nullptr);
    ASSERT_NE(scene->getPhotoView(), nullptr);
    ze::Image stage = scene->getStagePhoto()->newImage();
    advance(0.75);
    ASSERT_EQ(scene->getPhotoView()->getState(), imagereview::State::Shown);
    EXPECT_EQ(imagereview::sharePath(),
              ze::FileUtils::shared().getWritablePath() + "shareImage.png");
    auto shared = sharedPicture(scene->getPhotoView());
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->width(), 768);
    ASSERT_EQ(shared->height(), 1024);
    auto mark = ze::Image::loadFile(
        ze::FileUtils::shared().fullPathForFilename(globals::sharedGlobals()->photoWatermarkFile));
    ASSERT_TRUE(mark);
    // Every opaque watermark pixel lies in the corner, over the photo; the
    // clear ones show the photo.
    int x0 = 768 - mark->width();
    int y0 = 1024 - mark->height();
    int opaque = 0, clear = 0;
    for (int y = 0; y < mark->height(); y += 3) {
        for (int x = 0; x < mark->width(); x += 3) {
            ze::Color4B m = mark->pixel(x, y);
            ze::Color4B got = shared->pixel(x0 + x, y0 + y);
            if (m.a == 255) {
                ++opaque;
                EXPECT_TRUE(near(got, m)) << "watermark pixel " << x << "," << y;
            } else if (m.a == 0) {
                ++clear;
                EXPECT_TRUE(near(got, stage.pixel(x0 + x, y0 + y)))
                    << "photo under the watermark " << x << "," << y;
            }
        }
    }
    EXPECT_GT(opaque, 50);
    EXPECT_GT(clear, 50);
    // Outside the corner the picture is the stage photo, upright.
    for (auto [x, y] :
         {std::pair{10, 10}, std::pair{384, 300}, std::pair{700, 100}, std::pair{20, 1000}}) {
        EXPECT_TRUE(near(shared->pixel(x, y), stage.pixel(x, y))) << x << "," << y;
    }
}

TEST_F(ImageReviewTest, PhotoOutlivesTheTargetItCameFrom) {
    startCharacter(0);
    DressSelectViewScene* scene = enter();
    imagereview* review = imagereview::create();
    ASSERT_NE(review, nullptr);
    {
        // A 384 x 512 target, red: its producer lets it go before the flash ends.
        ze::RenderTexture* target = ze::RenderTexture::create(384, 512);
        ASSERT_NE(target, nullptr);
        target->clear(1, 0, 0, 1);
        review->initAndRun(target->getSprite());
        scene->addChild(review);
    }
    frames(2); // the autorelease pool takes the target
    advance(0.75);
    ASSERT_EQ(review->getState(), imagereview::State::Shown);
    auto shared = sharedPicture(review);
    ASSERT_TRUE(shared);
    // Scaled by 2 to cover the window: red everywhere outside the watermark.
    for (auto [x, y] :
         {std::pair{5, 5}, std::pair{384, 512}, std::pair{760, 10}, std::pair{5, 1018}}) {
        EXPECT_TRUE(near(shared->pixel(x, y), {255, 0, 0, 255})) << x << "," << y;
    }
}

} // namespace
