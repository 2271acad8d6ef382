// Labels: font resolution, glyph shapes in the frame, colour, fallback for CJK text.

#include "engine/widgets/Label.h"
#include "engine/render/GlyphRasterizer.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

// Draws labels into a 128 x 64 frame at one pixel per point and judges them by the pixels read
// back. litBox finds the extent of the bright pixels, and the tests compare it with the label's
// content size or use it to place probes, so no exact glyph position is written down. Rows count
// up from the bottom, as design points do, which makes (64, 32) the centre of the frame.
class LabelTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The base SetUp has to run first, because setFrame resizes the context made there.
        setFrame(128, 64, 128, 64);
    }

    /// The box of pixels brighter than `threshold` in any channel.
    static Rect litBox(const Image& frame, int threshold = 128) {
        // The limits start inside out, so the first lit pixel replaces all four, and a maxX still
        // at -1 means nothing was lit.
        int minX = frame.width(), minY = frame.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                Color4B c = at(frame, x, y);
                if (std::max({c.r, c.g, c.b}) > threshold) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        if (maxX < 0)
            return {};
        // Both end pixels count, hence the + 1: columns 10 to 29 give a width of 20 and a maxX()
        // of 30, one past the last lit column.
        return Rect(static_cast<float>(minX), static_cast<float>(minY),
                    static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1));
    }
};

TEST_F(LabelTest, ArialResolvesToLiberationSans) {
    std::string file = GlyphRasterizer::shared().resolveFontFile("Arial");
    EXPECT_NE(file.find("LiberationSans-Regular.ttf"), std::string::npos) << file;
}

TEST_F(LabelTest, GlyphOfHHasTwoStemsAndABar) {
    Label* label = Label::create("H", "Arial", 40);
    ASSERT_TRUE(label);
    label->setPosition(64, 32);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 20);
    EXPECT_LT(size.width, 40);
    EXPECT_GT(size.height, 40);
    EXPECT_LT(size.height, 52);

    Image frame = drawFrame(label);
    Rect glyph = litBox(frame);
    ASSERT_GT(glyph.size.width, 15) << "nothing drawn";
    // The glyph lies inside the label's box.
    Rect box(64 - size.width / 2, 32 - size.height / 2, size.width, size.height);
    // The margin of one pixel covers fractional box edges: a width of 29 puts them at 49.5 and
    // 78.5.
    EXPECT_GE(glyph.minX(), box.minX() - 1);
    EXPECT_LE(glyph.maxX(), box.maxX() + 1);
    EXPECT_GE(glyph.minY(), box.minY() - 1);
    EXPECT_LE(glyph.maxY(), box.maxY() + 1);
    // Near the top: both stems lit, the gap between them dark; at mid
    // height the bar crosses the gap.
    int left = static_cast<int>(glyph.minX()) + 2, right = static_cast<int>(glyph.maxX()) - 3;
    int middle = static_cast<int>(glyph.midX());
    // Since maxY() is one past the last lit row, - 3 lands two rows inside: a glyph ending at row
    // 46 is probed at row 44.
    int top = static_cast<int>(glyph.maxY()) - 3, bar = static_cast<int>(glyph.midY());
    EXPECT_GT(at(frame, left, top).r, 200);
    EXPECT_GT(at(frame, right, top).r, 200);
    EXPECT_LT(at(frame, middle, top).r, 50);
    // The middle is rounded down and may just miss the bar, so the brighter of two rows counts.
    EXPECT_GT(std::max(at(frame, middle, bar).r, at(frame, middle, bar + 1).r), 200);
}

TEST_F(LabelTest, ColourTintsTheGlyphsAndWiderTextIsWider) {
    Label* label = Label::create("W", "Arial", 30);
    label->setColor({255, 0, 0});
    label->setPosition(64, 32);
    Image frame = drawFrame(label);
    Rect glyph = litBox(frame);
    ASSERT_GT(glyph.size.width, 10);
    // This is the top left corner of the lit box, where the first stroke of the W begins, as its
    // middle may be dark.
    Color4B centre =
        at(frame, static_cast<int>(glyph.minX()) + 1, static_cast<int>(glyph.maxY()) - 1);
    EXPECT_GT(centre.r, 128);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);

    float narrow = Label::create("i", "Arial", 30)->getContentSize().width;
    // No frame is drawn before the size is read, so setString must take effect on it at once.
    label->setString("WWW");
    EXPECT_GT(label->getContentSize().width, 2.5f * narrow);
    EXPECT_EQ(Label::create("", "Arial", 30)->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, ChineseTextIsDrawnThroughTheFallbackFont) {
    Label* label = Label::create("中文", "Arial", 30);
    ASSERT_TRUE(label);
    label->setPosition(64, 32);
    Image frame = drawFrame(label);
    Rect glyphs = litBox(frame);
    // A single ideograph would be about 30 wide and fail this.
    EXPECT_GT(glyphs.size.width, 40) << "two ideographs of about 30 points each";
    EXPECT_GT(glyphs.size.height, 15);
}

} // namespace
} // namespace ze::test
