#pragma once
// The Java side's services in a browser, until the page has its own: each
// call the browser cannot answer yet gets a trace line and a cancel, as the
// desktop answers when a service is missing.

#include "hosts/common/JavaSide.h"

namespace zb::web {

/// - exit confirmation: a page cannot close itself; the game stays.
/// - outside pages: a trace line.
/// - gallery: a trace line and the picker's cancel.
/// - save to gallery: the photo stays in the game's storage (written
///   through to the browser's storage); a trace line.
/// - shares: a trace line and a cancel; mail: a trace line.
/// - camera: the stand-in's moving test pattern, as a desktop without one.
class WebJavaSide : public common::JavaSide {
protected:
    void onExitDialog() override;
    void onOpenPage(const std::string& method) override;
    void onOpenGallery() override;
    void onSaveToGallery(const std::string& path) override;
    void onShare(const std::string& method, const std::string& path) override;
    void onSendEmail(const std::string& method, const std::string& path) override;
};

} // namespace zb::web
