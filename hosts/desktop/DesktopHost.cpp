/*
 * Opens the SDL window, starts the game in it and drives it frame by frame on one thread. `run`
 * calls `start`, then repeats one turn: drain the events, advance the pinch, render, take a wanted
 * screenshot, swap, and sleep off what is left of the frame. `handle` turns SDL events into
 * touches, back keys and background changes, or only sets `quit_` and `shotWanted_`, which the
 * loop reads later in the turn. `start` depends on its order (context, settings, renderer, Java
 * side, game), and the destructor takes the pieces down in reverse.
 */
#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <csignal>
#include <ctime>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/AssetVariants.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/PlatformEntry.h"
#include "hosts/common/GameEntryPoints.h"
#include "hosts/desktop/DesktopJavaSide.h"
#include "hosts/desktop/SdlGLContext.h"

namespace zb::desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame that took longer (a dragged window, a debugger) counts as this long.
constexpr double kLongestStep = 0.25;
// The mouse's finger.
constexpr int kMouseTouch = 0;

// The signal that asked the process to end (SIGTERM at log-out, SIGINT,
// SIGHUP when the terminal goes), or 0. Set by the handler, read by the loop.
volatile std::sig_atomic_t gEndSignal = 0;

// Only a flag is stored, because very little may be done inside a signal handler. Tracing and
// saving wait until the loop sees the flag.
extern "C" void onEndSignal(int signal) {
    gEndSignal = signal;
}

void catchEndSignals() {
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// Seconds from SDL's high-resolution counter. The starting point is arbitrary, so only differences
// between two readings mean anything.
double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

DesktopHost::DesktopHost(DesktopOptions options) : options_(std::move(options)) {}

// The director and the message box lose their pointers into this host before the objects go, and
// the renderer goes before the GL context it draws with. This also runs after a `start` that
// failed halfway; resetting a null pointer then does nothing.
DesktopHost::~DesktopHost() {
    ze::Director::instance().setFrameSink(nullptr);
    ze::MessageBox::setPresenter({});
    java_.reset(); // joins its workers before SDL goes
    renderer_.reset();
    context_.reset();
    SDL_Quit();
}

// On failure `error` is set and whatever was already made stays in the members for the destructor
// to release.
bool DesktopHost::start(std::string& error) {
    // The ending signals are this host's: the loop saves before it leaves.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchEndSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    context_ =
        SdlGLContext::create("Zimbarelle", options_.windowWidth, options_.windowHeight, error);
    if (!context_)
        return false;

    // The pictures for the screen's density: as asked, else the drawable's
    // pixels over the window's points (SDL's size in points).
    float density = options_.density;
    // Written as a negation so that zero, a negative number and NaN all lead to the measured
    // density. A drawable 1152 pixels wide in a window of 576 points gives 2.0; a window that
    // reports no width gives 1.0.
    if (!(density > 0)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(context_->window(), &w, &h);
        density =
            w > 0 ? static_cast<float>(context_->framebufferWidth()) / static_cast<float>(w) : 1.0f;
    }
    // The package choice, writable path, language and audio must be settled before `nativeInit`
    // below, since the game starts with them.
    ze::Director::instance().setContentScaleFactor(ze::useAssetPackage(options_.assetDir, density));
    if (!options_.dataDir.empty())
        ze::FileUtils::shared().setWritablePath(options_.dataDir);
    if (options_.language)
        ze::Language::setOverride(static_cast<ze::LanguageType>(*options_.language));
    ze::AudioEngine::shared().setBackend(ze::MixerAudioBackend::create());
    ze::MessageBox::setPresenter([](const std::string& text, const std::string& title) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
    });

    renderer_ = std::make_unique<ze::Renderer>();
    // A frame that would draw the last one again is not drawn nor swapped:
    // the window keeps showing it.
    renderer_->setKeepsUnchangedFrames(true);
    ze::Director::instance().setFrameSink(renderer_.get());

    java_ = std::make_unique<DesktopJavaSide>();
    java_->install();
    // No Java VM loads this library, so the entry points a phone would call are called by hand,
    // with null for the VM and the environment.
    JNI_OnLoad(nullptr, nullptr);
    java_->install(); // a load with a null VM may have emptied the stand-in table
    Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(
        nullptr, nullptr, context_->framebufferWidth(), context_->framebufferHeight());
    // No frame has run yet, so a scene that is only queued as the next one counts as started too.
    if (!ze::Director::instance().getRunningScene() && !ze::Director::instance().getNextScene()) {
        error = "the game started no scene";
        return false;
    }
    ze::log("desktop: window open, %dx%d pixels", context_->framebufferWidth(),
            context_->framebufferHeight());
    return true;
}

int DesktopHost::run(std::string& error) {
    if (!start(error))
        return 1;
    ze::Director& director = ze::Director::instance();
    double last = nowSeconds();
    while (!quit_ && !director.hasEnded()) {
        // Checked before any other work of the turn, so a signal leaves without drawing another
        // frame. A `quit_` set by an event lets the current turn finish first.
        if (gEndSignal) {
            ze::log("desktop: signal %d", static_cast<int>(gEndSignal));
            quit_ = true;
            break;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        pinch_.update(nowSeconds());

        double now = nowSeconds();
        double dt = now - last;
        last = now;
        // `frames_` counts finished frames, so the one about to be drawn is `frames_ + 1`. With
        // `shotAfterFrames` 3 the shot falls in the turn where `frames_` is 2, and never again
        // because the count only grows.
        bool shot = shotWanted_ ||
                    (options_.shotAfterFrames > 0 && frames_ + 1 == options_.shotAfterFrames);
        // A shot reads the buffer being drawn, which a swap left undefined.
        if (shot)
            renderer_->forgetLastFrame();
        ze::platform::renderFrame(dt < kLongestStep ? dt : kLongestStep);
        ++frames_;
        // The pixels must be read after drawing and before the swap below, which leaves the back
        // buffer undefined.
        if (shot) {
            shotWanted_ = false;
            writeShot();
        }
        // A kept frame drew nothing into the back buffer, so swapping would show whatever that
        // buffer holds. Without the swap there is no vertical sync wait either, and the sleep
        // below paces the loop.
        if (!renderer_->stats().kept)
            context_->swapBuffers();

        // Vertical sync usually paces the loop; without it, sleep the rest.
        double spent = nowSeconds() - now;
        // The cast drops the fraction, so the sleep never asks for too much: 5 ms spent leaves
        // 11.67 ms, and 11 are slept.
        if (spent < kFrameSeconds)
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
    if (!director.hasEnded()) {
        // Closed or ended from outside: as a phone does before it ends an
        // application, the game goes to the background, where it saves.
        ze::log("desktop: %s", gEndSignal ? "ended by a signal" : "the window was closed");
        // Does nothing if the window was already minimised or out of focus, so the game is not
        // paused twice.
        setBackground(true);
    } else {
        ze::log("desktop: the game ended");
    }
    return 0;
}

// Scales each axis by pixels over points: with a drawable of 1152 pixels on a window of 576
// points, x 100 becomes 200. A size of zero is replaced by 1 to avoid dividing by zero.
ze::Vec2 DesktopHost::toView(int windowX, int windowY) const {
    // Mouse events come in window points; the view is the drawable's pixels.
    int w = 1, h = 1;
    SDL_GetWindowSize(context_->window(), &w, &h);
    float sx = static_cast<float>(context_->framebufferWidth()) / static_cast<float>(w > 0 ? w : 1);
    float sy =
        static_cast<float>(context_->framebufferHeight()) / static_cast<float>(h > 0 ? h : 1);
    return {static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy};
}

// Acts on changes only, because minimising can bring both a minimise and a focus event. Held input
// is cancelled before the pause, so no finger stays down in the game while the window is away.
void DesktopHost::setBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    if (background) {
        pinch_.cancel();
        if (mouseDown_) {
            mouseDown_ = false;
            int id = kMouseTouch;
            float x = 0, y = 0;
            ze::platform::touchesCancel(1, &id, &x, &y);
        }
        ze::platform::pause();
    } else {
        ze::platform::resume();
    }
}

void DesktopHost::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // The size is read back from the context because the event carries window points, while
        // the view works in pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ze::GLView::shared().setFrameSize(static_cast<float>(context_->framebufferWidth()),
                                              static_cast<float>(context_->framebufferHeight()));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            mouseDown_ = true;
            ze::Vec2 v = toView(e.button.x, e.button.y);
            ze::platform::touchesBegin(kMouseTouch, v.x, v.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) {
            ze::Vec2 v = toView(e.motion.x, e.motion.y);
            int id = kMouseTouch;
            ze::platform::touchesMove(1, &id, &v.x, &v.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // After `setBackground` has cancelled the touch, `mouseDown_` is false and the late
        // release is dropped, so a cancelled touch gets no end as well.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            ze::Vec2 v = toView(e.button.x, e.button.y);
            ze::platform::touchesEnd(kMouseTouch, v.x, v.y);
        }
        break;
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        // The wheel event is handled without a position of its own, so the pointer's current place
        // becomes the centre of the gesture.
        SDL_GetMouseState(&mx, &my);
        ze::Vec2 v = toView(mx, my);
        float steps = static_cast<float>(e.wheel.y);
        // With reversed scrolling SDL reports the opposite sign; negating it gives the same
        // gesture for the same wheel movement, so a flipped 1 becomes -1.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            steps = -steps;
        bool turn = (SDL_GetModState() & KMOD_SHIFT) != 0;
        pinch_.wheel(steps, turn, v.x, v.y, nowSeconds());
        break;
    }
    case SDL_KEYDOWN:
        // A held key sends repeats; skipping them makes one press one back key or one shot.
        if (e.key.repeat)
            break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            ze::platform::backKey();
            break;
        case SDLK_F12:
            // Only a request: events are handled before the turn's frame is drawn, so the shot
            // shows that same frame.
            shotWanted_ = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// Call it between drawing and swapping. Without a given path the name joins the time in seconds
// and the frame count, so two shots within one second still get different names.
void DesktopHost::writeShot() {
    std::string path = options_.shotPath;
    if (path.empty()) {
        std::filesystem::path folder =
            std::filesystem::path(ze::FileUtils::shared().getWritablePath()) / "screenshots";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        path = (folder / ("zimbarelle-" + std::to_string(std::time(nullptr)) + "-" +
                          std::to_string(frames_) + ".png"))
                   .string();
    }
    ze::Image image =
        renderer_->readPixels(0, 0, context_->framebufferWidth(), context_->framebufferHeight());
    if (image.savePng(path))
        ze::log("desktop: screenshot %s", path.c_str());
}

} // namespace zb::desktop
