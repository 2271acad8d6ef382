/*
 * Answers the game's calls for platform services with a trace line each, since none of them is
 * carried out here. The gallery and share handlers also post a cancel callback by name, so a game
 * waiting for a picture or a share outcome gets an answer.
 */
#include "hosts/web/WebJavaSide.h"

#include "engine/base/Log.h"
#include "hosts/common/NativeCallbacks.h"

namespace zb::web {

void WebJavaSide::onExitDialog() {
    ze::log("web: a page cannot close itself; the game goes on");
}

void WebJavaSide::onOpenPage(const std::string& method) {
    ze::log("web: no outside pages in the browser yet (%s)", method.c_str());
}

void WebJavaSide::onOpenGallery() {
    ze::log("web: no gallery in the browser yet; the picker is cancelled");
    common::postNativeCallback("selectPhotoCancel");
}

void WebJavaSide::onSaveToGallery(const std::string& path) {
    ze::log("web: the photo stays in the game's storage (%s)", path.c_str());
}

void WebJavaSide::onShare(const std::string& method, const std::string& path) {
    ze::log("web: no sharing in the browser yet (%s of %s); cancelled", method.c_str(),
            path.c_str());
    // The path is only logged and the file is not opened, so the cancel needs nothing from it.
    common::postNativeCallback("shareCancel");
}

void WebJavaSide::onSendEmail(const std::string& method, const std::string& path) {
    ze::log("web: no mail in the browser yet (%s of %s)", method.c_str(), path.c_str());
}

} // namespace zb::web
