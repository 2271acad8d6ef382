#include "hosts/web/WebHost.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <filesystem>
#include <functional>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/debug/Json.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/PlatformEntry.h"
#include "hosts/common/GameEntryPoints.h"
#include "hosts/common/StateDump.h"
#include "hosts/common/TraceRecorder.h"
#include "hosts/web/WebGLContext.h"
#include "hosts/web/audio/WebAudioBackend.h"
#include "hosts/web/java/BrowserJavaSide.h"

namespace zb::web {

namespace {

/// Trace lines the page keeps for its state dump (a few megabytes at most).
constexpr std::size_t kTraceLinesKept = 20000;

WebHost* self(void* userData) {
    return static_cast<WebHost*>(userData);
}

// Canvas pixels per CSS pixel: event coordinates come in CSS pixels.
double pixelScale() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(WebHost::kCanvas, &cssWidth, &cssHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(WebHost::kCanvas, &width, &height);
    return cssWidth > 0 ? static_cast<double>(width) / cssWidth : 1.0;
}

EM_BOOL onAnimationFrame(double time, void* userData) {
    return self(userData)->animationFrame(time) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    int ids[32], changed[32];
    float xs[32], ys[32];
    double scale = pixelScale();
    int n = std::min(e->numTouches, 32);
    for (int i = 0; i < n; ++i) {
        ids[i] = static_cast<int>(e->touches[i].identifier);
        xs[i] = static_cast<float>(static_cast<double>(e->touches[i].targetX) * scale);
        ys[i] = static_cast<float>(static_cast<double>(e->touches[i].targetY) * scale);
        changed[i] = e->touches[i].isChanged;
    }
    self(userData)->touchEvent(type, n, ids, xs, ys, changed);
    return EM_TRUE; // no scrolling, zooming or mouse events made up from touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    double scale = pixelScale();
    self(userData)->mouseEvent(type, static_cast<float>(static_cast<double>(e->targetX) * scale),
                               static_cast<float>(static_cast<double>(e->targetY) * scale),
                               e->buttons);
    return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* userData) {
    double scale = pixelScale();
    // One notch of a wheel is about 100 CSS pixels of deltaY (3 lines).
    double delta = e->deltaY;
    if (e->deltaMode == DOM_DELTA_LINE)
        delta *= 33;
    else if (e->deltaMode == DOM_DELTA_PAGE)
        delta *= 300;
    float steps = static_cast<float>(-delta / 100.0);
    self(userData)->wheelEvent(static_cast<float>(static_cast<double>(e->mouse.targetX) * scale),
                               static_cast<float>(static_cast<double>(e->mouse.targetY) * scale),
                               steps, e->mouse.shiftKey || e->mouse.ctrlKey);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    self(userData)->visibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* userData) {
    self(userData)->contextLost();
    return EM_TRUE; // the browser may restore it
}

EM_BOOL onContextRestored(int, const void*, void* userData) {
    self(userData)->contextRestored();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* userData) {
    self(userData)->resized();
    return EM_FALSE;
}

// A cheap fingerprint of the writable folder: names, sizes and times.
std::uint64_t folderSignature(const std::string& root) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        mix(std::hash<std::string>{}(it->path().string()));
        if (it->is_regular_file(ec)) {
            mix(static_cast<std::uint64_t>(it->file_size(ec)));
            mix(static_cast<std::uint64_t>(it->last_write_time(ec).time_since_epoch().count()));
        }
    }
    return h;
}

} // namespace

WebHost::WebHost() {
    touchSlots_.fill(-1);
}

WebHost::~WebHost() = default;

bool WebHost::start(std::string& error) {
    // Every touch move is traced: the page keeps the latest lines for the
    // state dump, and echoes them to the console only when its address asks
    // for it ("?trace"), which costs a frame dearly on a phone.
    bool echo =
        EM_ASM_INT({ return new URLSearchParams(location.search).has('trace') ? 1 : 0; }) != 0;
    trace_ = std::make_unique<common::TraceRecorder>(echo, kTraceLinesKept);
    ze::FileUtils::shared().setSearchRoots({kAssetDir});
    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    ze::FileUtils::shared().setWritablePath(kDataDir);

    // Sound through the page's Web Audio; what the game asks for is also
    // kept for the state dump.
    auto audio = std::make_unique<WebAudioBackend>();
    audio_ = audio.get();
    ze::AudioEngine::shared().setBackend(std::move(audio));

    java_ = std::make_unique<BrowserJavaSide>();
    java_->install();

    resized();
    context_ = WebGLContext::create(kCanvas, error);
    if (!context_)
        return false;
    renderer_ = std::make_unique<ze::Renderer>();
    // An unchanged frame draws nothing (the page shows the last one); a
    // frame that changes a little draws that part again.
    renderer_->setKeepsUnchangedFrames(true);
    renderer_->setRedrawsOnlyChanges(true);
    ze::Director::instance().setFrameSink(renderer_.get());

    JNI_OnLoad(nullptr, nullptr);
    java_->install();
    Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(
        nullptr, nullptr, context_->framebufferWidth(), context_->framebufferHeight());
    if (ze::Director::instance().getRunningScene() == nullptr &&
        ze::Director::instance().getNextScene() == nullptr) {
        error = "the game started no scene";
        return false;
    }
    savedSignature_ = folderSignature(kDataDir);

    listenToCanvas();
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, onMouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
    return true;
}

void WebHost::listenToCanvas() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouch);
    // Moves and releases outside the canvas still belong to the drag: those
    // two listen on the document (see start()).
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, onWheel);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
}

bool WebHost::animationFrame(double milliseconds) {
    double dt = lastFrame_ > 0 ? (milliseconds - lastFrame_) / 1000.0 : 1.0 / 60.0;
    lastFrame_ = milliseconds;
    // A tab in the background gets no frames; the game should not jump ahead.
    dt = std::clamp(dt, 0.0, 0.1);
    if (ze::Director::instance().hasEnded())
        return false;
    if (!lost_ && context_) {
        resized();
        frame(dt);
    }
    pinch_.update(milliseconds / 1000.0);
    return true;
}

void WebHost::frame(double dt) {
    ze::platform::renderFrame(dt);
    ++framesDrawn_;
    syncIfChanged();
}

void WebHost::syncIfChanged() {
    // Every store flush, finished painting and saved photo changes a file
    // here: write them through to the browser's storage at once.
    std::uint64_t signature = folderSignature(kDataDir);
    if (signature == savedSignature_)
        return;
    savedSignature_ = signature;
    EM_ASM({ Module.zbSync(); });
}

void WebHost::resized() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int oldWidth = 0, oldHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &oldWidth, &oldHeight);
    if (width == oldWidth && height == oldHeight)
        return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    if (context_)
        ze::GLView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

int WebHost::slotFor(int browserId, bool create) {
    for (std::size_t i = 0; i < touchSlots_.size(); ++i)
        if (touchSlots_[i] == browserId)
            return static_cast<int>(i);
    if (!create)
        return -1;
    for (std::size_t i = 0; i < touchSlots_.size(); ++i)
        if (touchSlots_[i] == -1) {
            touchSlots_[i] = browserId;
            return static_cast<int>(i);
        }
    return -1; // more fingers than the game follows
}

void WebHost::touchEvent(int type, int count, const int* ids, const float* xs, const float* ys,
                         const int* changed) {
    if (lost_)
        return;
    if (mouseDown_) { // a touch screen's mouse gives way to its fingers
        mouseDown_ = false;
        int id = 0;
        float x = 0, y = 0;
        ze::platform::touchesCancel(1, &id, &x, &y);
    }
    int slots[32];
    float mx[32], my[32];
    int moved = 0;
    for (int i = 0; i < count; ++i) {
        if (!changed[i])
            continue;
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (int slot = slotFor(ids[i], true); slot >= 0)
                ze::platform::touchesBegin(slot, xs[i], ys[i]);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (int slot = slotFor(ids[i], false); slot >= 0) {
                slots[moved] = slot;
                mx[moved] = xs[i];
                my[moved] = ys[i];
                ++moved;
            }
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            if (int slot = slotFor(ids[i], false); slot >= 0) {
                touchSlots_[static_cast<std::size_t>(slot)] = -1;
                ze::platform::touchesEnd(slot, xs[i], ys[i]);
            }
            break;
        default: // cancel
            if (int slot = slotFor(ids[i], false); slot >= 0) {
                touchSlots_[static_cast<std::size_t>(slot)] = -1;
                ze::platform::touchesCancel(1, &slot, &xs[i], &ys[i]);
            }
            break;
        }
    }
    // A phone reports every finger that moved in one event.
    if (moved > 0)
        ze::platform::touchesMove(moved, slots, mx, my);
}

void WebHost::mouseEvent(int type, float x, float y, int buttons) {
    if (lost_)
        return;
    int id = 0; // the mouse is one finger
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (!mouseDown_ && (buttons & 1) && touchSlots_[0] == -1) {
            mouseDown_ = true;
            ze::platform::touchesBegin(id, x, y);
        }
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (mouseDown_)
            ze::platform::touchesMove(1, &id, &x, &y);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (mouseDown_) {
            mouseDown_ = false;
            ze::platform::touchesEnd(id, x, y);
        }
        break;
    default:
        break;
    }
}

void WebHost::wheelEvent(float x, float y, float steps, bool turn) {
    if (lost_ || mouseDown_)
        return;
    // As the desktop's wheel: both fingers land, rest, then move.
    pinch_.wheel(steps, turn, x, y, emscripten_get_now() / 1000.0);
}

void WebHost::cancelAllTouches() {
    pinch_.cancel();
    for (std::size_t i = 0; i < touchSlots_.size(); ++i)
        if (touchSlots_[i] != -1) {
            touchSlots_[i] = -1;
            int id = static_cast<int>(i);
            float x = 0, y = 0;
            ze::platform::touchesCancel(1, &id, &x, &y);
        }
    if (mouseDown_) {
        mouseDown_ = false;
        int id = 0;
        float x = 0, y = 0;
        ze::platform::touchesCancel(1, &id, &x, &y);
    }
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    if (hidden) {
        // A stroke or drag in progress ends as a cancel; the game saves in
        // its background handler, and what it wrote goes to storage now.
        cancelAllTouches();
        ze::platform::pause();
        savedSignature_ = folderSignature(kDataDir);
        EM_ASM({ Module.zbSync(); });
    } else {
        ze::platform::resume();
        lastFrame_ = 0;
    }
}

void WebHost::contextLost() {
    if (lost_)
        return;
    ze::log("web: the WebGL context was lost; waiting for the browser to restore it");
    lost_ = true;
    cancelAllTouches();
    ze::platform::contextWillBeLost();
    if (context_)
        context_->markLost();
}

void WebHost::contextRestored() {
    if (!lost_)
        return;
    // A new handle on the same canvas; the old one's end took the canvas's
    // event handlers along, so they are set again.
    context_.reset();
    std::string error;
    context_ = WebGLContext::create(kCanvas, error);
    listenToCanvas();
    if (!context_) {
        ze::log("web: the WebGL context came back but cannot be used: %s", error.c_str());
        return;
    }
    lost_ = false;
    ze::log("web: the WebGL context is back; restoring");
    Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(
        nullptr, nullptr, context_->framebufferWidth(), context_->framebufferHeight());
}

std::string WebHost::benchFrames(int count, bool whole) {
    ze::debug::Json times = ze::debug::Json::array();
    for (int i = 0; i < count && context_ && !lost_; ++i) {
        if (whole)
            renderer_->forgetLastFrame();
        double t0 = emscripten_get_now();
        benchFrame();
        double submitted = emscripten_get_now();
        // WebGL draws lazily: a read of one pixel waits for the frame.
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        double t1 = emscripten_get_now();
        times.push_back(ze::debug::Json::array({submitted - t0, t1 - t0}));
    }
    return ze::debug::dump(times);
}

void WebHost::benchDrag(bool on) {
    if (on == benchDragging_)
        return;
    int id = 1;
    if (!on) {
        ze::Vec2 at = ze::GLView::shared().convertToView({350, 500});
        ze::platform::touchesEnd(id, at.x, at.y);
        benchDragging_ = false;
        return;
    }
    // The top cell of the strip, pulled sideways out of it.
    ze::Vec2 at = ze::GLView::shared().convertToView({693, 949});
    ze::platform::touchesBegin(id, at.x, at.y);
    ze::platform::renderFrame(1.0 / 60.0);
    ze::Vec2 out = ze::GLView::shared().convertToView({600, 949});
    ze::platform::touchesMove(1, &id, &out.x, &out.y);
    for (int i = 0; i < 10; ++i)
        ze::platform::renderFrame(1.0 / 60.0);
    benchDragging_ = true;
}

void WebHost::benchFrame() {
    if (benchDragging_) {
        // A slow circle over the stage.
        double a = static_cast<double>(benchDragFrame_++) * 0.05;
        ze::Vec2 p =
            ze::GLView::shared().convertToView({static_cast<float>(350 + 150 * std::cos(a)),
                                                static_cast<float>(500 + 150 * std::sin(a))});
        int id = 1;
        ze::platform::touchesMove(1, &id, &p.x, &p.y);
    }
    ze::platform::renderFrame(1.0 / 60.0);
}

std::string WebHost::captureFrame() {
    using ze::debug::Json;
    ze::Renderer::Capture capture;
    // The whole frame, whatever the last one drew.
    renderer_->forgetLastFrame();
    renderer_->setCapture(&capture);
    benchFrame();
    renderer_->setCapture(nullptr);
    Json batches = Json::array();
    for (const ze::Renderer::CapturedBatch& b : capture.batches) {
        Json batch = Json::object();
        batch["texture"] = b.source ? b.source->getPath() : std::string();
        batch["textureSize"] = Json::array(
            {b.source ? b.source->getPixelsWide() : 0, b.source ? b.source->getPixelsHigh() : 0});
        batch["blend"] = Json::array({b.blend.src, b.blend.dst});
        batch["nearest"] = b.nearest;
        batch["framebuffer"] = b.framebuffer;
        Json quads = Json::array();
        for (std::uint32_t q = b.firstQuad; q < b.firstQuad + b.quadCount; ++q) {
            const ze::Quad& quad = capture.quads[q];
            Json corners = Json::array();
            for (const ze::QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
                corners.push_back(Json::array({v->x, v->y, v->r, v->g, v->b, v->a, v->u, v->v}));
            quads.push_back(std::move(corners));
        }
        batch["quads"] = std::move(quads);
        batches.push_back(std::move(batch));
    }
    Json out = Json::object();
    out["batches"] = std::move(batches);
    out["projection"] = Json::array();
    for (float f : capture.projection)
        out["projection"].push_back(f);
    out["frame"] = Json::array({context_->framebufferWidth(), context_->framebufferHeight()});
    return ze::debug::dump(out);
}

std::string WebHost::stateText() {
    ze::debug::Json dump = common::stateDump({*audio_, 0, *java_, *trace_, 0});
    return ze::debug::dump(dump, 2);
}

} // namespace zb::web
