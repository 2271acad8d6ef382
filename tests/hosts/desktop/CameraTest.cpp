// The desktop camera: captured pixels become RGBA bytes in memory, and a
// device that is missing or is no camera gives the test pattern and one
// trace line.

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "engine/render/Image.h"
#include "hosts/common/TestPattern.h"
#include "hosts/common/TraceRecorder.h"
#include "hosts/desktop/DesktopCamera.h"
#include "hosts/desktop/V4l2Camera.h"

using zb::desktop::CaptureFormat;
using zb::desktop::convertFrame;
using zb::desktop::DesktopCamera;

namespace {

namespace fs = std::filesystem;
using Rgba = std::array<std::uint8_t, 4>;

std::vector<Rgba> bytesOf(const std::vector<std::uint32_t>& pixels) {
    std::vector<Rgba> out(pixels.size());
    // Copying the memory shows the bytes in the order in which they are stored, whatever the byte
    // order of the machine. Shifting them out of the integer would not test that.
    std::memcpy(out.data(), pixels.data(), pixels.size() * 4);
    return out;
}

std::vector<std::string> cameraLines(const zb::common::TraceRecorder& trace) {
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the very start of the line, so a line
    // that mentions the camera further on is not counted.
    for (const std::string& line : trace.lines())
        if (line.rfind("camera: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The next frame, waiting for the worker up to a few seconds; empty if none.
std::vector<std::uint32_t> nextFrame(DesktopCamera& camera) {
    std::vector<std::uint32_t> pixels;
    // The deadline uses the steady clock, so a change of the system time can neither cut the wait
    // short nor stretch it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!camera.latestFrame(pixels) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pixels;
}

std::vector<std::uint32_t> pattern(unsigned frame, bool front) {
    // The expected picture comes from the same generator as the fallback, so a comparison checks
    // the frame number, the front marker and the size all at once.
    std::vector<std::uint32_t> pixels;
    zb::common::fillTestPattern(pixels, DesktopCamera::kWidth, DesktopCamera::kHeight, frame,
                                front);
    return pixels;
}

fs::path scratchDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("zb-camera-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(CameraConvert, FramesBecomeRgbaBytesInMemory) {
    // A stride of 0 means that rows follow each other without padding. An empty expected list
    // marks input that must be refused. In the padded YUYV case a row of two pixels takes 4 bytes
    // and the stride is 6, so the two 9s are skipped and the second row starts at byte 6.
    struct Case {
        const char* what;
        CaptureFormat format;
        std::vector<std::uint8_t> bytes;
        int width, height;
        std::size_t stride;
        std::vector<Rgba> expected;
    };
    const Case cases[] = {
        {"YUYV white",
         CaptureFormat::Yuyv,
         {235, 128, 235, 128},
         2,
         1,
         0,
         {{255, 255, 255, 255}, {255, 255, 255, 255}}},
        {"YUYV black",
         CaptureFormat::Yuyv,
         {16, 128, 16, 128},
         2,
         1,
         0,
         {{0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"YUYV pair: Y0 U Y1 V",
         CaptureFormat::Yuyv,
         {16, 128, 235, 128},
         2,
         1,
         0,
         {{0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"YUYV red",
         CaptureFormat::Yuyv,
         {81, 90, 81, 240},
         2,
         1,
         0,
         {{255, 0, 0, 255}, {255, 0, 0, 255}}},
        {"YUYV blue",
         CaptureFormat::Yuyv,
         {41, 240, 41, 110},
         2,
         1,
         0,
         {{0, 0, 255, 255}, {0, 0, 255, 255}}},
        {"YUYV rows with padding",
         CaptureFormat::Yuyv,
         {16, 128, 16, 128, 9, 9, 235, 128, 235, 128},
         2,
         2,
         6,
         {{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}},
        {"RGB24",
         CaptureFormat::Rgb24,
         {10, 20, 30, 40, 50, 60},
         2,
         1,
         0,
         {{10, 20, 30, 255}, {40, 50, 60, 255}}},
        {"BGR24",
         CaptureFormat::Bgr24,
         {10, 20, 30, 40, 50, 60},
         2,
         1,
         0,
         {{30, 20, 10, 255}, {60, 50, 40, 255}}},
        {"RGB24 rows with padding, last row unpadded",
         CaptureFormat::Rgb24,
         {1, 2, 3, 0, 4, 5, 6},
         1,
         2,
         4,
         {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        // Refused: the pixels stay as they were.
        {"too short", CaptureFormat::Rgb24, {1, 2, 3, 4, 5}, 2, 1, 0, {}},
        {"YUYV of odd width", CaptureFormat::Yuyv, {16, 128, 16, 128}, 1, 1, 0, {}},
        {"stride shorter than a row", CaptureFormat::Bgr24, {1, 2, 3, 4, 5, 6}, 2, 1, 3, {}},
        {"no pixels", CaptureFormat::Rgb24, {1, 2, 3}, 0, 1, 0, {}},
        {"MJPEG that does not decode",
         CaptureFormat::Mjpeg,
         {0xff, 0xd8, 0xff, 0x00, 0x01},
         2,
         1,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One recognisable value is put in first, so a refused frame can be shown to have left
        // both the size and the content of the buffer alone.
        std::vector<std::uint32_t> pixels = {0xdeadbeef};
        bool ok = convertFrame(c.format, c.bytes, c.width, c.height, c.stride, pixels);
        if (c.expected.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(pixels, std::vector<std::uint32_t>{0xdeadbeef});
            continue;
        }
        ASSERT_TRUE(ok);
        std::vector<Rgba> got = bytesOf(pixels);
        ASSERT_EQ(got.size(), c.expected.size());
        // Each byte may be off by 2 because YUV conversion rounds. For the red case, Y 81 and V
        // 240 give about 1.164 * (81 - 16) + 1.596 * (240 - 128) = 254.4, which may come out as
        // 254 where 255 is listed.
        for (std::size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[i][k], c.expected[i][k], 2) << "pixel " << i << " byte " << k;
    }
}

TEST(CameraConvert, CompressedFramesMustDecodeToTheAgreedSize) {
    // The frame decoder takes the bytes of any picture it can read.
    ze::Image picture(2, 1);
    picture.setPixel(0, 0, {1, 2, 3, 255});
    picture.setPixel(1, 0, {4, 5, 6, 255});
    // PNG keeps the pixels exactly, so the result can be compared without the tolerance that a
    // lossy JPEG would need.
    std::vector<std::uint8_t> bytes = picture.encodePng();
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(convertFrame(CaptureFormat::Mjpeg, bytes, 2, 1, 0, pixels));
    EXPECT_EQ(bytesOf(pixels), (std::vector<Rgba>{{1, 2, 3, 255}, {4, 5, 6, 255}}));
    // The swapped size 1 x 2 has the same number of pixels as 2 x 1, so comparing only the pixel
    // count would wrongly accept it.
    EXPECT_FALSE(convertFrame(CaptureFormat::Mjpeg, bytes, 1, 2, 0, pixels));
}

TEST(CameraDevices, FilesThatAreNoCaptureDevicesAreNotCameras) {
    fs::path dir = scratchDir("list");
    // The names video0 and video1 look like capture devices but are plain files, so the name alone
    // can't make something a camera. The other two don't fit the pattern of video and a number.
    for (const char* name : {"video0", "video1", "videox", "media0"})
        std::ofstream(dir / name) << "not a device";
    // The recorder isn't handed to the camera code, so it has to exist before the calls whose
    // lines it is to collect.
    zb::common::TraceRecorder trace(false);
    EXPECT_TRUE(DesktopCamera::findDevices(dir.string()).empty());
    EXPECT_TRUE(DesktopCamera::findDevices((dir / "missing").string()).empty());
    EXPECT_EQ(cameraLines(trace).size(), 2u); // one for each look
    fs::remove_all(dir);
}

TEST(CameraFallback, ABadDeviceShowsThePatternWithOneTraceLine) {
    fs::path dir = scratchDir("fallback");
    struct Case {
        std::string path;
        const char* reason;
    };
    // The two paths fail at different steps: the first can't be opened at all, while /dev/null
    // opens but does not answer as a video device.
    const Case cases[] = {
        {(dir / "missing" / "video0").string(), "cannot open"},
        {"/dev/null", "not a video device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new recorder for each case keeps the count of one line from including the case before.
        zb::common::TraceRecorder trace(false);
        DesktopCamera camera({c.path});
        EXPECT_EQ(camera.count(), 1);
        EXPECT_FALSE(camera.isFront());
        camera.start();
        // The first two frames read must be exactly numbers 0 and 1, so the fallback may not skip
        // a frame between two looks 5 ms apart.
        EXPECT_EQ(nextFrame(camera), pattern(0, false));
        EXPECT_EQ(nextFrame(camera), pattern(1, false)); // it moves
        EXPECT_EQ(camera.width(), DesktopCamera::kWidth);
        EXPECT_EQ(camera.height(), DesktopCamera::kHeight);
        // The lines are counted only after the stop, so a line repeated for each frame during the
        // run would show up in the count.
        camera.stop();
        EXPECT_FALSE(camera.isRunning());
        std::vector<std::string> lines = cameraLines(trace);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
    fs::remove_all(dir);
}

TEST(CameraFallback, SwitchingMovesToTheNextDeviceAndTheSecondIsTheFront) {
    fs::path dir = scratchDir("switch");
    // Neither file is created, so both devices fall back to the pattern and the test needs no
    // hardware.
    std::string first = (dir / "video0").string();
    std::string second = (dir / "video1").string();
    zb::common::TraceRecorder trace(false);
    DesktopCamera camera({first, second});
    EXPECT_EQ(camera.count(), 2);
    camera.start();
    EXPECT_EQ(nextFrame(camera), pattern(0, false));
    // The frame number runs on across the switch: the first device showed 0, so the second begins
    // with 1 and not with 0 again.
    camera.switchToNext();
    EXPECT_TRUE(camera.isFront());
    EXPECT_EQ(nextFrame(camera), pattern(1, true)); // the front marker shows
    // With two devices the choice wraps round, from index 1 back to 0, which is not the front
    // camera.
    camera.switchToNext();
    EXPECT_FALSE(camera.isFront());
    camera.stop();
    camera.switchToNext(); // while stopped: only the choice moves
    EXPECT_TRUE(camera.isFront());
    EXPECT_FALSE(camera.isRunning());
    std::vector<std::string> lines = cameraLines(trace);
    // One line comes from the start and one from each of the two switches while running, in the
    // order first, second, first. The switch after the stop opens no device and so adds no fourth
    // line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(first), std::string::npos);
    EXPECT_NE(lines[1].find(second), std::string::npos);
    EXPECT_NE(lines[2].find(first), std::string::npos);
    fs::remove_all(dir);
}
