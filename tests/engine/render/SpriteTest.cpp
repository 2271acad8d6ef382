// Sprites and colour layers drawn into the headless frame, checked by probing pixels.

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/LayerColor.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

// Builds sprites and colour layers from generated pictures, draws each tree with drawFrame and
// probes single pixels of the result. Probe positions are frame pixels with y up, chosen a little
// inside or outside an expected edge, so a wrong size, place or order shows as a wrong colour. The
// quadrant picture has a different colour in each corner, which makes turns and flips visible. The
// batching test also reads the renderer's counters, which describe the frame drawn last.
class SpriteTest : public RenderFixture {
protected:
    /// A 16 x 16 quadrant sprite (see `quadrants`) centred at (32, 32).
    Sprite* quadrantSprite() {
        Texture2D* texture = Texture2D::createWithImage(quadrants(16, 16));
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(32, 32);
        return sprite;
    }
    Sprite* solidSprite(Color4B color, int size = 16) {
        return Sprite::createWithTexture(Texture2D::createWithImage(solid(size, size, color)));
    }
};

struct Probe {
    int x, y;
    Color4B color;
};

// setup runs on a sprite already centred at (32, 32), so a case sets just what it changes. The
// probes are then read from one drawn frame.
struct TransformCase {
    const char* name;
    std::function<void(Sprite*)> setup;
    std::vector<Probe> probes;
};

TEST_F(SpriteTest, TransformsAndAppearancePlaceTheRightPixels) {
    // The untouched sprite covers 24..40 on both axes: red top left, green
    // top right, blue bottom left, white bottom right.
    const std::vector<TransformCase> cases = {
        {"plain",
         [](Sprite*) {},
         {{28, 36, kRed}, {36, 36, kGreen}, {28, 28, kBlue}, {36, 28, kWhite}, {22, 30, kBlack}}},
        {"position with anchor at the corner",
         [](Sprite* s) {
             // With the anchor at the bottom left, the sprite covers x 20..36 and y 40..56, so the
             // probes at x 18 and y 38 lie just outside.
             s->setAnchorPoint({0, 0});
             s->setPosition(20, 40);
         },
         {{24, 52, kRed}, {32, 44, kWhite}, {18, 44, kBlack}, {24, 38, kBlack}}},
        {"anchor top right",
         [](Sprite* s) {
             // The position stays (32, 32) but now marks the top-right corner, so the sprite
             // covers 16..32 on both axes.
             s->setAnchorPoint({1, 1});
         },
         {{20, 28, kRed}, {28, 20, kWhite}, {36, 28, kBlack}}},
        {"rotation 90 degrees clockwise",
         [](Sprite* s) { s->setRotation(90); },
         {{36, 36, kRed}, {36, 28, kGreen}, {28, 28, kWhite}, {28, 36, kBlue}}},
        {"scale 2 about the anchor",
         [](Sprite* s) { s->setScale(2); },
         {{20, 44, kRed}, {44, 44, kGreen}, {44, 20, kWhite}, {14, 30, kBlack}}},
        {"flip x",
         [](Sprite* s) { s->setFlipX(true); },
         {{28, 36, kGreen}, {36, 36, kRed}, {28, 28, kWhite}, {36, 28, kBlue}}},
        {"flip y",
         [](Sprite* s) { s->setFlipY(true); },
         {{28, 36, kBlue}, {36, 36, kWhite}, {28, 28, kRed}, {36, 28, kGreen}}},
        {"opacity 128 over black",
         [](Sprite* s) { s->setOpacity(128); },
         {{28, 36, {128, 0, 0, 255}}, {36, 28, {128, 128, 128, 255}}}},
        {"grey tint (128, 128, 128)",
         [](Sprite* s) {
             // Over black this looks the same as opacity 128: 255 x 128 / 255 = 128 in each lit
             // channel.
             s->setColor({128, 128, 128});
         },
         {{28, 36, {128, 0, 0, 255}}, {36, 28, {128, 128, 128, 255}}}},
        {"invisible", [](Sprite* s) { s->setVisible(false); }, {{28, 36, kBlack}}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite for each case, so no setting carries over into the next.
        Sprite* sprite = quadrantSprite();
        c.setup(sprite);
        Image frame = drawFrame(sprite);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(colorNear(at(frame, p.x, p.y), p.color)) << "at " << p.x << "," << p.y;
    }
}

TEST_F(SpriteTest, ZOrderThenInsertionOrderDecideWhatIsOnTop) {
    Node* root = Node::create();
    Sprite* redHigh = solidSprite(kRed);
    Sprite* greenLow = solidSprite(kGreen);
    Sprite* blueLater = solidSprite(kBlue);
    // Covers 12..52, wider than the other three together (12..42), so x 48 shows white alone.
    Sprite* whiteBehind = solidSprite(kWhite, 40);
    redHigh->setPosition(20, 32);
    greenLow->setPosition(26, 32);  // overlaps red on 18..28
    blueLater->setPosition(34, 32); // same z as green, added later: over it on 26..34
    whiteBehind->setPosition(32, 32);
    // Red is added first but has the highest z; insertion order alone would put it at the bottom.
    // White is the reverse, added last with the lowest z.
    root->addChild(redHigh, 1);
    root->addChild(greenLow, 0);
    root->addChild(blueLater, 0);
    root->addChild(whiteBehind, -1);
    Image frame = drawFrame(root);
    // Red ends at x 28 and blue starts at 26, so x 24 holds red and green but no blue, and x 30
    // holds green and blue but no red.
    EXPECT_TRUE(colorNear(at(frame, 24, 32), kRed));   // red (z 1) over green
    EXPECT_TRUE(colorNear(at(frame, 30, 32), kBlue));  // blue (added later) over green
    EXPECT_TRUE(colorNear(at(frame, 48, 32), kWhite)); // behind everything, still drawn
}

TEST_F(SpriteTest, ChildrenFollowTheirParentsTransform) {
    Sprite* parent = quadrantSprite();
    Sprite* child = solidSprite(kGreen, 4);
    // A child's position counts from the bottom-left corner of its parent's content, not from the
    // parent's anchor.
    child->setPosition(0, 0); // the parent's bottom-left corner
    parent->addChild(child);
    parent->setScale(2);
    Image frame = drawFrame(parent);
    // The parent covers 16..48; its corner (16, 16) carries the child, scaled to
    // 8 x 8 and centred there: 12..20.
    EXPECT_TRUE(colorNear(at(frame, 17, 17), kGreen));
    // Outside the parent's 16..48, so the colour can come from the child alone: children are not
    // clipped to their parent.
    EXPECT_TRUE(colorNear(at(frame, 14, 14), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 10, 10), kBlack));
}

TEST_F(SpriteTest, TextureRectShowsThatPartOnly) {
    Texture2D* texture = Texture2D::createWithImage(quadrants(16, 16));
    // The top-right quadrant, pixels from the top left.
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(8, 0, 8, 8));
    sprite->setPosition(32, 32);
    // The content size follows the rectangle, not the 16 x 16 texture, so the sprite covers
    // 28..36.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    Image frame = drawFrame(sprite);
    // Had the whole texture been squeezed into the sprite, this bottom-left spot would be blue.
    EXPECT_TRUE(colorNear(at(frame, 30, 30), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 34, 34), kGreen));
    // Just past the sprite's edge at 36, but inside the 24..40 that the whole texture would cover.
    EXPECT_TRUE(colorNear(at(frame, 38, 32), kBlack));
}

TEST_F(SpriteTest, QuadsOfOneTextureShareOneDrawCallAndOrderIsKept) {
    Texture2D* atlas = Texture2D::createWithImage(quadrants(16, 16));
    Texture2D* other = Texture2D::createWithImage(solid(4, 4, kWhite));
    Node* root = Node::create();
    for (int i = 0; i < 1000; ++i) {
        // Red and green rectangles alternate: a different part of the same texture must not break
        // the batch.
        Sprite* s = Sprite::createWithTexture(atlas, Rect((i % 2) * 8.0f, 0, 8, 8));
        // x runs over 0..63 and y over 0..62, which keeps every sprite's centre inside the window.
        s->setPosition(static_cast<float>(i % 64), static_cast<float>(i / 16));
        root->addChild(s);
    }
    drawFrame(root);
    EXPECT_EQ(renderer_->stats().drawCalls, 1u);
    // The quad count makes sure that the single draw call carries all the sprites and was not
    // reached by dropping some.
    EXPECT_EQ(renderer_->stats().quads, 1000u);

    // Interleaved textures cannot be merged without changing what is on top.
    Node* mixed = Node::create();
    Sprite* a = Sprite::createWithTexture(atlas, Rect(0, 0, 8, 8)); // red
    Sprite* b = Sprite::createWithTexture(other);                   // white
    Sprite* c = Sprite::createWithTexture(atlas, Rect(8, 0, 8, 8)); // green
    for (Sprite* s : {a, b, c}) {
        s->setPosition(32, 32);
        mixed->addChild(s);
    }
    Image frame = drawFrame(mixed);
    // Red, white, green use atlas, other, atlas: three runs of one texture. Moving green into
    // red's batch would save a call but leave white on top. The count of 3 rather than 4 also
    // shows that the counters start afresh with a frame.
    EXPECT_EQ(renderer_->stats().drawCalls, 3u);
    EXPECT_TRUE(colorNear(at(frame, 32, 32), kGreen));
}

TEST_F(SpriteTest, ColorLayerFillsTheWindowWithColourAndOpacity) {
    Scene* scene = Scene::create();
    // Created without a size, the layer takes that of the window, as checked below.
    LayerColor* layer = LayerColor::create({0, 0, 255, 255});
    LayerColor* half = LayerColor::create({255, 255, 255, 128}, 16, 16);
    // The layer's position is its bottom-left corner, so it covers 40..56. Were it centred there,
    // it would reach down to 32 and colour the probe at x 38.
    half->setPosition(40, 40);
    scene->addChild(layer);
    layer->addChild(half);
    EXPECT_EQ(layer->getContentSize(), Size(kSize, kSize));
    Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(at(frame, 0, 0), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 63, 63), kBlue));
    // Half white over blue: red and green become 255 x 128 / 255 = 128, while blue adds 128 and
    // 127 to stay at 255.
    EXPECT_TRUE(colorNear(at(frame, 48, 48), {128, 128, 255, 255}));
    EXPECT_TRUE(colorNear(at(frame, 38, 48), kBlue));
}

TEST_F(SpriteTest, ShowAllPutsBlackBarsBesideALandscapeFrame) {
    // A portrait 768 x 1024 design on a 1024 x 768 frame: scale 0.75, the
    // design area 576 pixels wide, centred, bars of 224 pixels each side.
    setFrame(1024, 768, 768, 1024);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 255, 255, 255}));
    Sprite* corner = solidSprite(kRed, 32);
    corner->setAnchorPoint({0, 0});
    scene->addChild(corner); // design (0..32, 0..32) -> pixels 224..248, 0..24
    Image frame = drawFrame(scene);
    // The design area spans x 224..800, so 222 and 802 lie two pixels outside it, and 226 and 798
    // below lie two pixels inside.
    for (int x : {0, 100, 222})
        EXPECT_TRUE(colorNear(at(frame, x, 384), kBlack)) << "left bar at x " << x;
    for (int x : {802, 900, 1023})
        EXPECT_TRUE(colorNear(at(frame, x, 384), kBlack)) << "right bar at x " << x;
    EXPECT_TRUE(colorNear(at(frame, 226, 384), kWhite));
    EXPECT_TRUE(colorNear(at(frame, 798, 700), kWhite));
    EXPECT_TRUE(colorNear(at(frame, 230, 10), kRed));
    // Four pixels past the red corner, which ends at 224 + 32 x 0.75 = 248.
    EXPECT_TRUE(colorNear(at(frame, 252, 10), kWhite));
}

TEST_F(SpriteTest, MissingPictureGivesNoSpriteAndATraceLine) {
    TraceCapture trace;
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(trace.has("texture: cannot find 'no/such/picture.png'")) << trace.all();
}

} // namespace
} // namespace ze::test
