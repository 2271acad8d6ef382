// The painting screen at 768 x 1024 with Mesa's software rasterizer and
// LP_NUM_THREADS=2: the girl's cape open for painting. Every figure has a
// floor measured in the same run by a minimal direct-GL loop doing the same
// GL work with the screen's own brush program and textures.
//
// Benchmarks and counters:
//   BM_LineStamp   a live line stroke: one touch move of 100 points, 13
//                  stamps, each in its own pass into the canvas. ms_per_stamp
//                  and x_floor against 13 direct-GL stamps. Target 1.3.
//   BM_AreaFill    a tap in area mode: the touch start (colour, mode, brush
//                  set-up, area pick, burst, sound) and its one 1923 x 1923
//                  stamp. x_floor against one direct-GL fill stamp. Target 1.3.
//   BM_Undo        an undo that copies snapshot A in (inside GL) and replays
//                  nine strokes of 13 stamps. x_floor against the same copy
//                  and 117 stamps in one pass. Target 1.3.
//   BM_SetUp       initGLContex at a touch's start (area map, area texture,
//                  program, uniforms). setup_ms, target 8 ms; cold_ms is the
//                  full rebuild after a lost context (resumePaintDress: area
//                  map read, texture, compile, link and the first draw).
//   BM_Finish      compose and save "<key>_big.png" (compose_save_ms, target
//                  100 ms) and the whole finish with the new dress-up scene
//                  (finish_ms).
//   BM_ScreenFrame a frame of the painting screen; x_floor against its own
//                  quads replayed by the direct-GL floor. Target 1.15.
//                  x_sdl_peer against SDL2's renderer (OpenGL ES 2 backend,
//                  offscreen driver) drawing the same quads right after, one
//                  copy call a sprite, the canvas read back once as a picture
//                  (a steady frame leaves it unchanged). peer_mean_diff,
//                  peer_max_diff and peer_pixels_over2 compare the two frames'
//                  pixels on the checked frames; peer_copies are its copies.
//   x_floor is the median over iterations of engine time over floor time
//   (x_floor_mean the ratio of the sums); quads is what the floor draws per
//   iteration, frame_quads what the engine drew in the same iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "bench/paint/StampFloor.h"
#include "bench/support/BenchMain.h"
#include "bench/support/DirectGLFloor.h"
#include "bench/support/GLDrawCounter.h"
#include "bench/support/GameSetUp.h"
#include "bench/support/PeerTally.h"
#include "bench/support/SdlPeer.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/PlatformEntry.h"
#include "engine/scene/Scene.h"
#include "paint/AreaMap.h"
#include "paint/PaintDressView.h"
#include "paint/command.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kCape = 39;
constexpr int kCapeSlot = 11;
// Two points on the cape's body, window points: where line strokes start
// and where the fill lands.
constexpr ze::Vec2 kBody(300, 640);
constexpr ze::Vec2 kFill(383, 418);
// The dress picture's top-left corner in view coordinates.
constexpr ze::Vec2 kOrigin(63.5f, 111.5f);

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// The median of `values` (a shared machine's noise moves means, not this).
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Game : zbench::GameEngine {};

Game& game();

void frame() {
    game().clock.advance(kFrame);
    ze::Director::instance().mainLoop(kFrame);
    ze::AutoreleasePool::current().drain();
}

// Touches in window points.
void down(ze::Vec2 p) {
    ze::Vec2 v = ze::GLView::shared().convertToView(p);
    ze::platform::touchesBegin(1, v.x, v.y);
}
void move(ze::Vec2 p) {
    ze::Vec2 v = ze::GLView::shared().convertToView(p);
    int id = 1;
    ze::platform::touchesMove(1, &id, &v.x, &v.y);
}
void up(ze::Vec2 p) {
    ze::Vec2 v = ze::GLView::shared().convertToView(p);
    ze::platform::touchesEnd(1, v.x, v.y);
}
/// Dress pixel of window point `p`.
ze::Vec2 dressPixel(ze::Vec2 p) {
    return {p.x - kOrigin.x, kHeight - p.y - kOrigin.y};
}

/// Opens a new painting screen on the cape in `mode`.
PaintDressView* openScreen(DoodleMode mode) {
    command::sharedCommand()->clear();
    globals* g = globals::sharedGlobals();
    g->selectDressesIndex = kCapeSlot;
    g->paintMode = mode;
    ze::Director::instance().replaceScene(PaintDressView::scene());
    for (int i = 0; i < 3; ++i)
        frame();
    return PaintDressView::sharedPaintDressView();
}

Game& game() {
    static Game g = [] {
        Game made;
        zbench::setUpGame(made, kWidth, kHeight, ZB_BENCH_ASSET_DIR);
        ze::Director& director = ze::Director::instance();

        globals* state = globals::sharedGlobals();
        state->currentCharacter = 0;
        state->girlDressDisplay = true;
        state->paintPromptDone = true;
        state->setDressesData();
        for (auto& painted : state->paintedDress[0])
            painted = "empty";
        OwnedDress d = Dress::createOwned();
        d->initWithIdAndParent(kCape);
        d->setDress(createDressSprite(0, kCape));
        WornGarments(*state, 0).occupy(std::move(d), 1 << kCapeSlot);
        state->selectDressesIndex = kCapeSlot;
        director.runWithScene(ze::Scene::create());
        made.clock.advance(kFrame);
        director.mainLoop(kFrame);
        return made;
    }();
    return g;
}

AreaMap& capeAreas() {
    static AreaMap map = [] {
        AreaMap m;
        if (!m.load("gfx/PaintDress/dress/character1/c01_cape.area"))
            std::abort();
        return m;
    }();
    return map;
}

/// The area under window point `p`, as the screen picks it.
int areaAt(ze::Vec2 p) {
    return capeAreas().areaAt(dressPixel(p));
}

/// The floor with the open screen's brush program and textures.
std::unique_ptr<zbench::StampFloor> floorFor(PaintDressView* view) {
    const AreaMap& map = capeAreas();
    ze::Texture2D* tip = ze::TextureCache::shared().addImage("gfx/PaintDress/widget/brushtip.png");
    return std::make_unique<zbench::StampFloor>(view->getBrush()->getShaderProgram()->getProgram(),
                                                view->getBrush()->getTexture()->getName(),
                                                tip->getName(), map.bytes(), kWidth, kHeight);
}

unsigned quadsSoFar() {
    return game().renderer->stats().quads;
}

void BM_LineStamp(benchmark::State& state) {
    PaintDressView* view = openScreen(kLineMode);
    auto floor = floorFor(view);
    const ze::Vec2 to(kBody.x + 60, kBody.y - 80); // 100 points: 13 stamps
    double engineTotal = 0, floorTotal = 0;
    std::vector<double> ratios;
    std::size_t stamps = 0, engineQuads = 0, floorQuads = 0;
    for (auto _ : state) {
        down(kBody);
        std::size_t before = view->getStrokePoints().size();
        unsigned quads = quadsSoFar();
        auto start = Clock::now();
        move(to);
        glFinish();
        double engine = seconds(start, Clock::now());
        std::size_t made = view->getStrokePoints().size() - before;
        engineQuads += quadsSoFar() - quads;
        up(to);
        command::sharedCommand()->clear();
        ze::GLStateCache::instance().invalidate();

        std::vector<ze::Vec2> points(view->getStrokePoints().begin() +
                                         static_cast<std::ptrdiff_t>(before),
                                     view->getStrokePoints().end());
        auto floorStart = Clock::now();
        floor->useBrush(PaintDressView::kLineMask, areaAt(kBody));
        for (ze::Vec2 p : points)
            floor->liveStamp(p - kOrigin);
        zbench::StampFloor::finish();
        double floorTime = seconds(floorStart, Clock::now());
        floorQuads += points.size();

        engineTotal += engine;
        floorTotal += floorTime;
        ratios.push_back(engine / floorTime);
        stamps += made;
        state.SetIterationTime(engine);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ms_per_stamp"] = engineTotal / static_cast<double>(stamps) * 1e3;
    state.counters["floor_ms_per_stamp"] = floorTotal / static_cast<double>(stamps) * 1e3;
    state.counters["x_floor"] = median(ratios);
    state.counters["x_floor_mean"] = engineTotal / floorTotal;
    state.counters["quads"] = static_cast<double>(floorQuads) / n;
    state.counters["frame_quads"] = static_cast<double>(engineQuads) / n;
}

void BM_AreaFill(benchmark::State& state) {
    PaintDressView* view = openScreen(kAreaMode);
    auto floor = floorFor(view);
    double engineTotal = 0, floorTotal = 0;
    std::vector<double> ratios;
    std::size_t engineQuads = 0;
    for (auto _ : state) {
        unsigned quads = quadsSoFar();
        auto start = Clock::now();
        down(kFill);
        glFinish();
        double engine = seconds(start, Clock::now());
        engineQuads += quadsSoFar() - quads;
        up(kFill);
        command::sharedCommand()->clear();
        frame(); // the burst runs and is removed in frames
        glFinish();
        ze::GLStateCache::instance().invalidate();

        auto floorStart = Clock::now();
        floor->useBrush(PaintDressView::kAreaMask, areaAt(kFill));
        floor->liveStamp(dressPixel(kFill));
        zbench::StampFloor::finish();
        double floorTime = seconds(floorStart, Clock::now());
        floorTotal += floorTime;
        engineTotal += engine;
        ratios.push_back(engine / floorTime);
        state.SetIterationTime(engine);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = engineTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["x_floor"] = median(ratios);
    state.counters["x_floor_mean"] = engineTotal / floorTotal;
    state.counters["quads"] = 1;
    state.counters["frame_quads"] = static_cast<double>(engineQuads) / n;
}

void BM_Undo(benchmark::State& state) {
    PaintDressView* view = openScreen(kLineMode);
    auto floor = floorFor(view);
    // Twenty strokes of 13 stamps: snapshots after the 10th and the 20th.
    for (int i = 0; i < 20; ++i) {
        ze::Vec2 from(kBody.x + static_cast<float>(i % 5) * 10,
                      kBody.y - static_cast<float>(i / 5) * 12);
        down(from);
        move({from.x + 88, from.y}); // 12 stamps after the first
        up({from.x + 88, from.y});
    }
    command& history = *command::sharedCommand();
    // The first undo drops snapshot B; from then on every undo draws A and
    // replays the nine strokes after it, and redo puts the last one back.
    history.undo();
    history.redo();
    std::vector<ze::Vec2> replayed;
    for (std::size_t i = 1; i + 1 < history.history().size(); ++i)
        for (ze::Vec2 p : history.history()[i].points)
            replayed.push_back(p - kOrigin);
    double engineTotal = 0, floorTotal = 0;
    std::vector<double> ratios;
    std::size_t engineQuads = 0;
    for (auto _ : state) {
        unsigned quads = quadsSoFar();
        auto start = Clock::now();
        history.undo();
        glFinish();
        double engine = seconds(start, Clock::now());
        engineQuads += quadsSoFar() - quads;
        history.redo();
        glFinish();
        ze::GLStateCache::instance().invalidate();

        auto floorStart = Clock::now();
        floor->restoreSnapshot();
        floor->useBrush(PaintDressView::kLineMask, areaAt(kBody));
        for (ze::Vec2 q : replayed)
            floor->stamp(q);
        floor->endPass();
        zbench::StampFloor::finish();
        double floorTime = seconds(floorStart, Clock::now());
        floorTotal += floorTime;
        engineTotal += engine;
        ratios.push_back(engine / floorTime);
        state.SetIterationTime(engine);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["undo_ms"] = engineTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["x_floor"] = median(ratios);
    state.counters["x_floor_mean"] = engineTotal / floorTotal;
    state.counters["replayed_stamps"] = static_cast<double>(replayed.size());
    state.counters["quads"] = static_cast<double>(replayed.size());
    state.counters["frame_quads"] = static_cast<double>(engineQuads) / n;
}

void BM_SetUp(benchmark::State& state) {
    PaintDressView* view = openScreen(kLineMode);
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        view->initGLContex();
        glFinish();
        double t = seconds(start, Clock::now());
        total += t;
        state.SetIterationTime(t);
    }
    // The full rebuild after a lost context, measured a few times.
    double cold = 0;
    constexpr int kColdRuns = 5;
    for (int i = 0; i < kColdRuns; ++i) {
        auto start = Clock::now();
        view->resumePaintDress();
        glFinish();
        cold += seconds(start, Clock::now());
    }
    state.counters["setup_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    state.counters["cold_ms"] = cold / kColdRuns * 1e3;
}

void BM_Finish(benchmark::State& state) {
    double composeTotal = 0, finishTotal = 0;
    for (auto _ : state) {
        PaintDressView* view = openScreen(kAreaMode);
        down(kFill);
        up(kFill);
        glFinish();
        auto start = Clock::now();
        bool saved = view->saveFinishedPicture("c01_cape_big.png");
        double compose = seconds(start, Clock::now());
        if (!saved)
            std::abort();
        start = Clock::now();
        view->finishPaint(nullptr);
        double finish = seconds(start, Clock::now());
        for (int i = 0; i < 40; ++i)
            frame();
        composeTotal += compose;
        finishTotal += finish;
        state.SetIterationTime(compose);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["compose_save_ms"] = composeTotal / n * 1e3;
    state.counters["finish_ms"] = finishTotal / n * 1e3;
}

void BM_ScreenFrame(benchmark::State& state) {
    openScreen(kLineMode);
    down(kBody);
    move({kBody.x + 60, kBody.y - 80});
    up({kBody.x + 60, kBody.y - 80});
    for (int i = 0; i < 30; ++i)
        frame();
    ze::Renderer& renderer = *game().renderer;
    ze::Renderer::Capture capture;
    renderer.setCapture(&capture);
    frame();
    renderer.setCapture(nullptr);
    zbench::DirectGLFloor floor(std::move(capture), kWidth, kHeight);
    std::string why;
    std::unique_ptr<zbench::SdlPeer> peer = zbench::SdlPeer::create(kWidth, kHeight, why);
    if (!peer) {
        state.SkipWithError(why.c_str());
        return;
    }
    game().context->makeCurrent();
    ze::GLStateCache::instance().invalidate();
    // The frame holds still, the canvas with it: its copies and pictures
    // are prepared once.
    peer->prepare(floor.capture());
    auto peerFrame = [&] {
        peer->activate();
        auto peerStart = Clock::now();
        peer->frame();
        return seconds(peerStart, Clock::now());
    };
    auto backToProject = [&] {
        game().context->makeCurrent();
        ze::GLStateCache::instance().invalidate();
    };
    for (int i = 0; i < 20; ++i) {
        frame();
        glFinish();
        floor.frame();
        peerFrame();
        backToProject();
    }
    double peerTotal = 0;
    zbench::PeerTally peerTally;
    std::int64_t measured = 0;
    double engineTotal = 0, floorTotal = 0;
    std::vector<double> ratios;
    std::size_t engineQuads = 0;
    for (auto _ : state) {
        std::uint64_t drawsBefore = zbench::drawCallsCounted();
        auto start = Clock::now();
        game().clock.advance(kFrame);
        ze::Director::instance().mainLoop(kFrame);
        glFinish();
        double engine = seconds(start, Clock::now());
        std::uint64_t drawCalls = zbench::drawCallsCounted() - drawsBefore;
        engineQuads += renderer.stats().quads;
        // The pixels are compared on every 50th frame.
        bool checkPixels = measured % 50 == 0;
        ze::Image project(1, 1);
        if (checkPixels)
            project = renderer.readPixels(0, 0, kWidth, kHeight);
        auto floorStart = Clock::now();
        floor.frame();
        double floorTime = seconds(floorStart, Clock::now());
        double peerTime = peerFrame();
        if (checkPixels)
            peerTally.compare(project, *peer);
        peerTally.add(*peer, drawCalls);
        backToProject();
        floorTotal += floorTime;
        engineTotal += engine;
        ratios.push_back(engine / floorTime);
        peerTotal += peerTime;
        ++measured;
        state.SetIterationTime(engine);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = engineTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["x_floor"] = median(ratios);
    state.counters["x_floor_mean"] = engineTotal / floorTotal;
    state.counters["quads"] = static_cast<double>(floor.quads());
    state.counters["frame_quads"] = static_cast<double>(engineQuads) / n;
    // As the dress-up frame reports it: the ratio of the sums.
    state.counters["x_sdl_peer"] = engineTotal / peerTotal;
    state.counters["peer_ms"] = peerTotal / n * 1e3;
    peerTally.report(state, *peer);
}

BENCHMARK(BM_LineStamp)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaFill)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUp)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finish)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Every program is compiled for real, as on a first run.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    return zbench::runBenchmarks(argc, argv, [] { game(); });
}
