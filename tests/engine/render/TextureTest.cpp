// Textures from raw pixels: size checks, RGBA byte order, nearest sampling of 8-bit alpha.

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

using TextureTest = RenderFixture;

TEST_F(TextureTest, RawRgbaBytesAreRedGreenBlueAlphaFirstRowOnTop) {
    // Two rows: red over blue, as a camera frame arrives.
    const std::uint8_t pixels[] = {255, 0, 0,   255, 255, 0, 0,   255,  // first row
                                   0,   0, 255, 255, 0,   0, 255, 255}; // second row
    Texture2D* texture =
        Texture2D::createWithData(pixels, sizeof pixels, PixelFormat::RGBA8888, 2, 2, Size(2, 2));
    ASSERT_TRUE(texture);
    texture->setAliasTexParameters();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScale(16);
    sprite->setPosition(32, 32);
    Image frame = drawFrame(sprite);
    EXPECT_TRUE(colorNear(at(frame, 32, 36), kRed));
    EXPECT_TRUE(colorNear(at(frame, 32, 28), kBlue));
}

TEST_F(TextureTest, RawBuffersOfTheWrongSizeGiveNoTextureAndATraceLine) {
    std::vector<std::uint8_t> bytes(641 * 641);
    struct Case {
        const char* name;
        const void* data;
        std::size_t length;
        PixelFormat format;
        int wide, high;
        const char* trace;
    };
    const Case cases[] = {
        {"A8 one byte short", bytes.data(), 641 * 641 - 1, PixelFormat::A8, 641, 641, "needs"},
        {"RGBA sized as A8", bytes.data(), bytes.size(), PixelFormat::RGBA8888, 641, 641, "needs"},
        {"no data", nullptr, 16, PixelFormat::A8, 4, 4, "no pixel data"},
        {"zero width", bytes.data(), bytes.size(), PixelFormat::A8, 0, 4, "invalid size"},
        {"negative height", bytes.data(), bytes.size(), PixelFormat::A8, 4, -1, "invalid size"},
        {"wider than GL allows", bytes.data(), bytes.size(), PixelFormat::A8, 1 << 20, 1,
         "invalid size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceCapture trace;
        EXPECT_EQ(Texture2D::createWithData(c.data, c.length, c.format, c.wide, c.high, Size(1, 1)),
                  nullptr);
        EXPECT_TRUE(trace.has(std::string("texture: "))) << trace.all();
        EXPECT_TRUE(trace.has(c.trace)) << trace.all();
    }
    // Exactly enough (and more) is accepted; rows of 641 bytes are not 4-aligned.
    EXPECT_TRUE(Texture2D::createWithData(bytes.data(), bytes.size(), PixelFormat::A8, 641, 641,
                                          Size(641, 641)));
}

TEST_F(TextureTest, AlphaTextureWithNearestSamplingKeepsIndicesUnblended) {
    // Four area indices side by side, stretched 16 times: with nearest
    // sampling every output pixel carries one of them exactly, even right at
    // the borders; linear sampling would mix neighbours there.
    const std::uint8_t indices[] = {10, 200, 30, 120};
    Texture2D* texture =
        Texture2D::createWithData(indices, sizeof indices, PixelFormat::A8, 4, 1, Size(4, 1));
    ASSERT_TRUE(texture);
    texture->setAliasTexParameters();
    EXPECT_TRUE(texture->isAliased());
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScaleX(16);
    sprite->setScaleY(16);
    sprite->setPosition(32, 32);
    Image frame = drawFrame(sprite);
    // White drawn with alpha = index over black shows the index in every channel.
    for (int x = 0; x < 64; ++x) {
        int expected = indices[x / 16];
        EXPECT_NEAR(at(frame, x, 32).r, expected, 1) << "x " << x;
    }

    texture->setAntiAliasTexParameters();
    Image smooth = drawFrame(sprite);
    EXPECT_GT(at(smooth, 16, 32).r, 20) << "linear sampling blends 10 and 200 at the border";
    EXPECT_LT(at(smooth, 16, 32).r, 190);
}

} // namespace
} // namespace ze::test
