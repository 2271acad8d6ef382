// Atlases: trimmed frames, damaged files, removal; frame animation over time.

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

// Writes small atlases to disk, loads them through the shared SpriteFrameCache and checks the
// frames by name, by count and by drawn pixels. Frame records hold text, which atlasPlist turns
// into a property list, so damaged values can be written as easily as good ones. The fixture puts
// the picture beside the lists before each test. The counts checked here rely on the cache being
// empty when a test starts. The last test leaves the cache aside and steps an animation by hand
// over frames cut from one texture.
struct FrameRecord {
    std::string name;
    // An empty string leaves the key out of the list altogether. An untrimmed frame such as
    // "red.png" therefore has zero offsets and no source size.
    std::string x, y, w, h, offsetX = "0", offsetY = "0", sourceW = "", sourceH = "";
};

// Names and values go into the XML unescaped, so they must not contain characters such as & or <.
// An empty texture name still writes its key, with an empty string as the value.
std::string atlasPlist(const std::string& texture, const std::vector<FrameRecord>& frames) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>texture</key><string>)" +
                      texture + "</string><key>frames</key><dict>";
    for (const FrameRecord& f : frames) {
        xml += "<key>" + f.name + "</key><dict>";
        auto field = [&](const char* key, const std::string& value, const char* type) {
            // This is how a case drops a key: the record {"a.png", "0", "0", "", "4"} gets no "w"
            // at all, which is what the "missing 'w'" case needs.
            if (!value.empty())
                xml +=
                    std::string("<key>") + key + "</key><" + type + ">" + value + "</" + type + ">";
        };
        field("x", f.x, "integer");
        field("y", f.y, "integer");
        field("w", f.w, "integer");
        field("h", f.h, "integer");
        field("offsetX", f.offsetX, "real");
        field("offsetY", f.offsetY, "real");
        field("sourceW", f.sourceW, "integer");
        field("sourceH", f.sourceH, "integer");
        xml += "</dict>";
    }
    return xml + "</dict></dict></plist>";
}

class SpriteFrameCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The picture: a red 16 x 16 square on the left; on the right a green
        // 8 x 8 square in the top-left corner of a transparent 16 x 16 area.
        Image picture(32, 16);
        // Image rows count from the top, as do the x and y of the frames in the lists, so the
        // rectangle (16, 0, 8, 8) picks out the green square.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                picture.setPixel(x, y, kRed);
        for (int y = 0; y < 8; ++y)
            for (int x = 16; x < 24; ++x)
                picture.setPixel(x, y, kGreen);
        // Stored in the same folder as the lists, which name it as plain "parts.png": the name is
        // taken relative to the list.
        writePng("atlas/parts.png", picture);
    }

    /// The good atlas: "red.png" untrimmed, "green.png" trimmed to its 8 x 8
    /// square, which sits in the top-right quadrant of a 16 x 16 picture.
    std::string goodAtlas() {
        // The offset runs from the centre of the untrimmed picture to the centre of the trimmed
        // part, with y up. For green that is (8 + 4, 8 + 4) = (12, 12), so its 8 x 8 square covers
        // 8..16 on both axes.
        return writeFile(
            "atlas/parts.plist",
            atlasPlist("parts.png", {{"red.png", "0", "0", "16", "16"},
                                     {"green.png", "16", "0", "8", "8", "4", "4", "16", "16"}}));
    }
};

TEST_F(SpriteFrameCacheTest, TrimmedFrameDrawsAtItsOffsetInsideTheUntrimmedSize) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(goodAtlas()));
    Sprite* sprite = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_TRUE(sprite);
    // The size comes from sourceW and sourceH, not from the 8 x 8 rectangle, so layout and anchor
    // behave as if nothing had been trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->describePicture(), "green.png");
    sprite->setPosition(32, 32); // content 24..40
    Image frame = drawFrame(sprite);
    // The green centre is (32 + 4, 32 + 4) and the square covers 32..40 on both axes; the other
    // three quarters of the content draw nothing.
    EXPECT_TRUE(colorNear(at(frame, 36, 36), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 28, 36), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 36, 28), kBlack));

    // The offset has to change sign too: the centre moves from 36 to 32 - 4 = 28. Mirroring the
    // texture alone would not move the square at all.
    sprite->setFlipX(true); // the whole picture mirrors: green moves to the top left
    frame = drawFrame(sprite);
    EXPECT_TRUE(colorNear(at(frame, 28, 36), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 36, 36), kBlack));
}

TEST_F(SpriteFrameCacheTest, DamagedAtlasesAddNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string content;
        const char* trace;
    };
    // In the case of the rectangle outside the picture, 30 + 8 = 38 passes the width of 32. A good
    // frame comes before the bad one there, so the zero count below shows that an atlas is taken
    // whole or not at all.
    const std::vector<Case> cases = {
        {"not a property list", "this is not XML", "plist: cannot parse"},
        {"no texture", atlasPlist("", {{"a.png", "0", "0", "4", "4"}}), "no texture"},
        {"no frames",
         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>texture</key><string>parts.png</string></dict></plist>)",
         "no frames dictionary"},
        {"frame is not a dictionary",
         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>texture</key><string>parts.png</string><key>frames</key><dict><key>a.png</key><string>x</string></dict></dict></plist>)",
         "frame 'a.png': not a dictionary"},
        {"missing width", atlasPlist("parts.png", {{"a.png", "0", "0", "", "4"}}),
         "frame 'a.png': missing 'w'"},
        {"word for a number", atlasPlist("parts.png", {{"a.png", "abc", "0", "4", "4"}}),
         "frame 'a.png': bad number in 'x'"},
        {"negative height", atlasPlist("parts.png", {{"a.png", "0", "0", "4", "-4"}}),
         "out of range"},
        {"rectangle outside the picture",
         atlasPlist("parts.png", {{"ok.png", "0", "0", "4", "4"}, {"a.png", "30", "0", "8", "8"}}),
         "frame 'a.png' leaves the 32 x 16 picture"},
        {"picture missing", atlasPlist("nothing.png", {{"a.png", "0", "0", "4", "4"}}),
         "cannot load its picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same path, so a failed list must not be remembered as loaded,
        // or the next case would not be read.
        std::string file = writeFile("atlas/bad.plist", c.content);
        // A new capture for each case keeps an earlier message from satisfying a later check.
        TraceCapture trace;
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(file));
        EXPECT_TRUE(trace.has(c.trace)) << trace.all();
        EXPECT_EQ(SpriteFrameCache::shared().count(), 0u);
        EXPECT_FALSE(SpriteFrameCache::shared().isFileLoaded(file));
    }
    TraceCapture trace;
    // A list that does not exist at all fails in the same way, with false and at least one trace
    // line.
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("atlas/none.plist"));
    EXPECT_FALSE(trace.lines.empty());
}

TEST_F(SpriteFrameCacheTest, RemovalByFileAndOfUnusedFrames) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    std::string file = goodAtlas();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(file));
    // A second atlas takes over the name "red.png".
    std::string other =
        writeFile("atlas/other.plist", atlasPlist("parts.png", {{"red.png", "0", "0", "8", "8"}}));
    ASSERT_TRUE(cache.addSpriteFramesWithFile(other));
    // Removal goes by the atlas a frame now belongs to, not just by the names the file lists:
    // "red.png" has passed to the other atlas and stays, while "green.png" goes.
    cache.removeSpriteFramesFromFile(file);
    EXPECT_FALSE(cache.isFileLoaded(file));
    ASSERT_NE(cache.getSpriteFrameByName("red.png"), nullptr) << "the other atlas's frame stays";
    // The 8 x 8 rectangle tells the second atlas's frame from the first one's, which is 16 x 16.
    EXPECT_EQ(cache.getSpriteFrameByName("red.png")->getRect(), Rect(0, 0, 8, 8));
    {
        TraceCapture trace;
        // Looking up an unknown name gives null and a trace line, so callers must check the
        // result.
        EXPECT_EQ(cache.getSpriteFrameByName("green.png"), nullptr);
        EXPECT_TRUE(trace.has("sprite frames: no frame 'green.png'")) << trace.all();
    }

    ASSERT_TRUE(cache.addSpriteFramesWithFile(file));
    // Held by a RefPtr because the drain below would otherwise release the sprite, and with it the
    // use of its frame.
    RefPtr<Sprite> user = Sprite::createWithSpriteFrameName("green.png");
    // Autoreleased references still pending could make a frame look used, so they are dropped
    // before the unused ones are removed.
    AutoreleasePool::current().drain();
    cache.removeUnusedSpriteFrames();
    // Two names were cached, "red.png" and "green.png"; no sprite shows red, so it goes.
    EXPECT_EQ(cache.count(), 1u) << "only the frame a sprite shows survives";
    EXPECT_TRUE(
        user->isFrameDisplayed(SpriteFrameCache::shared().getSpriteFrameByName("green.png")));
}

TEST_F(SpriteFrameCacheTest, AnimateShowsEachFrameForItsDelayAndEndsOnTheLast) {
    Texture2D* texture = Texture2D::createWithImage(quadrants(16, 16));
    // The rectangles count from the texture's top left, so (0, 8) is the bottom-left, blue
    // quadrant.
    SpriteFrame* red = SpriteFrame::create(texture, Rect(0, 0, 8, 8));
    SpriteFrame* green = SpriteFrame::create(texture, Rect(8, 0, 8, 8));
    SpriteFrame* blue = SpriteFrame::create(texture, Rect(0, 8, 8, 8));
    Animation* animation = Animation::create();
    for (SpriteFrame* f : {red, green, blue})
        animation->addSpriteFrame(f);
    animation->setDelayPerUnit(0.1f);
    Animate* animate = Animate::create(animation);
    // Three frames of one delay unit each: 3 x 0.1 = 0.3 seconds.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);

    // Starts on the blue frame, so the first step has to change the picture to red.
    Sprite* sprite = Sprite::createWithSpriteFrame(blue);
    sprite->setPosition(32, 32);
    animate->startWithTarget(sprite);
    // Each time is a step, not a total: they add up to 0.05, 0.15, 0.25 and 0.35. The last sum
    // passes the 0.3 second duration, and the blue frame must stay rather than wrap round to red.
    const std::pair<float, SpriteFrame*> steps[] = {
        {0.05f, red}, {0.1f, green}, {0.1f, blue}, {0.1f, blue}};
    for (auto [dt, expected] : steps) {
        animate->step(dt);
        EXPECT_TRUE(sprite->isFrameDisplayed(expected)) << "after " << animate->getElapsed();
    }
    EXPECT_TRUE(animate->isDone());
    EXPECT_TRUE(colorNear(at(drawFrame(sprite), 32, 32), kBlue));

    // The game switches a frame's texture to nearest sampling through the frame.
    green->getTexture()->setAliasTexParameters();
    // The frame hands out the very texture it was cut from, so the change also affects the red and
    // blue frames.
    EXPECT_TRUE(texture->isAliased());
}

} // namespace
} // namespace ze::test
