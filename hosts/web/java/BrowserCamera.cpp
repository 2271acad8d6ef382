/*
 * Polls the page's camera object and translates its state and pixels into the shared camera
 * interface. start() and stop() only pass the request on; the outcome shows up later through
 * showing(), which state() also uses to decide whether the size can be reported. Frames are pulled
 * by latestFrame(), so nothing is buffered on this side.
 */
#include "hosts/web/java/BrowserCamera.h"

#include <emscripten.h>

// The page's half of the camera (browser-java.js, loaded before the game).
// clang-format off
EM_JS(void, zb_java_camera_start, (), { Module.zbJava.cameraStart(); });
EM_JS(void, zb_java_camera_stop, (), { Module.zbJava.cameraStop(); });
EM_JS(int, zb_java_camera_switch, (), { return Module.zbJava.cameraSwitch() ? 1 : 0; });
// 0 off, 1 asking, 2 live, 3 the test pattern.
EM_JS(int, zb_java_camera_state, (), {
    return ({ off: 0, asking: 1, live: 2, pattern: 3 })[Module.zbJava.camera.state] || 0;
});
EM_JS(int, zb_java_camera_count, (), { return Module.zbJava.camera.count; });
EM_JS(int, zb_java_camera_grab, (), { return Module.zbJava.cameraGrab() ? 1 : 0; });
EM_JS(int, zb_java_camera_width, (), { return Module.zbJava.camera.width; });
EM_JS(int, zb_java_camera_height, (), { return Module.zbJava.camera.height; });
EM_JS(int, zb_java_camera_front, (), { return Module.zbJava.cameraIsFront() ? 1 : 0; });
EM_JS(void, zb_java_camera_copy, (void* pixels), { Module.zbJava.cameraCopy(pixels); });
// clang-format on

namespace zb::web {

namespace {
// These numbers must match the table in zb_java_camera_state. A state name that the table lacks
// becomes 0 there, and so shows the pattern.
enum PageState { kOff = 0, kAsking = 1, kLive = 2, kPattern = 3 };
} // namespace

common::CameraSource::Showing BrowserCamera::showing() const {
    switch (zb_java_camera_state()) {
    case kLive:
        return Showing::Device;
    case kAsking:
        return Showing::Waiting;
    default: // off, or the test pattern
        return Showing::Pattern;
    }
}

common::CameraState BrowserCamera::state() const {
    int count = zb_java_camera_count();
    // Until the camera is live the size is 0 by 0, and a count that is not positive is given as 0.
    if (showing() != Showing::Device)
        return {0, 0, false, count > 0 ? count : 0};
    // A live camera is itself at least one, so a count of 0 is reported as 1 here.
    return {zb_java_camera_width(), zb_java_camera_height(), zb_java_camera_front() != 0,
            count > 0 ? count : 1};
}

bool BrowserCamera::latestFrame(std::vector<std::uint32_t>& pixels) {
    if (!zb_java_camera_grab())
        return false; // no frame yet
    auto size = static_cast<std::size_t>(zb_java_camera_width()) *
                static_cast<std::size_t>(zb_java_camera_height());
    // The copy gets a bare pointer and no length, so the vector must first hold one element per
    // pixel: 640 by 480 needs 307200.
    pixels.resize(size);
    zb_java_camera_copy(pixels.data());
    return true;
}

void BrowserCamera::start() {
    zb_java_camera_start();
}

void BrowserCamera::stop() {
    zb_java_camera_stop();
}

bool BrowserCamera::switchToNext() {
    return zb_java_camera_switch() != 0;
}

} // namespace zb::web
