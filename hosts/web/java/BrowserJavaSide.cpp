#include "hosts/web/java/BrowserJavaSide.h"

#include <emscripten.h>

#include <deque>

#include "engine/dialogs/ConfirmDialog.h"
#include "engine/platform/MessageBox.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/common/ExitConfirmation.h"
#include "hosts/common/MailSubject.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/common/OutsidePages.h"
#include "hosts/web/java/BrowserCamera.h"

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
/// by the game (for tests): always, in this build.
EMSCRIPTEN_KEEPALIVE int zb_web_java_has_gate() {
    return 1;
}
}

namespace zb::web {

void tellPlayer(const std::string& text) {
    ze::RenderThreadQueue::shared().post([text] { ze::MessageBox::show(text, "Zimbarelle"); });
}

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
    setCameraSource(std::make_unique<BrowserCamera>());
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
    // A page cannot close itself: leaving ends the game and the page says
    // goodbye, with a tap to play again.
    common::ExitConfirmation::open(zb_java_left);
}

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
    zb_java_mail(path.c_str(), common::mailSubjectFor(method).c_str());
}

} // namespace zb::web
