// Frames of the dress-up scene while a garment is dragged: the girl wears ten
// garments, the strip holds all forty cells, and every frame the finger moves
// (through the touch dispatcher, the strip, the scene and the character's
// gaze). 768 x 1024, Mesa's software rasterizer with LP_NUM_THREADS=2.
//
// High-density screens: --zb_frame=1536x2048 draws the same 768 x 1024
// design on a frame of twice the pixels each way with the 1x pictures
// (stretched); adding --zb_density=2 draws it with the package's 2x
// variant (texel for pixel). The case is named for its frame and pictures.
//
// Counters:
//   x_floor         the frame's wall time (scheduler, actions, drawing and a
//                   glFinish) over the floor: each measured frame's quads,
//                   recorded as it is drawn, replayed right after it by a
//                   minimal direct-GL loop. Target: at most 1.15.
//   quads, frame_quads  mean quads the floor replayed and the frames drew.
//   x_sdl_peer      the frame's wall time over SDL2's renderer (OpenGL ES 2
//                   backend, offscreen driver) drawing the same frame right
//                   after, one copy call a sprite, as a careful SDL game
//                   draws (see SdlPeer.h); nearest, unblended, peer_nearest,
//                   peer_unblended and peer_draw_calls say how each side drew.
//                   Target: at most 0.8. peer_mean_diff, peer_max_diff and
//                   peer_pixels_over2 compare the two frames' pixels on the
//                   checked frames; peer_copies are its copy calls.
//   cpu_ms          engine and game time per frame on the main thread outside
//                   GL calls (the touch move, the update, the scene walk and
//                   batching). Target: at most 1 ms.
//   draw_calls      GL draw calls per frame, counted where GL receives them
//                   as the peer's are. Target: at most 40.
//   steady_allocs   the most allocations in a steady frame: one in which no
//                   idle cycle starts and no voice is played. Target: 0.
//   cycle_frames    the other frames (an idle cycle builds its animations
//                   afresh, by design, and a voice passes its path to the
//                   speaker); cycle_allocs is the most any of them made.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DirectGLFloor.h"
#include "bench/support/FrameTally.h"
#include "bench/support/GLDrawCounter.h"
#include "bench/support/GameSetUp.h"
#include "bench/support/PeerTally.h"
#include "bench/support/SdlPeer.h"
#include "characters/character.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/PlatformEntry.h"

namespace {

/// The frame and the pictures' density, from the command line (see main).
struct Setting {
    int width = 768;
    int height = 1024;
    float density = 1;
};
Setting setting;
constexpr double kFrame = 1.0 / 60.0;
/// Ten garments on ten different slots: hat, earrings, glasses, tee, skirt,
/// jacket, sneakers, socks, bag, scarf.
constexpr int kWorn[] = {0, 5, 7, 9, 14, 23, 26, 31, 33, 35};

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// ---- the game, running -----------------------------------------------------------------

struct Game : zbench::GameEngine {};

/// A view point of the frame for a design point.
ze::Vec2 view(float x, float y) {
    return ze::GLView::shared().convertToView({x, y});
}

void frame(Game& game) {
    game.clock.advance(kFrame);
    ze::Director::instance().mainLoop(kFrame);
}

Game& game() {
    static Game g = [] {
        Game made;
        // The design stays 768 x 1024: the frame's pixels per point come
        // from the view's show-all factor; the pictures' from the variant.
        zbench::setUpGame(made, setting.width, setting.height, ZB_BENCH_ASSET_DIR,
                          static_cast<float>(setting.width) / 768.0f, setting.density);
        ze::Director& director = ze::Director::instance();

        // The girl, dressed, her strip already slid in once.
        globals* state = globals::sharedGlobals();
        state->currentCharacter = 0;
        state->girlDressDisplay = true;
        state->paintPromptDone = true;
        state->setDressesData();
        for (int id : kWorn) {
            OwnedDress d = Dress::createOwned();
            d->initWithIdAndParent(id);
            d->setDress(createDressSprite(0, id));
            int mask = state->dressDictionary(id)->intValue("mask");
            WornGarments(*state, 0).occupy(std::move(d), mask);
            state->iconDisplay[0][id] = false;
        }
        director.runWithScene(DressSelectViewScene::create());
        for (int i = 0; i < 60; ++i)
            frame(made);

        // Pull the cape (the top cell) sideways out of the strip and hold it.
        ze::Vec2 at = view(693, 949);
        ze::platform::touchesBegin(1, at.x, at.y);
        frame(made);
        int id = 1;
        ze::Vec2 out = view(600, 949);
        ze::platform::touchesMove(1, &id, &out.x, &out.y);
        for (int i = 0; i < 10; ++i)
            frame(made);
        if (DressSelectViewScene::sharedDressSelectViewScene()->getStatus() != 3)
            std::abort(); // the drag did not start
        return made;
    }();
    return g;
}

// ---- the benchmark ----------------------------------------------------------------------

/// The finger's point in frame `i`: a slow circle over the stage.
ze::Vec2 fingerAt(std::int64_t i) {
    double a = static_cast<double>(i) * 0.05;
    return view(static_cast<float>(350 + 150 * std::cos(a)),
                static_cast<float>(500 + 150 * std::sin(a)));
}

void BM_DragFrame(benchmark::State& state) {
    Game& g = game();
    ze::Renderer& renderer = *g.renderer;
    character* girl = DressSelectViewScene::sharedDressSelectViewScene()->getCharacter();

    const int kWidth = setting.width, kHeight = setting.height;
    zbench::DirectGLFloor floor(kWidth, kHeight);
    std::string why;
    std::unique_ptr<zbench::SdlPeer> peer = zbench::SdlPeer::create(kWidth, kHeight, why);
    if (!peer) {
        state.SkipWithError(why.c_str());
        return;
    }
    g.context->makeCurrent();
    ze::GLStateCache::instance().invalidate();

    int id = 1;
    std::int64_t frames = 0;
    // One frame of each: the engine's (recorded), the floor's replay of it,
    // the peer's drawing of it. Returns the three times.
    struct Times {
        double engine, cpu, floor, peer;
        std::size_t allocations;
        std::uint64_t drawCalls;
    };
    bool checkPixels = false;
    zbench::PeerTally peerTally;
    auto round = [&]() {
        Times t{};
        floor.record(renderer);
        std::size_t before = zbench::allocationCount();
        std::uint64_t drawsBefore = zbench::drawCallsCounted();
        auto start = Clock::now();
        ze::Vec2 p = fingerAt(frames);
        ze::platform::touchesMove(1, &id, &p.x, &p.y);
        g.clock.advance(kFrame);
        ze::Director::instance().mainLoop(kFrame);
        auto drawn = Clock::now();
        double gl = renderer.stats().glSeconds;
        glFinish();
        auto end = Clock::now();
        t.drawCalls = zbench::drawCallsCounted() - drawsBefore;
        t.allocations = zbench::allocationCount() - before;
        floor.stop(renderer);
        t.engine = seconds(start, end);
        t.cpu = seconds(start, drawn) - gl;
        ze::Image project(1, 1);
        if (checkPixels)
            project = renderer.readPixels(0, 0, kWidth, kHeight);

        auto floorStart = Clock::now();
        floor.frame();
        t.floor = seconds(floorStart, Clock::now());

        peer->prepare(floor.capture());
        peer->activate();
        auto peerStart = Clock::now();
        peer->frame();
        t.peer = seconds(peerStart, Clock::now());
        if (checkPixels)
            peerTally.compare(project, *peer);
        g.context->makeCurrent();
        ze::GLStateCache::instance().invalidate();
        ++frames;
        return t;
    };
    // Warm up: the rasterizer compiles its shader variants on first use.
    for (int i = 0; i < 30; ++i)
        round();

    renderer.setMeasureGLTime(true);
    zbench::FrameTally tally;
    double cpuTotal = 0;
    std::size_t steadyAllocs = 0, steadyFrames = 0, cycleFrames = 0, cycleAllocs = 0;
    auto& speaker = static_cast<ze::RecordingAudioBackend&>(ze::AudioEngine::shared().getBackend());
    std::int64_t measured = 0;
    for (auto _ : state) {
        int cycle = girl->lastStandbyIndex;
        std::size_t sounds = speaker.events().size();
        // The pixels are compared on every 50th frame.
        checkPixels = measured % 50 == 0;
        Times t = round();
        if (girl->lastStandbyIndex != cycle || speaker.events().size() != sounds) {
            ++cycleFrames;
            cycleAllocs = std::max(cycleAllocs, t.allocations);
        } else {
            steadyAllocs = std::max(steadyAllocs, t.allocations);
            ++steadyFrames;
        }
        cpuTotal += t.cpu;
        state.SetIterationTime(t.engine);
        tally.add(t.engine, renderer.stats().quads, t.floor, floor.quads());
        tally.addPeer(t.peer);
        peerTally.add(*peer, t.drawCalls);
        ++measured;
    }
    renderer.setMeasureGLTime(false);
    double n = static_cast<double>(measured);
    tally.report(state);
    state.counters["cpu_ms"] = cpuTotal / n * 1e3;
    state.counters["steady_allocs"] = static_cast<double>(steadyAllocs);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["cycle_frames"] = static_cast<double>(cycleFrames);
    state.counters["cycle_allocs"] = static_cast<double>(cycleAllocs);
    peerTally.report(state, *peer);
}

/// Reads and removes --zb_frame=WxH and --zb_density=N; false on a bad value.
bool readSetting(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--zb_frame=", 0) == 0) {
            if (std::sscanf(arg.c_str() + 11, "%dx%d", &setting.width, &setting.height) != 2 ||
                setting.width <= 0 || setting.height * 768 != setting.width * 1024)
                return false;
        } else if (arg.rfind("--zb_density=", 0) == 0) {
            setting.density = std::strtof(arg.c_str() + 13, nullptr);
            if (!(setting.density >= 1))
                return false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Mesa's software rasterizer reads this when the context is made; the
    // targets are judged with two rasterizer threads.
    setenv("LP_NUM_THREADS", "2", 0);
    if (!readSetting(argc, argv)) {
        std::fprintf(stderr, "bench_dressup: --zb_frame wants 768x1024 scaled (e.g. "
                             "1536x2048), --zb_density a number of at least 1\n");
        return 1;
    }
    std::string name = "BM_DragFrame";
    if (setting.width != 768 || setting.density != 1)
        name += "/" + std::to_string(setting.width) + "x" + std::to_string(setting.height) + "/" +
                (setting.density == 1 ? "1x" : "2x") + "_pictures";
    benchmark::RegisterBenchmark(name.c_str(), BM_DragFrame)
        ->Iterations(600)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
