// The photo screens' costly frames, 768 x 1024, Mesa's software rasterizer
// with LP_NUM_THREADS=2, the girl posed on the camera screen:
//
//   BM_CameraFrame   a frame with a new 640 x 480 camera picture: the poll
//                    (bridge copy, texture upload, new sprite) and the frame.
//                    Floor: the same upload into one texture and the frame's
//                    quads replayed. Target: x_floor at most 1.15.
//   BM_ShutterFrame  the frame in which the shutter is pressed: the photo's
//                    render target made, cleared and drawn, the review made,
//                    the frame drawn. Floor: a new texture and framebuffer of
//                    the window size, the photo's quads replayed into it, the
//                    frame's quads replayed. Target: x_floor at most 1.3.
//   BM_ReviewFrame   the frame in which the review is built after its flash:
//                    the framed picture composed, read back and handed to the
//                    encoder, the buttons made, the frame drawn. Floor: the
//                    same quads replayed and one read-back of the window.
//                    file_ms is how long after that frame's start the file
//                    "shareImage.png" is complete (encoded beside the
//                    rendering thread). Target: the frame at most 50 ms.
//
// Each reports x_floor (the frame's wall time, glFinish included, over the
// floor's), quads (what the floor replays) and frame_quads (the quads the
// frame drew).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "bench/support/DirectGLFloor.h"
#include "core/globals.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/Jni.h"
#include "engine/platform/StandInJniBackend.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "photo/cameragraph.h"
#include "photo/imagereview.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 480;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kJavaClass = "com/tavrino/zimbarelle/zimbarelle";

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct Game {
    std::unique_ptr<ze::EglHeadlessContext> context;
    std::unique_ptr<ze::Renderer> renderer;
    ze::ManualClock clock;
    /// The camera's frame: colour bars, RGBA bytes in memory.
    std::vector<std::int32_t> preview;
};

void frame(Game& game) {
    game.clock.advance(kFrame);
    ze::Director::instance().mainLoop(kFrame);
}

/// The Java side's camera: one back camera with a fixed 640 x 480 frame.
void installCamera(Game& game) {
    auto backend = std::make_unique<ze::StandInJniBackend>();
    auto value = [](int v) {
        return [v](const std::vector<ze::JniArg>&) { return ze::JniResult(v); };
    };
    for (const char* name : {"startCamera", "finishCamera", "switchCamera"})
        backend->registerStatic(kJavaClass, name, "()V", value(0));
    backend->registerStatic(kJavaClass, "cameraNumber", "()I", value(1));
    backend->registerStatic(kJavaClass, "isFrontCamera", "()I", value(0));
    backend->registerStatic(kJavaClass, "previewWidth", "()I", value(kPreviewWidth));
    backend->registerStatic(kJavaClass, "previewHeight", "()I", value(kPreviewHeight));
    backend->registerStatic(
        kJavaClass, "getCameraData", "()[I",
        [&game](const std::vector<ze::JniArg>&) { return ze::JniResult(game.preview); });
    ze::Jni::setBackend(std::move(backend));
}

Game& game() {
    static Game g = [] {
        Game made;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zimbarelle-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        ze::FileUtils::shared().setSearchRoots({ZB_BENCH_ASSET_DIR});
        ze::FileUtils::shared().setWritablePath(pattern);
        ze::setLogSink([](std::string_view) {});
        made.context = ze::EglHeadlessContext::create(kWidth, kHeight);
        if (!made.context)
            std::abort();
        made.renderer = std::make_unique<ze::Renderer>();
        ze::GLView::shared().setFrameSize(kWidth, kHeight);
        ze::GLView::shared().setDesignResolutionSize(kWidth, kHeight,
                                                     ze::ResolutionPolicy::ShowAll);
        ze::Director& director = ze::Director::instance();
        director.setOpenGLView(&ze::GLView::shared());
        director.setFrameSink(made.renderer.get());
        ze::clock::install(&made.clock);
        ze::AudioEngine::shared().setBackend(std::make_unique<ze::RecordingAudioBackend>());
        made.preview.resize(kPreviewWidth * kPreviewHeight);
        const std::uint32_t bars[] = {0xffffffff, 0xff00ffff, 0xffffff00, 0xff00ff00,
                                      0xffff00ff, 0xff0000ff, 0xffff0000};
        for (int y = 0; y < kPreviewHeight; ++y)
            for (int x = 0; x < kPreviewWidth; ++x)
                made.preview[y * kPreviewWidth + x] =
                    static_cast<std::int32_t>(bars[x * 7 / kPreviewWidth]);
        installCamera(made);

        globals* state = globals::sharedGlobals();
        state->currentCharacter = 0;
        state->girlDressDisplay = true;
        state->paintPromptDone = true;
        state->setDressesData();
        director.runWithScene(DressSelectViewScene::create());
        for (int i = 0; i < 60; ++i)
            frame(made);
        DressSelectViewScene::sharedDressSelectViewScene()->photoWithCamera(nullptr);
        for (int i = 0; i < 30; ++i)
            frame(made);
        cameragraph* camera = DressSelectViewScene::sharedDressSelectViewScene()->getCameraGraph();
        if (!camera || !camera->getCameraSprite()->getTexture())
            std::abort(); // the camera screen shows no picture
        // The benchmarks poll themselves, once a measured frame.
        camera->unschedule("getCameraData");
        return made;
    }();
    return g;
}

cameragraph* camera() {
    return DressSelectViewScene::sharedDressSelectViewScene()->getCameraGraph();
}

std::size_t quadsOf(const ze::Renderer::Capture& c) {
    return c.quads.size();
}

void BM_CameraFrame(benchmark::State& state) {
    Game& g = game();
    ze::Renderer& renderer = *g.renderer;
    // The floor's camera texture takes the place of the frame's.
    GLuint floorTexture = 0;
    glGenTextures(1, &floorTexture);
    glBindTexture(GL_TEXTURE_2D, floorTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ze::GLStateCache::instance().invalidate();
    camera()->getCameraData();
    GLuint cameraTexture = camera()->getCameraSprite()->getTexture()->getName();
    ze::Renderer::Capture capture;
    renderer.setCapture(&capture);
    frame(g);
    renderer.setCapture(nullptr);
    for (ze::Renderer::CapturedBatch& b : capture.batches)
        if (b.texture == cameraTexture)
            b.texture = floorTexture;
    std::size_t frameQuads = quadsOf(capture);
    zbench::DirectGLFloor floor(std::move(capture), kWidth, kHeight);
    auto floorFrame = [&] {
        glBindTexture(GL_TEXTURE_2D, floorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPreviewWidth, kPreviewHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, g.preview.data());
        floor.frame();
    };
    for (int i = 0; i < 20; ++i) {
        camera()->getCameraData();
        frame(g);
        glFinish();
        floorFrame();
    }
    double engineTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        camera()->getCameraData();
        frame(g);
        glFinish();
        double engine = seconds(start, Clock::now());
        engineTotal += engine;
        state.SetIterationTime(engine);
        auto floorStart = Clock::now();
        floorFrame();
        floorTotal += seconds(floorStart, Clock::now());
    }
    glDeleteTextures(1, &floorTexture);
    ze::GLStateCache::instance().invalidate();
    double n = static_cast<double>(state.iterations());
    state.counters["x_floor"] = engineTotal / floorTotal;
    state.counters["frame_ms"] = engineTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["quads"] = static_cast<double>(floor.quads());
    state.counters["frame_quads"] = static_cast<double>(frameQuads);
}

/// Closes the review the shutter opened and lets the frames settle.
void closeReview(Game& g) {
    DressSelectViewScene* scene = DressSelectViewScene::sharedDressSelectViewScene();
    if (imagereview* review = scene->getPhotoView()) {
        review->waitForPicture();
        scene->closePhotoView();
    }
    for (int i = 0; i < 3; ++i)
        frame(g);
    glFinish();
}

void BM_ShutterFrame(benchmark::State& state) {
    Game& g = game();
    ze::Renderer& renderer = *g.renderer;
    // What the shutter draws into its target, and the frame after it.
    ze::Renderer::Capture photoCapture, frameCapture;
    renderer.setCapture(&photoCapture);
    camera()->photo();
    renderer.setCapture(&frameCapture);
    frame(g);
    renderer.setCapture(nullptr);
    closeReview(g);
    std::size_t frameQuads = quadsOf(frameCapture);
    std::size_t photoQuads = quadsOf(photoCapture);
    zbench::DirectGLFloor photoFloor(std::move(photoCapture), kWidth, kHeight);
    zbench::DirectGLFloor frameFloor(std::move(frameCapture), kWidth, kHeight);
    GLuint target = 0, framebuffer = 0;
    auto floorFrame = [&] {
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        photoFloor.frame(framebuffer, false);
        frameFloor.frame();
    };
    auto floorCleanUp = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &target);
        ze::GLStateCache::instance().invalidate();
    };
    for (int i = 0; i < 3; ++i) {
        camera()->photo();
        frame(g);
        closeReview(g);
        floorFrame();
        floorCleanUp();
    }
    double engineTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        camera()->photo();
        frame(g);
        glFinish();
        double engine = seconds(start, Clock::now());
        engineTotal += engine;
        state.SetIterationTime(engine);
        state.PauseTiming();
        closeReview(g);
        state.ResumeTiming();
        auto floorStart = Clock::now();
        floorFrame();
        floorTotal += seconds(floorStart, Clock::now());
        floorCleanUp();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["x_floor"] = engineTotal / floorTotal;
    state.counters["frame_ms"] = engineTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["quads"] = static_cast<double>(photoQuads + frameQuads);
    state.counters["frame_quads"] = static_cast<double>(frameQuads);
}

void BM_ReviewFrame(benchmark::State& state) {
    Game& g = game();
    ze::Renderer& renderer = *g.renderer;
    DressSelectViewScene* scene = DressSelectViewScene::sharedDressSelectViewScene();
    // The photo the review frames: a window-sized target, as the shutters make.
    ze::RefPtr<ze::RenderTexture> source = ze::RenderTexture::create(kWidth, kHeight);
    source->clear(0.4f, 0.7f, 1, 1);
    ze::RefPtr<ze::Sprite> photo = source->getSprite();

    // Runs the flash until the frame that builds the view; returns that
    // frame's time and, in `fileSeconds`, when the file was complete.
    ze::Renderer::Capture* capture = nullptr;
    auto review = [&](double& fileSeconds) {
        scene->createPhotoLayer(photo.get());
        imagereview* open = scene->getPhotoView();
        double built = 0;
        while (open->getState() == imagereview::State::Flash) {
            renderer.setCapture(capture);
            auto start = Clock::now();
            frame(g);
            glFinish();
            built = seconds(start, Clock::now());
            renderer.setCapture(nullptr);
            if (open->getState() != imagereview::State::Flash) {
                open->waitForPicture();
                fileSeconds = seconds(start, Clock::now());
            } else if (capture) {
                *capture = {};
            }
        }
        return built;
    };
    ze::Renderer::Capture buildCapture;
    capture = &buildCapture;
    double file = 0;
    review(file);
    capture = nullptr;
    closeReview(g);
    std::size_t frameQuads = quadsOf(buildCapture);
    zbench::DirectGLFloor floor(std::move(buildCapture), kWidth, kHeight);
    std::vector<std::uint8_t> readBack(static_cast<std::size_t>(kWidth) * kHeight * 4);
    auto floorFrame = [&] {
        floor.frame(0, false);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        glFinish();
    };
    double engineTotal = 0, floorTotal = 0, fileTotal = 0, worst = 0;
    for (auto _ : state) {
        double fileSeconds = 0;
        double built = review(fileSeconds);
        engineTotal += built;
        fileTotal += fileSeconds;
        worst = std::max(worst, built);
        state.SetIterationTime(built);
        state.PauseTiming();
        closeReview(g);
        state.ResumeTiming();
        auto floorStart = Clock::now();
        floorFrame();
        floorTotal += seconds(floorStart, Clock::now());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["x_floor"] = engineTotal / floorTotal;
    state.counters["frame_ms"] = engineTotal / n * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["file_ms"] = fileTotal / n * 1e3;
    state.counters["quads"] = static_cast<double>(floor.quads());
    state.counters["frame_quads"] = static_cast<double>(frameQuads);
}

BENCHMARK(BM_CameraFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShutterFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Mesa's software rasterizer reads this when the context is made; the
    // targets are judged with two rasterizer threads.
    setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
