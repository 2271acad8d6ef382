// The Java side's camera with a host's own camera behind it, as the game
// asks through the engine's JNI support: the host camera answers while it
// shows its device, the stand-in camera (two cameras, 640 x 480, the moving
// pattern) whenever it shows the pattern, and while it waits there is no
// frame and only its number of cameras.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Jni.h"
#include "hosts/common/JavaSide.h"

namespace {

using zb::common::CameraSource;
using zb::common::CameraState;
using Showing = CameraSource::Showing;

constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";

/// A camera that shows what the test sets and counts what it was asked.
struct FakeCamera final : CameraSource {
    Showing shows = Showing::Device;
    CameraState answers{320, 240, true, 3};
    bool takesSwitch = true;
    int starts = 0, stops = 0, switches = 0;

    Showing showing() const override { return shows; }
    CameraState state() const override { return answers; }
    bool latestFrame(std::vector<std::uint32_t>& pixels) override {
        pixels.assign(static_cast<std::size_t>(answers.width * answers.height), 0x11223344u);
        return true;
    }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    bool switchToNext() override {
        ++switches;
        return takesSwitch;
    }
};

int ask(const char* method) {
    ze::MethodInfo info;
    EXPECT_TRUE(ze::Jni::getStaticMethodInfo(info, kMain, method, "()I")) << method;
    return ze::Jni::callStaticInt(info);
}

void call(const char* method) {
    EXPECT_TRUE(ze::Jni::callStaticVoidMethod(kMain, method, "()V")) << method;
}

std::optional<std::vector<std::int32_t>> frame() {
    ze::MethodInfo info;
    EXPECT_TRUE(ze::Jni::getStaticMethodInfo(info, kMain, "getCameraData", "()[I"));
    return ze::Jni::callStaticIntArray(info);
}

class JavaSideCameraTest : public testing::Test {
protected:
    void SetUp() override {
        auto camera = std::make_unique<FakeCamera>();
        camera_ = camera.get();
        side_.setCameraSource(std::move(camera));
        side_.install();
        call("startCamera");
    }

    zb::common::JavaSide side_;
    FakeCamera* camera_ = nullptr; // owned by side_
};

TEST_F(JavaSideCameraTest, TheAnswersComeFromWhatTheCameraShows) {
    const struct {
        const char* name;
        Showing shows;
        int count;         // what the camera says
        CameraState asked; // what the game is answered
        std::optional<std::size_t> frameSize;
    } cases[] = {
        {"its device", Showing::Device, 3, {320, 240, true, 3}, 320 * 240},
        {"waiting, the count known", Showing::Waiting, 3, {640, 480, false, 3}, std::nullopt},
        {"waiting, the count unknown", Showing::Waiting, 0, {640, 480, false, 2}, std::nullopt},
        {"the pattern", Showing::Pattern, 3, {640, 480, false, 2}, 640 * 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera_->shows = c.shows;
        camera_->answers.count = c.count;
        EXPECT_EQ(ask("previewWidth"), c.asked.width);
        EXPECT_EQ(ask("previewHeight"), c.asked.height);
        EXPECT_EQ(ask("isFrontCamera"), c.asked.front ? 1 : 0);
        EXPECT_EQ(ask("cameraNumber"), c.asked.count);
        std::optional<std::vector<std::int32_t>> pixels = frame();
        ASSERT_EQ(pixels.has_value(), c.frameSize.has_value());
        if (pixels) {
            EXPECT_EQ(pixels->size(), *c.frameSize);
        }
    }
}

TEST_F(JavaSideCameraTest, StartStopAndSwitchReachTheCameraAndARefusedSwitchTurnsTheStandIn) {
    EXPECT_EQ(camera_->starts, 1);
    call("switchCamera"); // the camera's own: the stand-in stays at the back
    camera_->shows = Showing::Pattern;
    EXPECT_EQ(ask("isFrontCamera"), 0);
    camera_->takesSwitch = false;
    call("switchCamera");
    EXPECT_EQ(ask("isFrontCamera"), 1);
    EXPECT_EQ(camera_->switches, 2);
    call("finishCamera");
    EXPECT_EQ(camera_->stops, 1);
    EXPECT_FALSE(frame().has_value()); // a stopped camera has no frame
}

} // namespace
