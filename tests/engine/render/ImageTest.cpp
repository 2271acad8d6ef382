// Decoding PNG and JPEG, encoding PNG, and refusing damaged files.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "tests/engine/render/ImageCodec.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

// Feeds Image bytes made on the spot, by its own PNG encoder or by the JPEG and PNG test helpers,
// and compares what comes out with the known source. Lossless PNG must match byte for byte, JPEG
// only within a tolerance. The last two tests pass damaged, oversized or missing input and require
// an empty result with exactly one trace line, counted by a TraceCapture opened anew for each
// case.
TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Image picture = quadrants(9, 7); // odd sizes catch row-stride mistakes
    // Four different values with a partial alpha, so swapped channels or colour multiplied by
    // alpha would show.
    picture.setPixel(0, 0, {10, 20, 30, 40});
    std::vector<std::uint8_t> png = picture.encodePng();
    ASSERT_FALSE(png.empty());
    std::optional<Image> back = Image::decode(png, "memory.png");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 9);
    ASSERT_EQ(back->height(), 7);
    EXPECT_TRUE(std::equal(picture.data(), picture.data() + picture.byteSize(), back->data()));
}

TEST(ImageTest, JpegDecodesToOpaquePixelsTopRowFirst) {
    std::optional<Image> picture = Image::decode(encodeJpeg(quadrants(32, 32)), "memory.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 32);
    // The samples lie well inside the quadrants, away from the colour bleeding of lossy
    // compression; an upside-down decode would swap red and blue.
    EXPECT_TRUE(colorNear(picture->pixel(4, 4), kRed, 12));
    EXPECT_TRUE(colorNear(picture->pixel(27, 4), kGreen, 12));
    EXPECT_TRUE(colorNear(picture->pixel(4, 27), kBlue, 12));
    EXPECT_TRUE(colorNear(picture->pixel(27, 27), kWhite, 12));
}

TEST(ImageTest, CmykAndYcckJpegsDecodeToTheirColours) {
    // Pictures from print tools: inks stored inverted, as they write them.
    struct Case {
        std::uint8_t ink[4];
        Color4B rgb;
    };
    // Each expected channel is its stored ink times the stored black over 255: 255 x 128 / 255 =
    // 128 in the last row.
    const Case cases[] = {
        {{255, 0, 0, 255}, kRed},             // magenta and yellow
        {{0, 255, 0, 255}, {0, 255, 0, 255}}, // cyan and yellow
        {{255, 255, 255, 0}, kBlack},         // black ink only
        {{255, 255, 255, 128}, {128, 128, 128, 255}},
    };
    for (J_COLOR_SPACE space : {JCS_CMYK, JCS_YCCK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "space " << space << " ink " << int(c.ink[0]) << "," << int(c.ink[1])
                         << "," << int(c.ink[2]) << "," << int(c.ink[3]));
            std::optional<Image> picture =
                Image::decode(encodeFourChannelJpeg(16, 8, c.ink, space), "print.jpg");
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), 16);
            EXPECT_EQ(picture->height(), 8);
            EXPECT_TRUE(colorNear(picture->pixel(5, 3), c.rgb, 8));
            EXPECT_EQ(picture->pixel(5, 3).a, 255);
        }
    }
}

TEST(ImageTest, SizesAreReadFromTheHeaderAlone) {
    // mkdtemp writes the unique name over the X's, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "zengine-size-XXXXXX").string();
    std::string dir = std::string(mkdtemp(pattern.data())) + "/";
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return dir + name;
    };
    auto size = [](const std::string& path) {
        std::optional<Image::Dimensions> d = Image::readDimensions(path);
        return d ? std::pair{d->width, d->height} : std::pair{-1, -1};
    };
    EXPECT_EQ(size(write("a.png", solid(9, 7, kRed).encodePng())), (std::pair{9, 7}));
    EXPECT_EQ(size(write("b.jpg", encodeJpeg(solid(12, 5, kRed)))), (std::pair{12, 5}));
    // A header claiming a huge picture, with no pixels behind it.
    EXPECT_EQ(size(write("c.png", pngHeaderOnly(8000, 8000))), (std::pair{8000, 8000}));
    EXPECT_EQ(size(write("d.png", {'n', 'o'})), (std::pair{-1, -1}));
    // A failed EXPECT does not return, so the directory is removed even after a mismatch.
    std::filesystem::remove_all(dir);
}

TEST(ImageTest, FormatComesFromTheBytesNotTheName) {
    std::optional<Image> picture = Image::decode(encodeJpeg(solid(4, 4, kRed)), "actually.png");
    EXPECT_TRUE(picture);
}

TEST(ImageTest, DamagedFilesGiveNoImageAndOneTraceLine) {
    std::vector<std::uint8_t> png = quadrants(32, 32).encodePng();
    std::vector<std::uint8_t> jpeg = encodeJpeg(quadrants(32, 32));
    // Both helpers take the bytes by value, so the good files stay whole for the later cases.
    auto truncated = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    auto flipped = [](std::vector<std::uint8_t> bytes, std::size_t at) {
        // XOR with a nonzero value changes the byte whatever it was. At offset 20 of the JPEG,
        // past the 2-byte start and the 18-byte JFIF segment, it breaks the 0xff that opens the
        // next marker.
        bytes[at] ^= 0x5a;
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // A PNG's last 12 bytes are its end chunk and the 4 before them a checksum, so 20 from the end
    // falls in the data ahead of that checksum.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither PNG nor JPEG"},
        {"png signature only", truncated(png, 8), ""},
        {"png cut in half", truncated(png, png.size() / 2), ""},
        {"png with a damaged data byte", flipped(png, png.size() - 20), ""},
        {"png claiming 100000 x 100000 pixels", pngHeaderOnly(100000, 100000), ""},
        {"jpeg start of image only", truncated(jpeg, 3), ""},
        {"jpeg cut in half", truncated(jpeg, jpeg.size() / 2), ""},
        {"jpeg with a damaged marker", flipped(jpeg, 20), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceCapture trace;
        EXPECT_FALSE(Image::decode(c.bytes, "bad.img"));
        ASSERT_EQ(trace.lines.size(), 1u) << trace.all();
        EXPECT_TRUE(trace.has("image: cannot decode 'bad.img': ")) << trace.all();
        EXPECT_TRUE(trace.has(c.reason)) << trace.all();
    }
}

TEST(ImageTest, MissingFilesAndDirectoriesGiveNoImageAndOneTraceLine) {
    // A directory used to throw out of the stream buffer and end the process.
    const std::string directory = ::testing::TempDir();
    for (const std::string& path : {std::string("/nonexistent/picture.png"), directory}) {
        SCOPED_TRACE(path);
        TraceCapture trace;
        EXPECT_FALSE(Image::loadFile(path));
        // The one line comes from reading the file, so a failed read must not go on to add a
        // decoding message.
        ASSERT_EQ(trace.lines.size(), 1u) << trace.all();
        EXPECT_TRUE(trace.has("files: cannot read '" + path + "'")) << trace.all();
    }
}

} // namespace
} // namespace ze::test
