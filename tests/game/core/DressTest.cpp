// The garment record: its touch rectangle, the picture rule and the
// ownership of its picture.

#include <filesystem>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/ImageCodec.h"
#include "tests/game/core/GameFixture.h"

namespace zb::test {
namespace {

using ze::test::colorNear;
using ze::test::kBlack;
using ze::test::kBlue;
using ze::test::kRed;
using ze::test::solid;

class DressTest : public GameFixture {
protected:
    /// A worn garment "width" 101, "height" 80, its sprite showing a picture
    /// 300 points high at (0, 200) in the character node.
    Dress* wornGarment(bool canpaint) {
        installCatalogue(
            {{"test_garment",
              {{"width", "101"}, {"height", "80"}, {"canpaint", canpaint ? "true" : "false"}}}});
        ze::Sprite* sprite =
            ze::Sprite::createWithTexture(ze::Texture2D::createWithImage(solid(10, 300, kRed)));
        sprite->setPosition(0, 200);
        dress_ = Dress::createOwned();
        dress_->initWithIdAndParent(0);
        dress_->setDress(sprite);
        return Dress::of(dress_.get());
    }

    OwnedDress dress_;
};

struct HitCase {
    bool canpaint;
    int x, y;
    bool inside;
};

TEST_F(DressTest, TouchRectangleIsCentredOnTheAnchorAndPlacedByHeightWhenPaintable) {
    // Not paintable: from (-50, -60) to (51, 20), edges included
    // (left = 0 - 101/2, bottom = 200 - 300/2 - 110).
    // Paintable: the bottom edge is 200 - 80/2 - 110 = 50, so 50..130.
    const HitCase cases[] = {
        {false, -50, -60, true}, {false, 51, 20, true},  {false, 0, 0, true},
        {false, 52, 0, false},   {false, -51, 0, false}, {false, 0, 21, false},
        {false, 0, -61, false},  {true, 0, 50, true},    {true, 0, 130, true},
        {true, 51, 90, true},    {true, 0, 49, false},   {true, 0, 131, false},
        {true, 0, -60, false},   {true, -51, 90, false},
    };
    for (const HitCase& c : cases) {
        Dress* dress = wornGarment(c.canpaint);
        EXPECT_EQ(dress->isSelected(c.x, c.y), c.inside)
            << "canpaint " << c.canpaint << " point (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(DressTest, NoRectangleWithoutAPictureOrACatalogueEntry) {
    Dress* dress = wornGarment(false);
    dress->setDress(nullptr);
    EXPECT_FALSE(dress->isSelected(0, 0));

    Dress* other = wornGarment(false);
    other->initWithIdAndParent(5); // the catalogue has only garment 0
    EXPECT_FALSE(other->isSelected(0, 0));
}

TEST_F(DressTest, SetDressReleasesTheFormerPictureOnceAndHoldsTheNewOne) {
    ze::Sprite* first = ze::Sprite::create();
    ze::Sprite* second = ze::Sprite::create();
    unsigned firstCount = first->referenceCount();
    unsigned secondCount = second->referenceCount();

    OwnedDress dress = Dress::createOwned();
    dress->setDress(first);
    EXPECT_EQ(first->referenceCount(), firstCount + 1);
    dress->setDress(second);
    EXPECT_EQ(first->referenceCount(), firstCount);
    EXPECT_EQ(second->referenceCount(), secondCount + 1);
    EXPECT_EQ(dress->getDress(), second);
    // The same picture again keeps it, held once.
    dress->setDress(second);
    EXPECT_EQ(second->referenceCount(), secondCount + 1);
    dress = nullptr;
    EXPECT_EQ(second->referenceCount(), secondCount);
}

// The picture rule, seen in the frame: the picture's centre lies 110 points
// below the sprite's position, whether unpainted at scale 1 or painted at
// scale "scanf".
class DressPictureTest : public DressTest {
protected:
    static constexpr const char* kScanf = "0.0624025"; // 641 pixels shown 40 points wide
    void SetUp() override {
        DressTest::SetUp();
        setFrame(256, 256, 256, 256);
        // Catalogue picture: red, 20 x 40. Painted picture: blue, the
        // canvas's 641 x 641, shown 40 points wide at its "scanf".
        writePng("gfx/shirt.png", solid(20, 40, kRed));
        writePng("shirt_big.png", solid(641, 641, kBlue));
        globals::sharedGlobals()->currentCharacter = 0;
        installCatalogue({{"shirt", {{"kind", "gfx/shirt.png"}, {"scanf", kScanf}}}});
    }

    /// The garment's sprite placed at (128, 200) in a root node, drawn.
    ze::Image draw(ze::Sprite* sprite) {
        ze::Node* root = ze::Node::create();
        sprite->setPosition(128, 200);
        root->addChild(sprite);
        return drawFrame(root);
    }
};

TEST_F(DressPictureTest, UnpaintedPictureAtScaleOneHangsBelowTheAnchor) {
    ze::Sprite* sprite = createDressSprite(0, 0);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.5f + 110.0f / 40.0f);
    ze::Image frame = draw(sprite);
    EXPECT_TRUE(colorNear(at(frame, 128, 90), kRed));
    EXPECT_TRUE(colorNear(at(frame, 128, 200), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 128, 112), kBlack)); // 20 above the centre
}

TEST_F(DressPictureTest, PaintedPictureFromTheWritableDirectoryAtItsScanf) {
    globals::sharedGlobals()->paintedDress[0][0] = "shirt_big.png";
    ze::Sprite* sprite = createDressSprite(0, 0);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.0624025f);
    // 0.5 + 110 / (scanf x h) = 0.5 + 110 / 40.
    EXPECT_NEAR(sprite->getAnchorPoint().y, 0.5f + 110.0f / 40.0f, 1e-4);
    EXPECT_NE(sprite->describePicture().find("shirt_big.png"), std::string::npos);
    ze::Image frame = draw(sprite);
    EXPECT_TRUE(colorNear(at(frame, 128, 90), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 128 + 16, 90), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 128 + 24, 90), kBlack)); // shown 40 wide, not 641
}

TEST_F(DressPictureTest, PaintedPictureOfAnotherSizeShowsTheCataloguePicture) {
    // A picture the painting screen cannot have written: invisible at 1 x 1,
    // or a garment far too large; the file stays for the player's sake.
    for (auto [w, h] : {std::pair{1, 1}, {640, 641}, {641, 700}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::string path = writePng("odd_big.png", solid(w, h, kBlue));
        ze::TextureCache::shared().removeAllTextures();
        globals::sharedGlobals()->paintedDress[0][0] = "odd_big.png";
        ze::test::TraceCapture lines;
        ze::Sprite* sprite = createDressSprite(0, 0);
        ASSERT_TRUE(sprite);
        EXPECT_NE(sprite->describePicture().find("gfx/shirt.png"), std::string::npos);
        EXPECT_TRUE(lines.has("'odd_big.png' is " + std::to_string(w) + " x " + std::to_string(h) +
                              ", not 641 x 641"))
            << lines.all();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // One far too large is refused from its header, before any decoding.
    writeFile("huge_big.png", ze::test::asText(ze::test::pngHeaderOnly(8000, 8000)));
    globals::sharedGlobals()->paintedDress[0][0] = "huge_big.png";
    ze::test::TraceCapture lines;
    ze::Sprite* sprite = createDressSprite(0, 0);
    ASSERT_TRUE(sprite);
    EXPECT_NE(sprite->describePicture().find("gfx/shirt.png"), std::string::npos);
    EXPECT_TRUE(lines.has("'huge_big.png' is 8000 x 8000")) << lines.all();
    EXPECT_FALSE(lines.has("image: cannot decode")) << lines.all();
}

TEST_F(DressPictureTest, MissingPaintedPictureFallsBackToTheCataloguePicture) {
    globals::sharedGlobals()->paintedDress[0][0] = "gone_big.png";
    ze::Sprite* sprite = createDressSprite(0, 0);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    EXPECT_NE(sprite->describePicture().find("gfx/shirt.png"), std::string::npos);
    EXPECT_TRUE(trace.has("gone_big.png"));
    EXPECT_TRUE(colorNear(at(draw(sprite), 128, 90), kRed));
}

TEST_F(DressPictureTest, NoSpriteForAGarmentTheCatalogueLacks) {
    EXPECT_EQ(createDressSprite(0, 1), nullptr);
    EXPECT_EQ(createDressSprite(0, -1), nullptr);
    EXPECT_EQ(createDressSprite(7, 0), nullptr);
}

} // namespace
} // namespace zb::test
