// The review's framed picture: "shareImage.png" of the window size with the
// watermark in its bottom-right corner, a photo that outlives the render
// target it came from, and a picture that could not be written never passed
// to the Java side.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/globals.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/data/FileUtils.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Jni.h"
#include "engine/platform/StandInJniBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "photo/imagereview.h"

namespace {

using zb::test::GameFixture;

bool near(ze::Color4B a, ze::Color4B b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ImageReviewTest : public GameFixture {
protected:
    /// The framed picture once the review wrote it.
    std::optional<ze::Image> sharedPicture(imagereview* review) {
        EXPECT_TRUE(review->waitForPicture());
        return ze::Image::loadFile(imagereview::sharePath());
    }
};

TEST_F(ImageReviewTest, StagePhotoIsFramedWithTheWatermarkBottomRight) {
    startCharacter(0);
    DressSelectViewScene* scene = enterStage();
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
    DressSelectViewScene* scene = enterStage();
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

// The review with a Java side that answers every call it makes, and a
// picture that is written or, where the file's place is taken by a folder,
// cannot be.
class ReviewJavaTest : public ImageReviewTest {
protected:
    static constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";
    static constexpr const char* kCommand = "com/tavrino/zimbarelle/command";

    void SetUp() override {
        ImageReviewTest::SetUp();
        auto backend = std::make_unique<ze::StandInJniBackend>();
        java_ = backend.get();
        ze::Jni::setBackend(std::move(backend));
        auto none = [](const std::vector<ze::JniArg>&) { return ze::JniResult{}; };
        const char* path = "(Ljava/lang/String;)V";
        java_->registerInstance(kCommand, "saveToGallry", path, none);
        java_->registerInstance(kCommand, "sharedFB", path, none);
        java_->registerStatic(kMain, "saveGalleryOkDialog", "()V", none);
        java_->registerStatic(kMain, "sendEmail", path, none);
        java_->registerStatic(kMain, "sendTrophyEmail", path, none);
    }
    void TearDown() override {
        ze::Jni::setBackend(nullptr);
        ImageReviewTest::TearDown();
    }

    /// A stage photo's review, shown; `writable` false makes its picture
    /// unwritable.
    imagereview* review(bool writable) {
        if (!writable)
            std::filesystem::create_directories(imagereview::sharePath());
        startCharacter(0);
        DressSelectViewScene* scene = enterStage();
        scene->photoWithBackground(nullptr);
        advance(0.75);
        imagereview* r = scene->getPhotoView();
        EXPECT_NE(r, nullptr);
        if (r) {
            EXPECT_EQ(r->getState(), imagereview::State::Shown);
        }
        java_->takeNewCalls();
        return r;
    }
    /// The Java methods called since the last look, in order.
    std::vector<std::string> called() {
        std::vector<std::string> names;
        for (const ze::JniCall& c : java_->takeNewCalls())
            if (c.method != "<init>")
                names.push_back(c.method);
        return names;
    }
    static ze::debug::Json reviewState() {
        return ze::debug::StateRegistry::shared().collect()["screens"]["imagereview"];
    }

    ze::StandInJniBackend* java_ = nullptr; // owned by the JNI support
};

TEST_F(ReviewJavaTest, AWrittenPictureIsSavedSaidSavedAndShared) {
    imagereview* r = review(true);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->waitForPicture());
    r->saveToPhoto();
    EXPECT_EQ(called(), (std::vector<std::string>{"saveToGallry", "saveGalleryOkDialog"}));
    r->sendEmail();
    r->shareTrophy();
    EXPECT_EQ(called(), (std::vector<std::string>{"sendEmail", "sendTrophyEmail"}));
    r->shareFB();
    EXPECT_EQ(called(), std::vector<std::string>{"sharedFB"});
    EXPECT_EQ(r->getState(), imagereview::State::Sharing);
}

TEST_F(ReviewJavaTest, APictureThatWasNotWrittenIsNeitherSavedNorSaidSavedNorSent) {
    imagereview* r = review(false);
    ASSERT_NE(r, nullptr);
    // The wait says so, and says it again without a second writing.
    EXPECT_FALSE(r->waitForPicture());
    EXPECT_FALSE(r->waitForPicture());
    EXPECT_EQ(traced("could not be written"), 1u);
    r->saveToPhoto();
    EXPECT_EQ(called(), std::vector<std::string>{}) << "no \"saved\" for a missing picture";
    r->sendEmail();
    r->shareTrophy();
    r->shareFB();
    EXPECT_EQ(called(), std::vector<std::string>{}) << "nothing sent without a picture";
    // No share is waited for: every button stays usable.
    EXPECT_EQ(r->getState(), imagereview::State::Shown);
    ze::debug::Json state = reviewState();
    EXPECT_TRUE(state["menuEnabled"].get<bool>());
    EXPECT_FALSE(state["loadingLayer"].get<bool>());
}

} // namespace
