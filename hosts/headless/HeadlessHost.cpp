#include "hosts/headless/HeadlessHost.h"

#include <cstdlib>
#include <ctime> // clock_gettime for the --bench CPU time
#include <filesystem>
#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/AssetVariants.h"
#include "engine/data/FileUtils.h"
#include "engine/debug/GraphDump.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Language.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/PlatformEntry.h"
#include "engine/scene/Scene.h"
#include "hosts/common/GameEntryPoints.h"
#include "hosts/common/JavaSide.h"
#include "hosts/common/MenuItems.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/common/StateDump.h"
#include "hosts/common/TraceRecorder.h"

namespace zb::headless {

using ze::debug::Json;

namespace {

// Reads a POSIX clock as seconds in a double. Readings are meant to be subtracted in pairs,
// because the zero point of CLOCK_MONOTONIC is arbitrary. For example, tv_sec 12 and tv_nsec
// 500000000 give 12.5.
double seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A fresh private directory under the system's temporary directory.
std::string makeTempDir() {
    // With an error_code the look-up reports failure instead of throwing, and /tmp takes over.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // that it can edit, and that same string is the result. An empty result means failure, which
    // start() turns into its error message.
    std::string pattern = (base / "zimbarelle-data-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

HeadlessHost::HeadlessHost(Options options) : options_(std::move(options)) {}

HeadlessHost::~HeadlessHost() {
    if (started_) {
        ze::Director::instance().setFrameSink(nullptr);
        ze::clock::install(nullptr);
    }
    // The renderer goes before the context, so that any GL clean-up it does still finds a context
    // to work in.
    renderer_.reset();
    context_.reset();
    java_.reset();
    trace_.reset();
    // ownedTempDir_ is set only when this host made the directory itself, so a directory given
    // with --data is left in place. The error_code overload keeps a failed removal from throwing
    // out of the destructor.
    if (!ownedTempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownedTempDir_, ec);
    }
}

bool HeadlessHost::start(std::string& error) {
    trace_ = std::make_unique<common::TraceRecorder>(options_.trace);

    // Files: the asset package and a writable directory.
    if (!std::filesystem::is_directory(options_.assetDir))
        ze::log("headless: asset directory '%s' does not exist", options_.assetDir.c_str());
    ze::Director::instance().setContentScaleFactor(
        ze::useAssetPackage(options_.assetDir, options_.density));
    std::string data = options_.dataDir;
    if (data.empty()) {
        ownedTempDir_ = makeTempDir();
        if (ownedTempDir_.empty()) {
            error = "cannot make a temporary data directory";
            return false;
        }
        data = ownedTempDir_;
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    ze::FileUtils::shared().setWritablePath(data);

    ze::Language::setOverride(static_cast<ze::LanguageType>(options_.language));

    // The speaker: a recording backend that the dump reads.
    auto audio = std::make_unique<ze::RecordingAudioBackend>();
    audio_ = audio.get();
    ze::AudioEngine::shared().setBackend(std::move(audio));

    // The Java side, installed before the library loads.
    java_ = std::make_unique<common::JavaSide>();
    java_->install();

    // The fixed-step clock, so that runs repeat exactly.
    ze::clock::install(&clock_);

    context_ = ze::EglHeadlessContext::create(options_.frameWidth, options_.frameHeight);
    if (!context_) {
        error = "cannot create the off-screen OpenGL ES 2.0 context (EGL surfaceless)";
        return false;
    }
    renderer_ = std::make_unique<ze::Renderer>();
    // A frame that would draw the last one again leaves it in the
    // framebuffer, and one that changed a little redraws that part: the
    // off-screen surface keeps its pixels from frame to frame.
    renderer_->setKeepsUnchangedFrames(true);
    renderer_->setRedrawsOnlyChanges(true);
    ze::Director::instance().setFrameSink(renderer_.get());
    started_ = true;

    JNI_OnLoad(nullptr, nullptr);
    java_->install(); // a load with a null VM may have emptied the stand-in table
    Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(nullptr, nullptr, options_.frameWidth,
                                                             options_.frameHeight);
    if (ze::Director::instance().getRunningScene() == nullptr &&
        ze::Director::instance().getNextScene() == nullptr) {
        error = "the game started no scene";
        return false;
    }
    return true;
}

void HeadlessHost::frame() {
    if (hasEnded())
        return;
    clock_.advance(kFrameSeconds);
    if (!options_.bench) {
        ze::platform::renderFrame(kFrameSeconds);
        // Nothing here swaps, so the software rasterizer would queue every
        // frame's commands and vertex data for good (over a gigabyte in four
        // minutes idle). Waiting for it once a game second bounds that (about
        // 180 MB however long a run idles); a flush alone does not, and a wait
        // every frame makes idle runs about fifteen times slower.
        if (++framesSinceFinish_ >= kFramesPerFinish) {
            framesSinceFinish_ = 0;
            glFinish();
        }
        return;
    }
    double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    double wall0 = seconds(CLOCK_MONOTONIC);
    ze::platform::renderFrame(kFrameSeconds);
    // The rasterizer works lazily; finish so that the frame's cost is its own.
    glFinish();
    stats_.add(seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0, seconds(CLOCK_MONOTONIC) - wall0,
               renderer_->stats().drawCalls);
}

void HeadlessHost::advance(int count) {
    // Once the game has ended, the remaining rounds return at once from frame() without moving the
    // clock.
    for (int i = 0; i < count; ++i)
        frame();
}

bool HeadlessHost::hasEnded() const {
    return ze::Director::instance().hasEnded();
}

ze::Vec2 HeadlessHost::toView(ze::Vec2 designPoint) const {
    return ze::GLView::shared().convertToView(designPoint);
}

void HeadlessHost::touch(TouchPhase phase, int id, ze::Vec2 designPoint) {
    // Begin and end take plain coordinates, while move and cancel take arrays, so a single touch
    // is passed to those as arrays of length one.
    ze::Vec2 v = toView(designPoint);
    switch (phase) {
    case TouchPhase::Down:
        ze::platform::touchesBegin(id, v.x, v.y);
        break;
    case TouchPhase::Move:
        ze::platform::touchesMove(1, &id, &v.x, &v.y);
        break;
    case TouchPhase::Up:
        ze::platform::touchesEnd(id, v.x, v.y);
        break;
    case TouchPhase::Cancel:
        ze::platform::touchesCancel(1, &id, &v.x, &v.y);
        break;
    }
}

void HeadlessHost::moveTouches(const std::vector<int>& ids,
                               const std::vector<ze::Vec2>& designPoints) {
    // The coordinates are split into parallel arrays, one entry per design point. The count sent
    // comes from ids, so designPoints must have the same length.
    std::vector<float> xs, ys;
    for (ze::Vec2 p : designPoints) {
        ze::Vec2 v = toView(p);
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    ze::platform::touchesMove(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

void HeadlessHost::backKey() {
    ze::platform::backKey();
}
void HeadlessHost::background() {
    ze::platform::pause();
}
void HeadlessHost::foreground() {
    ze::platform::resume();
}

bool HeadlessHost::surfaceLost(std::string& error) {
    // What a phone does when its context goes: its pause tells the engine
    // while the context is still current, the old context dies with every GL
    // object in it, a new one is made, and the surface-created entry runs,
    // which has the engine restore the renderer (buffers, render targets,
    // every texture once).
    ze::platform::contextWillBeLost();
    // Reset first, so that the old context is gone before the new one is made. A plain assignment
    // would create the new one while the old was still alive.
    context_.reset();
    context_ = ze::EglHeadlessContext::create(options_.frameWidth, options_.frameHeight);
    if (!context_) {
        error = "cannot re-create the off-screen OpenGL ES 2.0 context";
        // Without a context nothing can be drawn, so the director is detached from the renderer.
        // context_ stays null, which writeShot() reports as an error.
        ze::Director::instance().setFrameSink(nullptr);
        return false;
    }
    // The same renderer object is kept and is still the director's frame sink, so only its GL
    // objects have to be restored.
    Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(nullptr, nullptr, options_.frameWidth,
                                                             options_.frameHeight);
    return true;
}

void HeadlessHost::javaCallback(const std::string& name, const std::string& argument) {
    common::postNativeCallback(name, argument);
}

common::JavaSide& HeadlessHost::javaSide() {
    return *java_;
}

std::optional<ze::Vec2> HeadlessHost::menuItemCentre(const std::string& name) const {
    ze::Scene* scene = ze::Director::instance().getRunningScene();
    if (!scene)
        return std::nullopt;
    return common::visibleMenuItemCentre(*scene, name);
}

bool HeadlessHost::writeShot(const std::string& path, std::string& error) {
    // The context is null before start() and after a failed surfaceLost().
    if (!context_) {
        error = "no GL context";
        return false;
    }
    ze::Image image =
        renderer_->readPixels(0, 0, context_->framebufferWidth(), context_->framebufferHeight());
    if (!image.savePng(path)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

Json HeadlessHost::dump() const {
    return common::stateDump({*audio_, soundMark_, *java_, *trace_, traceMark_});
}

void HeadlessHost::markDumped() {
    // Marks are positions in growing lists: what is there now counts as reported. dump() leaves
    // the marks alone, so it can be called repeatedly and show the same window until this runs.
    traceMark_ = trace_->size();
    soundMark_ = audio_->events().size();
}

} // namespace zb::headless
