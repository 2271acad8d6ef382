// Render targets: clearing, drawing, their own sprite, saving and reloading, nesting.

#include <filesystem>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

// Draws into off-screen targets, reads them back with newImage and, in two tests, shows the
// picture again in the frame. Sprites made by the helpers are anchored at their bottom-left
// corner, so a position is the lowest pixel they cover. visit sends a node to whichever target the
// current renderer has open, so the order of begin, visit and end decides where a drawing lands.
// Images count rows from the top while drawing counts y upwards; pixelUp converts between the two.
class RenderTextureTest : public RenderFixture {
protected:
    Sprite* quadrantSprite(float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(quadrants(16, 16)));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        return sprite;
    }
    Sprite* solidSprite(Color4B color, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(solid(8, 8, color)));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        return sprite;
    }
    // The identity parent transform makes the node's own position its place in the target, with no
    // scene or parent adding to it.
    void visit(Node* node) { node->visit(*Renderer::current(), AffineTransform::identity()); }
    /// The pixel at (x, y) of a target picture with y up.
    static Color4B pixelUp(const Image& image, int x, int y) {
        // In a picture 32 pixels high, y 22 is row 32 - 1 - 22 = 9.
        return image.pixel(x, image.height() - 1 - y);
    }
};

TEST_F(RenderTextureTest, ClearFillsEveryPixelAndANewTargetIsTransparent) {
    RenderTexture* target = RenderTexture::create(20, 10);
    ASSERT_TRUE(target);
    Image fresh = target->newImage();
    // Read before any clear or draw, so this is the state create itself leaves behind.
    EXPECT_TRUE(colorNear(fresh.pixel(0, 0), kClear));
    EXPECT_TRUE(colorNear(fresh.pixel(19, 9), kClear));
    target->clear(0, 0, 1, 1);
    Image blue = target->newImage();
    EXPECT_EQ(blue.width(), 20);
    EXPECT_EQ(blue.height(), 10);
    // The four corners and the middle: a fill with width and height swapped, or one that stops a
    // row short, misses at least one of them.
    for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 9}, {19, 9}, {10, 5}})
        EXPECT_TRUE(colorNear(blue.pixel(x, y), kBlue));
}

TEST_F(RenderTextureTest, NodesDrawnIntoTheTargetLandAtTheirOwnPositionAndTheSpriteShowsItUpright) {
    RenderTexture* target = RenderTexture::create(32, 32);
    target->beginWithClear(0, 0, 0, 0);
    visit(quadrantSprite(8, 8)); // target pixels 8..24, y up
    target->end();
    Image picture = target->newImage();
    // The sprite's upper half is y 16..24 and its left half x 8..16, so (10, 22) falls in its
    // top-left quadrant.
    EXPECT_TRUE(colorNear(pixelUp(picture, 10, 22), kRed));
    EXPECT_TRUE(colorNear(pixelUp(picture, 22, 22), kGreen));
    EXPECT_TRUE(colorNear(pixelUp(picture, 10, 10), kBlue));
    EXPECT_TRUE(colorNear(pixelUp(picture, 22, 10), kWhite));
    EXPECT_TRUE(colorNear(pixelUp(picture, 4, 4), kClear));

    // Its own sprite: flagged flip-y, centred on the node's position.
    EXPECT_TRUE(target->getSprite()->isFlipY());
    // The node reports no size of its own although its picture is 32 x 32; layout code can't take
    // the picture's size from it.
    EXPECT_EQ(target->getContentSize(), Size(0, 0));
    target->setPosition(32, 32); // the target's pixel (x, y) shows at (16 + x, 16 + y)
    Image frame = drawFrame(target);
    // The same four spots as above moved by 16: (10, 22) in the target is (26, 38) in the frame.
    // An upside-down picture would show blue here.
    EXPECT_TRUE(colorNear(at(frame, 26, 38), kRed));
    EXPECT_TRUE(colorNear(at(frame, 38, 38), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 26, 26), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 38, 26), kWhite));
}

TEST_F(RenderTextureTest, SavedPngReloadsToTheSamePixelsWithStraightAlpha) {
    RenderTexture* target = RenderTexture::create(24, 16);
    target->beginWithClear(0, 0, 0, 0);
    visit(quadrantSprite(0, 0));
    // Covers x 16..24 and y 8..16, the top right of the picture, beside the quadrant sprite and
    // not over it.
    Sprite* half = solidSprite(kRed, 16, 8);
    half->setOpacity(128);
    visit(half);
    target->end();

    // The bare name ends up in the fixture's scratch folder, where the next lines look for it.
    ASSERT_TRUE(target->saveToFile("shot.png"));
    std::string path = scratch_ + "shot.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::optional<Image> saved = Image::loadFile(path);
    ASSERT_TRUE(saved);
    Image live = target->newImage();
    // The sizes are asserted first because the comparison below reads as many bytes from the saved
    // picture as the live one has.
    ASSERT_EQ(saved->width(), 24);
    ASSERT_EQ(saved->height(), 16);
    EXPECT_TRUE(std::equal(live.data(), live.data() + live.byteSize(), saved->data()));
    // Top-left of the picture is the quadrant sprite's red; the faded red
    // square keeps its colour and carries half coverage.
    EXPECT_TRUE(colorNear(saved->pixel(2, 2), kRed));
    // Premultiplied colour would read (128, 0, 0, 128) here. Row 4 is y 11, inside the faded
    // square.
    EXPECT_TRUE(colorNear(saved->pixel(20, 4), {255, 0, 0, 128}));
    // Row 12 is y 3, below the faded square and right of the quadrants, so the cleared background
    // must survive the file with alpha 0.
    EXPECT_TRUE(colorNear(saved->pixel(20, 12), kClear));

    // Shown again from the file, the picture is upright.
    Sprite* reloaded = Sprite::create(path);
    ASSERT_TRUE(reloaded);
    reloaded->setAnchorPoint({0, 0});
    Image frame = drawFrame(reloaded);
    // The picture is 16 high, so y 14 is row 1, near its top edge.
    EXPECT_TRUE(colorNear(at(frame, 2, 14), kRed));
    EXPECT_TRUE(colorNear(at(frame, 10, 2), kWhite));
}

TEST_F(RenderTextureTest, SaveFailureAndBadSizesAreReported) {
    RenderTexture* target = RenderTexture::create(8, 8);
    {
        // The block ends this capture before the second one starts, so each check reads the lines
        // of its own failure.
        TraceCapture trace;
        EXPECT_FALSE(target->saveToFile("no/such/folder/shot.png"));
        EXPECT_TRUE(trace.has("image: cannot write")) << trace.all();
    }
    TraceCapture trace;
    // A bad size gives null and no exception, so callers have to test the pointer.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    EXPECT_TRUE(trace.has("render texture: invalid size 0 x 8")) << trace.all();
}

TEST_F(RenderTextureTest, NestedTargetsEachKeepTheirOwnDrawingAndTheFrameGoesOn) {
    RenderTexture* outer = RenderTexture::create(32, 32);
    RenderTexture* inner = RenderTexture::create(32, 32);
    Renderer& r = *renderer_;
    // The frame is opened and closed by hand here because the targets must begin and end in the
    // middle of it.
    r.beginFrame(GLView::shared());
    visit(solidSprite(kWhite, 0, 0)); // into the frame
    outer->beginWithClear(0, 0, 0, 0);
    visit(solidSprite(kRed, 0, 0));
    // Begins while the outer target is still open. The pairs close like brackets, the inner one
    // first, and each end hands drawing back to what was open before.
    inner->beginWithClear(0, 0, 0, 0);
    visit(solidSprite(kGreen, 8, 0));
    inner->end();
    visit(solidSprite(kBlue, 16, 0)); // back in the outer target
    outer->end();
    visit(solidSprite(kRed, 8, 0)); // back in the frame
    r.endFrame();
    Image frame = r.readPixels(0, 0, kSize, kSize);

    Image outerPicture = outer->newImage();
    Image innerPicture = inner->newImage();
    EXPECT_TRUE(colorNear(pixelUp(outerPicture, 2, 2), kRed));
    // The inner target's green lies at x 8..16; it would show up here if it had leaked into the
    // outer one.
    EXPECT_TRUE(colorNear(pixelUp(outerPicture, 10, 2), kClear));
    EXPECT_TRUE(colorNear(pixelUp(outerPicture, 18, 2), kBlue));
    EXPECT_TRUE(colorNear(pixelUp(innerPicture, 10, 2), kGreen));
    EXPECT_TRUE(colorNear(pixelUp(innerPicture, 2, 2), kClear));
    // Drawn before the outer target began: clearing a target must leave the frame's earlier pixels
    // alone.
    EXPECT_TRUE(colorNear(at(frame, 2, 2), kWhite));
    EXPECT_TRUE(colorNear(at(frame, 10, 2), kRed));
    // The outer target's blue covers x 16..24, and must not reach the frame, since the target
    // itself is not drawn there.
    EXPECT_TRUE(colorNear(at(frame, 18, 2), kBlack));
}

TEST_F(RenderTextureTest, TargetsWorkOutsideAFrame) {
    // The painting screen stamps into its canvas from touch handlers.
    RenderTexture* canvas = RenderTexture::create(16, 16);
    // No frame is begun in this test, and begin, unlike beginWithClear, is given no colour to
    // clear to.
    canvas->begin();
    visit(solidSprite(kGreen, 4, 4));
    canvas->end();
    EXPECT_TRUE(colorNear(pixelUp(canvas->newImage(), 6, 6), kGreen));
}

} // namespace
} // namespace ze::test
