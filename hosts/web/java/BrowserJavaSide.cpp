#include "hosts/web/java/BrowserJavaSide.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/common/OutsidePages.h"

// The engine's own dialogs draw the messages, the exit confirmation and the
// grown-ups' question where the engine has them.
#if __has_include("engine/dialogs/ConfirmDialog.h")
#include <deque>

#include "engine/dialogs/ConfirmDialog.h"
#define ZB_WEB_DRAWN_DIALOGS 1
#endif

// The page's half of the Java side (browser-java.js, loaded before the game).
// clang-format off
EM_JS(void, zb_java_open_gallery, (), { Module.zbJava.openGallery(); });
EM_JS(void, zb_java_save_photo, (const char* path), { Module.zbJava.savePhoto(UTF8ToString(path)); });
EM_JS(void, zb_java_share, (const char* path, const char* title), {
    Module.zbJava.share(UTF8ToString(path), UTF8ToString(title));
});
EM_JS(void, zb_java_mail, (const char* path, const char* subject), {
    Module.zbJava.mail(UTF8ToString(path), UTF8ToString(subject));
});
EM_JS(void, zb_java_open_link, (const char* url), { Module.zbJava.openLink(UTF8ToString(url)); });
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
EM_JS(void, zb_java_left, (), { Module.zbJava.left(); });
// clang-format on

// What the page's half calls.
extern "C" {
/// A native callback of the Java side ("selectPhotoOk" with a path,
/// "selectPhotoCancel", "shareComplete", "shareFailed", "shareCancel").
EMSCRIPTEN_KEEPALIVE void zb_web_java_callback(const char* name, const char* argument) {
    zb::common::postNativeCallback(name ? name : "", argument ? argument : "");
}
/// A message for the player.
EMSCRIPTEN_KEEPALIVE void zb_web_java_message(const char* text) {
    zb::web::tellPlayer(text ? text : "");
}
/// 1 when outside pages, shares and mail ask the grown-ups' question drawn
/// by the game (for tests).
EMSCRIPTEN_KEEPALIVE int zb_web_java_has_gate() {
#if ZB_WEB_DRAWN_DIALOGS
    return 1;
#else
    return 0;
#endif
}
}

namespace zb::web {

namespace {
enum CameraMode { kOff = 0, kAsking = 1, kLive = 2, kPattern = 3 };
} // namespace

void tellPlayer(const std::string& text) {
    ze::RenderThreadQueue::shared().post([text] { ze::MessageBox::show(text, "Zimbarelle"); });
}

#if ZB_WEB_DRAWN_DIALOGS
namespace {
// Messages wait for any dialog that is open, then show one at a time.
std::deque<std::string>& pendingMessages() {
    static std::deque<std::string> pending;
    return pending;
}

void showNextMessage() {
    auto& pending = pendingMessages();
    if (pending.empty())
        return;
    if (ze::ModalOverlay::current()) { // another dialog first
        ze::RenderThreadQueue::shared().post(showNextMessage);
        return;
    }
    if (ze::ConfirmDialog::show(pending.front(), {{"OK", "messageOK"}},
                                [](int) { ze::RenderThreadQueue::shared().post(showNextMessage); }))
        pending.pop_front();
    else
        ze::RenderThreadQueue::shared().post(showNextMessage);
}
} // namespace

BrowserJavaSide::BrowserJavaSide() {
    setGateEnabled(true);
    ze::MessageBox::setPresenter([](const std::string& text, const std::string&) {
        pendingMessages().push_back(text);
        if (pendingMessages().size() == 1)
            showNextMessage();
    });
}

BrowserJavaSide::~BrowserJavaSide() {
    ze::MessageBox::setPresenter({});
}

void BrowserJavaSide::onExitDialog() {
    constexpr int kLeave = 1;
    // A page cannot close itself: leaving ends the game and the page says
    // goodbye, with a tap to play again.
    if (!ze::ConfirmDialog::show("Do you want to leave the game?",
                                 {{"Stay", "exitCancel"}, {"Leave", "exitLeave"}}, [](int choice) {
                                     if (choice != kLeave)
                                         return;
                                     common::postNativeCallback("exitOK");
                                     zb_java_left();
                                 }))
        ze::log("web: the exit confirmation is not shown");
}
#else
BrowserJavaSide::BrowserJavaSide() = default;
BrowserJavaSide::~BrowserJavaSide() = default;

void BrowserJavaSide::onExitDialog() {
    ze::log("web: a page cannot close itself; the game goes on");
}
#endif

void BrowserJavaSide::onOpenPage(const std::string& method) {
    std::string url = common::outsidePageFor(method);
    if (url.empty())
        return;
    zb_java_open_link(url.c_str());
}

void BrowserJavaSide::onOpenGallery() {
    zb_java_open_gallery();
}

void BrowserJavaSide::onSaveToGallery(const std::string& path) {
    zb_java_save_photo(path.c_str());
}

void BrowserJavaSide::onSaveGalleryOkDialog() {
    tellPlayer("The photo is saved in your downloads.");
}

void BrowserJavaSide::onShare(const std::string& method, const std::string& path) {
    (void)method; // one share sheet serves every service
    zb_java_share(path.c_str(), "My Zimbarelle picture");
}

void BrowserJavaSide::onSendEmail(const std::string& method, const std::string& path) {
    std::string subject =
        method == "sendTrophyEmail" ? "My Zimbarelle trophy" : "My Zimbarelle picture";
    zb_java_mail(path.c_str(), subject.c_str());
}

void BrowserJavaSide::onStartCamera() {
    zb_java_camera_start();
}

void BrowserJavaSide::onFinishCamera() {
    zb_java_camera_stop();
}

void BrowserJavaSide::onSwitchCamera() {
    if (!zb_java_camera_switch())
        JavaSide::onSwitchCamera(); // the test pattern's two cameras
}

common::JavaSide::CameraState BrowserJavaSide::cameraState() const {
    CameraState pattern = JavaSide::cameraState();
    int count = zb_java_camera_count();
    switch (zb_java_camera_state()) {
    case kLive:
        return {zb_java_camera_width(), zb_java_camera_height(), zb_java_camera_front() != 0,
                count > 0 ? count : 1};
    case kAsking:
        // Before the first frame only the number of cameras is known.
        if (count > 0)
            pattern.count = count;
        return pattern;
    default: // off, or the test pattern as on a desktop without a camera
        return pattern;
    }
}

bool BrowserJavaSide::fillCameraFrame(std::vector<std::uint32_t>& pixels) {
    switch (zb_java_camera_state()) {
    case kLive: {
        if (!zb_java_camera_grab())
            return false; // no frame yet
        auto size = static_cast<std::size_t>(zb_java_camera_width()) *
                    static_cast<std::size_t>(zb_java_camera_height());
        pixels.resize(size);
        zb_java_camera_copy(pixels.data());
        return true;
    }
    case kAsking:
        return false; // waiting for the permission
    default:
        return JavaSide::fillCameraFrame(pixels);
    }
}

} // namespace zb::web
