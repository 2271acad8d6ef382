#pragma once
// The browser's camera behind the Java side: the page's half
// (browser-java.js) asks for it and copies its frames.

#include "hosts/common/CameraSource.h"

namespace zb::web {

/// The camera the page asks the browser for when the camera screen starts
/// it. While the permission is pending it waits (no frame; the number of
/// cameras once the page knows it). A refusal, no camera, or a camera that
/// stops shows the pattern: the stand-in's moving test pattern answers, as
/// on a desktop without a camera (the page writes a trace line).
class BrowserCamera final : public common::CameraSource {
public:
    Showing showing() const override;
    common::CameraState state() const override;
    bool latestFrame(std::vector<std::uint32_t>& pixels) override;
    void start() override;
    void stop() override;
    /// The page's next camera; false while it streams from none.
    bool switchToNext() override;
};

} // namespace zb::web
