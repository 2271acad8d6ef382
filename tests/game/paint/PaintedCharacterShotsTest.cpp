// Each character wears a garment painted with the line brush and one filled
// with the area fill: the whole round trip through the painting screen,
// with a shot of the dress-up stage afterwards kept in the test's output
// folder, and the saved picture probed where the paint went.

#include <gtest/gtest.h>

#include <filesystem>

#include "PaintFixture.h"
#include "dressup/Dress.h"
#include "engine/base/AffineTransform.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace zb::test {
namespace {

class PaintedCharacterShotsTest : public PaintFixture {
protected:
    /// The first paintable garment of the current character, or -1.
    static int firstPaintable() {
        globals& g = *globals::sharedGlobals();
        for (int id = 0; id < kMaxDresses; ++id)
            if (ze::Dictionary* e = g.dressDictionary(id); e && e->boolValue("canpaint"))
                return id;
        return -1;
    }
    /// A pixel of the largest area with a whole stamp inside it.
    std::pair<int, int> largestAreaPixel() const {
        int best = largestArea();
        auto p = findPixel(best, [&](int x, int y) { return squareIn(best, x, y, 30); });
        return p.value_or(std::make_pair(320, 320));
    }
    /// Draws the running scene into a window-sized picture file.
    static void shoot(const std::string& file) {
        ze::RenderTexture* shot = ze::RenderTexture::create(768, 1024);
        ASSERT_NE(shot, nullptr);
        shot->beginWithClear(0, 0, 0, 1);
        ze::Director::instance().getRunningScene()->visit(*ze::Renderer::current(),
                                                          ze::AffineTransform::identity());
        shot->end();
        EXPECT_TRUE(shot->saveToFile(file));
    }
};

TEST_F(PaintedCharacterShotsTest, EachCharacterWearsALinePaintedAndAFilledGarment) {
    std::filesystem::create_directories(ZB_PAINT_SHOT_DIR);
    const char* names[] = {"girl", "princess", "boy", "cat"};
    for (int c = 0; c < kCharacterCount; ++c)
        for (DoodleMode tool : {kLineMode, kAreaMode}) {
            SCOPED_TRACE(std::string(names[c]) + (tool == kLineMode ? " line" : " fill"));
            startCharacter(c);
            int id = firstPaintable();
            ASSERT_GE(id, 0);
            Dress* dress = wear(id);
            ASSERT_NE(dress, nullptr);
            globals& g = *globals::sharedGlobals();
            ze::Dictionary* e = g.dressDictionary(id);
            int slot = 0;
            while (!((e->intValue("mask") >> slot) & 1))
                ++slot;
            g.selectDressesIndex = slot;
            g.paintMode = tool;
            ASSERT_TRUE(map_.load(e->valueForKey("area")));
            ASSERT_TRUE(open());

            auto p = largestAreaPixel();
            // A blue from the lower row for fills, a navy crayon for lines.
            tap(tool == kAreaMode ? ze::Vec2{396, 1024 - 38} : ze::Vec2{540, 1024 - 38});
            if (tool == kAreaMode)
                tap(at(p.first, p.second));
            else
                stroke({at(p.first, p.second), at(p.first + 60, p.second + 20),
                        at(p.first + 120, p.second), at(p.first + 200, p.second + 40)});
            ze::Image before = canvas();
            EXPECT_GT(alpha(before, p.first, p.second), 200);
            view_->finishPaint(nullptr);
            advance(1.0);
            ze::AutoreleasePool::current().drain();
            std::string key = g.dressKeys->valueAt(static_cast<std::size_t>(id))->asString();
            ASSERT_EQ(g.paintedDress[c][id], key + "_big.png");
            std::string saved = scratch_ + g.paintedDress[c][id];
            // The saved picture holds the canvas's colour where the paint went.
            std::optional<ze::Image> picture = ze::Image::loadFile(saved);
            ASSERT_TRUE(picture);
            const std::uint8_t* s = picture->data() + (p.second * 641 + p.first) * 4;
            const std::uint8_t* b = before.data() + (p.second * 641 + p.first) * 4;
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(s[ch], b[ch], 40) << "channel " << ch;
            ze::Sprite* painted = g.wornDress[c][slot]->getDress();
            ASSERT_NE(painted, nullptr);
            EXPECT_EQ(painted->getTexture()->getPath(), saved);
            shoot(std::string(ZB_PAINT_SHOT_DIR) + "/" + names[c] +
                  (tool == kLineMode ? "_line.png" : "_fill.png"));
        }
}

} // namespace
} // namespace zb::test
