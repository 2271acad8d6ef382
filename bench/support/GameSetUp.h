#pragma once
// What every game benchmark sets up before its first frame: a fresh writable
// folder, the built asset package, a headless GL context of the frame's size
// drawn through the engine's renderer, the director on a show-all view, a
// fixed clock and silent audio.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "bench/support/GLDrawCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/AssetVariants.h"
#include "engine/data/FileUtils.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"

namespace zbench {

/// A folder of the benchmark's own, removed with what it holds when the
/// process ends (the owner is a function-local static).
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    explicit TemporaryFolder(std::string path) : path_(std::move(path)) {}
    TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept {
        std::swap(path_, other.path_);
        return *this;
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// The engine objects a game benchmark owns. Lives as long as the process
/// (a function-local static); `clock` is installed as the engine's clock, so
/// the object must not move once `setUpGame` ran on it.
struct GameEngine {
    std::unique_ptr<ze::EglHeadlessContext> context;
    std::unique_ptr<ze::Renderer> renderer;
    ze::ManualClock clock;
    TemporaryFolder dataDir; ///< the fresh writable folder
};

/// Sets the engine up for a `width` x `height` frame with the asset package
/// at `assetDir`; aborts when the folder or the GL context cannot be made.
/// The trace goes nowhere: a host's recorder is not part of the game. The
/// design area is the frame's size over `pixelsPerPoint`; the pictures are
/// the package's variant for `density` (`useAssetPackage`).
inline void setUpGame(GameEngine& engine, int width, int height, const char* assetDir,
                      float pixelsPerPoint = 1, float density = 1) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zimbarelle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    engine.dataDir = TemporaryFolder(pattern);
    ze::Director::instance().setContentScaleFactor(ze::useAssetPackage(assetDir, density));
    ze::FileUtils::shared().setWritablePath(pattern);
    ze::setLogSink([](std::string_view) {});
    engine.context = ze::EglHeadlessContext::create(width, height);
    if (!engine.context)
        std::abort();
    (void)countDrawCalls(); // a peer that cannot count its own says so
    engine.renderer = std::make_unique<ze::Renderer>();
    ze::GLView::shared().setFrameSize(width, height);
    ze::GLView::shared().setDesignResolutionSize(static_cast<float>(width) / pixelsPerPoint,
                                                 static_cast<float>(height) / pixelsPerPoint,
                                                 ze::ResolutionPolicy::ShowAll);
    ze::Director& director = ze::Director::instance();
    director.setOpenGLView(&ze::GLView::shared());
    director.setFrameSink(engine.renderer.get());
    ze::clock::install(&engine.clock);
    ze::AudioEngine::shared().setBackend(std::make_unique<ze::RecordingAudioBackend>());
}

} // namespace zbench
