#pragma once
// The browser as the game's device: the page's canvas and its WebGL context,
// animation frames, touches, the mouse and its wheel, page hiding and the
// browser's storage.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "hosts/common/WheelPinch.h"

namespace ze {
class RecordingAudioBackend;
class Renderer;
} // namespace ze

namespace zb::common {
class JavaSide;
class TraceRecorder;
} // namespace zb::common

namespace zb::web {

class WebGLContext;

/// One host per page. `start()` runs once the asset package is loaded and the
/// saved files are back from the browser's storage; from then on the browser
/// calls the host through the callbacks it registers. Main thread only (the
/// page has no other).
class WebHost {
public:
    /// The canvas the game draws on.
    static constexpr const char* kCanvas = "#canvas";
    /// Where the asset package is mounted, and the writable folder kept in
    /// the browser's storage.
    static constexpr const char* kAssetDir = "/assets";
    static constexpr const char* kDataDir = "/data";

    WebHost();
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Starts the game and its frame loop; false with `error` set when the
    /// context or the game cannot start.
    [[nodiscard]] bool start(std::string& error);

    /// The state dump as JSON text (the headless host's "state" dump).
    std::string stateText();
    /// Benchmarks: draws `count` frames of 1/60 s back to back, each waited
    /// for (a one-pixel read), and returns their milliseconds as JSON: per
    /// frame [until the frame is submitted, until it is drawn]. `whole`
    /// draws every frame whole; otherwise as the game does (an unchanged
    /// frame kept, a changed one redrawn where it changed).
    std::string benchFrames(int count, bool whole);
    /// Benchmarks: the next frame's quads and draw calls as JSON (texture
    /// path and size, blend, sampling, framebuffer, and each quad's corners
    /// as x, y, r, g, b, a, u, v), for a peer to draw the same frame.
    std::string captureFrame();
    /// Benchmarks: on the dress-up stage, pulls the strip's top garment out
    /// and holds it; from then on every benchmark frame moves it a little
    /// further round a circle over the stage, until `benchDrag(false)` lets go.
    void benchDrag(bool on);
    /// True once a frame has been drawn.
    bool ready() const { return framesDrawn_ > 0; }

    // Browser events (public for the C callbacks that forward them).
    bool animationFrame(double milliseconds);
    void touchEvent(int type, int count, const int* ids, const float* xs, const float* ys,
                    const int* changed);
    void mouseEvent(int type, float x, float y, int buttons);
    void wheelEvent(float x, float y, float steps, bool turn);
    void visibilityChanged(bool hidden);
    void contextLost();
    void contextRestored();
    void resized();

private:
    void listenToCanvas();
    void frame(double dt);
    void syncIfChanged();
    int slotFor(int browserId, bool create);
    void cancelAllTouches();

    std::unique_ptr<common::TraceRecorder> trace_;
    std::unique_ptr<WebGLContext> context_;
    std::unique_ptr<ze::Renderer> renderer_;
    std::unique_ptr<common::JavaSide> java_;
    ze::RecordingAudioBackend* audio_ = nullptr; // owned by the audio engine
    common::WheelPinch pinch_;
    // Browser touch ids by engine touch id (the engine's ids stay small); -1 free.
    std::array<int, 10> touchSlots_{};
    bool mouseDown_ = false;
    bool hidden_ = false;
    bool lost_ = false;
    bool benchDragging_ = false;
    std::int64_t benchDragFrame_ = 0;
    /// The next benchmark frame: the held garment moved on, then the frame.
    void benchFrame();
    double lastFrame_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t savedSignature_ = 0;
};

} // namespace zb::web
