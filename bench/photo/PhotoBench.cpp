// The photo screens' costly frames, 768 x 1024, Mesa's software rasterizer
// with LP_NUM_THREADS=2, the girl posed on the camera screen:
//
//   BM_CameraFrame   a frame with a new 640 x 480 camera picture: the poll
//                    (bridge copy, texture upload, new sprite) and the frame.
//                    Floor: the same picture uploaded into the frame's camera
//                    texture (the engine makes a new texture a poll and
//                    deletes the last; the floor leaves that out, which can
//                    only make it lighter), the frame's quads replayed.
//                    Target: x_floor at most 1.15. x_sdl_peer against SDL2's
//                    renderer drawing the same quads, the same picture
//                    uploaded into one streaming texture of its own inside
//                    its timed part; peer_mean_diff, peer_max_diff and
//                    peer_pixels_over2 compare its pixels with the frame's
//                    every 50th round.
//   BM_ShutterFrame  the frame in which the shutter is pressed: the photo's
//                    render target made, cleared and drawn, the review made,
//                    the frame drawn. Floor: a new window-sized texture and
//                    framebuffer, cleared, the photo's quads replayed into it,
//                    the frame's quads replayed. Target: x_floor at most 1.3.
//                    x_sdl_peer against SDL2's renderer making a target
//                    texture of its own, drawing the photo's copies into it,
//                    then the frame's.
//   BM_ReviewFrame   the frame in which the review is built after its flash:
//                    the framed picture composed in a new render target, read
//                    back and handed to the encoder, the buttons made, the
//                    frame drawn. Floor: a new target, the framed picture's
//                    quads replayed into it and read back, the frame's quads
//                    replayed. Target: the frame at most 50 ms. x_sdl_peer
//                    against SDL2's renderer doing the same with a target of
//                    its own, read back with SDL_RenderReadPixels. file_ms is how
//                    long after that frame's start "shareImage.png" is
//                    complete (encoded beside the rendering thread).
//
// Every measured frame is recorded as it is drawn and its floor replays it
// right after, before anything else changes: what went into render targets
// before the frame began (the shutter's photo, the framed picture) and the
// frame's own quads, each into the framebuffer it went to. Textures the frame
// samples are the engine's own; the floor makes the targets it draws into.
// The review's encoder has finished before its floor starts, so the floor is
// the GL work alone.
//
// Counters of each:
//   x_floor        the frame's wall time (glFinish included) over the floor's
//   floor_ms       the floor's mean frame
//   frame_quads    quads the engine drew, render targets included
//   quads          quads the floor replayed (equal unless recording missed some)
//   target_quads   of those, the quads replayed into render targets
//   draw_calls     the engine's GL draw calls, render targets included,
//                  counted where GL receives them as the peer's are
//                  (peer_draw_calls); renderer_draws as the renderer counts them
//   floor_draws    the floor's draw calls
//   floor_max_diff largest channel difference between the engine's pixels
//                  and the floor's on the warm-up rounds (the review's also
//                  between its floor's read-back and the file); a mean one
//                  over 0.5 fails the benchmark
// the peer's peer_ms, x_sdl_peer, peer_copies and its pixels against the
// frame's (peer_mean_diff, peer_max_diff, peer_pixels_over2: on the warm-up
// rounds and every 10th measured one, every 50th for the camera; a mean one
// over 0.5 fails the benchmark), and the review's worst_ms (its slowest
// frame) and file_ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

#include "bench/support/BenchMain.h"
#include "bench/support/DirectGLFloor.h"
#include "bench/support/FrameTally.h"
#include "bench/support/GLDrawCounter.h"
#include "bench/support/GameSetUp.h"
#include "bench/support/PeerTally.h"
#include "bench/support/SdlPeer.h"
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
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameSink.h"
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

struct Game : zbench::GameEngine {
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
        zbench::setUpGame(made, kWidth, kHeight, ZB_BENCH_ASSET_DIR);
        ze::Director& director = ze::Director::instance();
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

/// The director's frame sink while a photo benchmark runs: the game's
/// renderer, recording from `begin` until the frame starts (render-target
/// work: the shutter's photo, the review's framed picture) into one floor and
/// the frame itself into another, with the renderer's counters of each.
class RecordingSink final : public ze::FrameSink {
public:
    explicit RecordingSink(ze::Renderer& renderer)
        : renderer_(renderer), targets_(kWidth, kHeight), frame_(kWidth, kHeight) {
        ze::Director::instance().setFrameSink(this);
    }
    ~RecordingSink() override { ze::Director::instance().setFrameSink(&renderer_); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    /// Records what is drawn from now until the end of the next frame.
    void begin() {
        before_ = renderer_.stats();
        drawsBefore_ = zbench::drawCallsCounted();
        targets_.record(renderer_);
        recording_ = true;
    }

    void beginFrame(const ze::GLView& view) override {
        if (recording_) {
            targets_.stop(renderer_);
            // The counters run on from the last frame until this one resets them.
            ze::Renderer::FrameStats now = renderer_.stats();
            targetDraws_ = now.drawCalls - before_.drawCalls;
            targetQuads_ = now.quads - before_.quads;
            frame_.record(renderer_);
        }
        renderer_.beginFrame(view);
    }
    ze::Renderer& renderer() override { return renderer_; }
    void endFrame() override {
        renderer_.endFrame();
        if (recording_) {
            frame_.stop(renderer_);
            draws_ = zbench::drawCallsCounted() - drawsBefore_;
            recording_ = false;
        }
    }
    void willLoseContext() override { renderer_.willLoseContext(); }
    void contextRecreated() override { renderer_.contextRecreated(); }

    /// What went into render targets before the recorded frame began.
    zbench::DirectGLFloor& targets() { return targets_; }
    /// The recorded frame's own quads.
    zbench::DirectGLFloor& frame() { return frame_; }
    /// The engine's quads and draw calls of the recording, targets included.
    std::size_t quads() const { return targetQuads_ + renderer_.stats().quads; }
    std::size_t drawCalls() const { return targetDraws_ + renderer_.stats().drawCalls; }
    /// GL draw calls of the recording, counted as the peer's are.
    std::uint64_t drawCallsCounted() const { return draws_; }
    /// The floor's.
    std::size_t floorQuads() const { return targets_.quads() + frame_.quads(); }
    std::size_t floorDraws() const {
        return targets_.replayed().batches.size() + frame_.replayed().batches.size();
    }

private:
    ze::Renderer& renderer_;
    zbench::DirectGLFloor targets_;
    zbench::DirectGLFloor frame_;
    ze::Renderer::FrameStats before_;
    std::size_t targetQuads_ = 0;
    std::size_t targetDraws_ = 0;
    std::uint64_t drawsBefore_ = 0, draws_ = 0;
    bool recording_ = false;
};

/// The floor's window-sized render target, made as the engine makes one
/// (texture, then framebuffer) and deleted after the timed part. The replay
/// into it clears it once, as the engine clears a new target; `clear` is
/// the shutter's second clear.
struct FloorTarget {
    GLuint texture = 0;
    GLuint framebuffer = 0;

    void make() {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            std::abort();
    }
    void clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void remove() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        ze::GLStateCache::instance().invalidate();
    }
};

/// Sums of the measured frames beside the tally's.
struct Counts {
    double targetQuads = 0, rendererDraws = 0, floorDraws = 0;
    std::size_t frames = 0;

    void add(RecordingSink& sink) {
        targetQuads += static_cast<double>(sink.targets().quads());
        rendererDraws += static_cast<double>(sink.drawCalls());
        floorDraws += static_cast<double>(sink.floorDraws());
        ++frames;
    }
    void report(benchmark::State& state) const {
        if (frames == 0)
            return;
        auto n = static_cast<double>(frames);
        state.counters["target_quads"] = targetQuads / n;
        state.counters["renderer_draws"] = rendererDraws / n;
        state.counters["floor_draws"] = floorDraws / n;
    }
};

/// The floor's pixels against the engine's, on the warm-up rounds: a replay
/// that draws something else than the frame fails the benchmark.
struct ReplayCheck {
    ze::Image engine{1, 1};
    /// Largest channel difference seen, and the largest mean one.
    int largest = 0;
    double mean = 0;

    /// The window as the engine left it.
    void engineDrew(ze::Renderer& renderer) { engine = renderer.readPixels(0, 0, kWidth, kHeight); }
    /// The window as the floor left it.
    void floorDrew(ze::Renderer& renderer) {
        compare(engine, renderer.readPixels(0, 0, kWidth, kHeight));
    }
    void compare(const ze::Image& a, const ze::Image& b) {
        if (a.byteSize() != b.byteSize()) {
            largest = 255;
            mean = 255;
            return;
        }
        double sum = 0;
        for (std::size_t i = 0; i < a.byteSize(); ++i) {
            int d = std::abs(int(a.data()[i]) - int(b.data()[i]));
            sum += d;
            largest = std::max(largest, d);
        }
        mean = std::max(mean, sum / static_cast<double>(a.byteSize()));
    }
    void report(benchmark::State& state) const {
        state.counters["floor_max_diff"] = largest;
        if (mean > 0.5)
            state.SkipWithError("the floor's replay differs from the frame");
    }
};

/// Everything a photo benchmark sums over its measured rounds and reports:
/// the frame tally, the counts, the floor's replay check and the peer's tally.
struct Tallies {
    zbench::FrameTally frames;
    Counts counts;
    ReplayCheck check;
    zbench::PeerTally peer;
    std::int64_t measured = 0;

    /// True when a round's peer pixels are compared: every warm-up round
    /// and every 10th measured one.
    bool checksPeer(bool isMeasured) const { return !isMeasured || measured % 10 == 0; }
    /// One measured round: the engine's, the floor's and the peer's seconds.
    void add(benchmark::State& state, double engine, double floor, double peerTime,
             RecordingSink& sink, const zbench::SdlPeer& drew) {
        state.SetIterationTime(engine);
        frames.add(engine, sink.quads(), floor, sink.floorQuads());
        frames.addPeer(peerTime);
        counts.add(sink);
        peer.add(drew, sink.drawCallsCounted());
        ++measured;
    }
    void report(benchmark::State& state, const zbench::SdlPeer& drew) const {
        frames.report(state);
        counts.report(state);
        check.report(state);
        peer.report(state, drew);
    }
};

/// The SDL peer of a benchmark, made while the game's context is current,
/// which is current again on return; null with the benchmark skipped when
/// SDL gives no renderer here.
std::unique_ptr<zbench::SdlPeer> makePeer(Game& g, benchmark::State& state) {
    std::string why;
    std::unique_ptr<zbench::SdlPeer> peer = zbench::SdlPeer::create(kWidth, kHeight, why);
    if (!peer)
        state.SkipWithError(why.c_str());
    g.context->makeCurrent();
    ze::GLStateCache::instance().invalidate();
    return peer;
}

/// The peer's drawing of the frame `sink` recorded, the render target
/// before it included (`readBack`: read back too, as the review's is);
/// with `project`, its pixels are compared. Returns its seconds.
double peerFrame(Game& g, zbench::SdlPeer& peer, RecordingSink& sink, bool readBack,
                 const ze::Image* project, zbench::PeerTally& tally) {
    peer.prepare(sink.frame().capture(), sink.targets().capture(), readBack);
    peer.activate();
    auto start = Clock::now();
    peer.frame();
    double time = seconds(start, Clock::now());
    if (project)
        tally.compare(*project, peer);
    g.context->makeCurrent();
    ze::GLStateCache::instance().invalidate();
    return time;
}

void BM_CameraFrame(benchmark::State& state) {
    Game& g = game();
    std::unique_ptr<zbench::SdlPeer> peer = makePeer(g, state);
    if (!peer)
        return;
    RecordingSink sink(*g.renderer);
    Tallies tallies;
    std::int64_t rounds = 0;
    // One round: the poll and the frame, recorded, then the floor: the same
    // picture uploaded into the texture the frame drew, the frame replayed;
    // then the peer: the same picture uploaded into its streamed texture,
    // the frame drawn.
    auto round = [&](bool measured) {
        sink.begin();
        auto start = Clock::now();
        camera()->getCameraData();
        frame(g);
        glFinish();
        double engine = seconds(start, Clock::now());
        if (!measured)
            tallies.check.engineDrew(*g.renderer);
        // The pixels are compared on every 50th round.
        bool checkPixels = rounds % 50 == 0;
        ze::Image project(1, 1);
        if (checkPixels)
            project = g.renderer->readPixels(0, 0, kWidth, kHeight);

        GLuint cameraTexture = camera()->getCameraSprite()->getTexture()->getName();
        auto floorStart = Clock::now();
        glBindTexture(GL_TEXTURE_2D, cameraTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPreviewWidth, kPreviewHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, g.preview.data());
        sink.frame().frame();
        double floor = seconds(floorStart, Clock::now());
        if (!measured)
            tallies.check.floorDrew(*g.renderer);

        peer->stream(cameraTexture, kPreviewWidth, kPreviewHeight);
        peer->prepare(sink.frame().capture());
        peer->activate();
        auto peerStart = Clock::now();
        peer->upload(g.preview.data());
        peer->frame();
        double peerTime = seconds(peerStart, Clock::now());
        if (checkPixels)
            tallies.peer.compare(project, *peer);
        g.context->makeCurrent();
        ze::GLStateCache::instance().invalidate();
        ++rounds;
        if (measured)
            tallies.add(state, engine, floor, peerTime, sink, *peer);
    };
    for (int i = 0; i < 20; ++i)
        round(false);
    for (auto _ : state)
        round(true);
    tallies.report(state, *peer);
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
    std::unique_ptr<zbench::SdlPeer> peer = makePeer(g, state);
    if (!peer)
        return;
    RecordingSink sink(*g.renderer);
    Tallies tallies;
    FloorTarget target;
    // One round: the shutter pressed and its frame, recorded; the floor: a
    // new target cleared as the engine clears it (once when made, once when
    // the photo begins), the photo's quads into it, the frame's quads; the
    // peer: a new target of its own, the photo's copies into it, the frame's.
    auto round = [&](bool measured) {
        sink.begin();
        auto start = Clock::now();
        camera()->photo();
        frame(g);
        glFinish();
        double engine = seconds(start, Clock::now());
        if (!measured)
            tallies.check.engineDrew(*g.renderer);
        bool checkPeer = tallies.checksPeer(measured);
        ze::Image project(1, 1);
        if (checkPeer)
            project = g.renderer->readPixels(0, 0, kWidth, kHeight);

        auto floorStart = Clock::now();
        target.make();
        target.clear();
        sink.targets().frame(target.framebuffer, false);
        sink.frame().frame();
        double floor = seconds(floorStart, Clock::now());
        target.remove();
        if (!measured)
            tallies.check.floorDrew(*g.renderer);
        double peerTime =
            peerFrame(g, *peer, sink, false, checkPeer ? &project : nullptr, tallies.peer);
        if (measured)
            tallies.add(state, engine, floor, peerTime, sink, *peer);
        closeReview(g);
    };
    for (int i = 0; i < 3; ++i)
        round(false);
    for (auto _ : state)
        round(true);
    tallies.report(state, *peer);
}

void BM_ReviewFrame(benchmark::State& state) {
    Game& g = game();
    std::unique_ptr<zbench::SdlPeer> peer = makePeer(g, state);
    if (!peer)
        return;
    RecordingSink sink(*g.renderer);
    Tallies tallies;
    FloorTarget target;
    DressSelectViewScene* scene = DressSelectViewScene::sharedDressSelectViewScene();
    // The photo the review frames: the stage as the shutter takes it, in a
    // window-sized target (a real picture, for the encoder's sake).
    ze::RefPtr<ze::RenderTexture> source = ze::RenderTexture::create(kWidth, kHeight);
    source->beginWithClear(0, 0, 0, 1);
    ze::Director::instance().getRunningScene()->visit(*g.renderer, ze::AffineTransform::identity());
    source->end();
    ze::RefPtr<ze::Sprite> photo = source->getSprite();
    std::vector<std::uint8_t> readBack(static_cast<std::size_t>(kWidth) * kHeight * 4);

    double fileTotal = 0, worst = 0;
    // One round: the flash run until the frame that builds the view, that
    // frame recorded; once its file is written, the floor: a new target, the
    // framed picture's quads into it, its read-back, the frame's quads; the
    // peer: the same with a target of its own.
    auto round = [&](bool measured) {
        scene->createPhotoLayer(photo.get());
        imagereview* open = scene->getPhotoView();
        double engine = 0, file = 0;
        bool checkPeer = tallies.checksPeer(measured);
        ze::Image project(1, 1);
        while (open->getState() == imagereview::State::Flash) {
            sink.begin();
            auto start = Clock::now();
            frame(g);
            glFinish();
            engine = seconds(start, Clock::now());
            if (open->getState() != imagereview::State::Flash) {
                open->waitForPicture();
                file = seconds(start, Clock::now());
                if (!measured)
                    tallies.check.engineDrew(*g.renderer);
                if (checkPeer)
                    project = g.renderer->readPixels(0, 0, kWidth, kHeight);
            }
        }
        auto floorStart = Clock::now();
        target.make();
        sink.targets().frame(target.framebuffer, false);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        sink.frame().frame();
        double floor = seconds(floorStart, Clock::now());
        target.remove();
        double peerTime =
            peerFrame(g, *peer, sink, true, checkPeer ? &project : nullptr, tallies.peer);
        if (measured) {
            tallies.add(state, engine, floor, peerTime, sink, *peer);
            fileTotal += file;
            worst = std::max(worst, engine);
        } else {
            tallies.check.floorDrew(*g.renderer);
            // The floor's framed picture against the file the review wrote.
            ze::Image framed(kWidth, kHeight, readBack);
            framed.flipVertically();
            framed.unpremultiplyAlpha();
            std::optional<ze::Image> written = ze::Image::loadFile(imagereview::sharePath());
            tallies.check.compare(framed, written ? *written : ze::Image(1, 1));
        }
        closeReview(g);
    };
    round(false);
    for (auto _ : state)
        round(true);
    tallies.report(state, *peer);
    auto n = static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["file_ms"] = fileTotal / n * 1e3;
}

BENCHMARK(BM_CameraFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShutterFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return zbench::runBenchmarks(argc, argv);
}
