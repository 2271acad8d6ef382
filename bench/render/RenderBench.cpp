// Frames of many sprites at 768 x 1024: the engine's frame time, draw calls and
// CPU time outside GL, against a floor that replays each measured frame's
// quads, recorded as it was drawn, with nothing but direct GL calls.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Node.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/DirectGLFloor.h"
#include "bench/support/FrameTally.h"

namespace ze {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSpriteSide = 32;
constexpr int kTextureCount = 20;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// ---- the shared context ---------------------------------------------------------------

struct World {
    std::unique_ptr<EglHeadlessContext> context;
    std::unique_ptr<Renderer> renderer;
    RefPtr<Texture2D> atlas;
    std::vector<RefPtr<Texture2D>> textures;
};

/// A soft disc of `color` on transparent, like a part picture of the game.
Image disc(int side, Color4B color) {
    Image image(side, side);
    float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            auto a = static_cast<std::uint8_t>(d < r - 1 ? 255 : d < r ? 128 : 0);
            image.setPixel(x, y, {color.r, color.g, color.b, a});
        }
    return image;
}

World& world() {
    static World w = [] {
        World made;
        made.context = EglHeadlessContext::create(kWidth, kHeight);
        if (!made.context)
            std::abort();
        made.renderer = std::make_unique<Renderer>();
        GLView::shared().setFrameSize(kWidth, kHeight);
        GLView::shared().setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        // One 256 x 256 atlas of 64 frames, and 20 separate pictures.
        Image atlas(256, 256);
        for (int frame = 0; frame < 64; ++frame) {
            Image part = disc(kSpriteSide, {static_cast<std::uint8_t>(frame * 4), 128,
                                            static_cast<std::uint8_t>(255 - frame * 4), 255});
            int ox = (frame % 8) * kSpriteSide, oy = (frame / 8) * kSpriteSide;
            for (int y = 0; y < kSpriteSide; ++y)
                for (int x = 0; x < kSpriteSide; ++x)
                    atlas.setPixel(ox + x, oy + y, part.pixel(x, y));
        }
        made.atlas = Texture2D::createWithImage(atlas);
        for (int i = 0; i < kTextureCount; ++i)
            made.textures.emplace_back(Texture2D::createWithImage(
                disc(kSpriteSide, {static_cast<std::uint8_t>(i * 12), 200, 40, 255})));
        AutoreleasePool::current().drain();
        return made;
    }();
    return w;
}

/// `count` sprites spread over the frame, turned a little each; from the
/// atlas (frames in turn) or from the 20 textures in turn.
RefPtr<Node> makeScene(int count, bool fromAtlas) {
    World& w = world();
    RefPtr<Node> root = Node::create();
    std::uint32_t seed = 12345;
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < count; ++i) {
        Sprite* sprite =
            fromAtlas ? Sprite::createWithTexture(
                            w.atlas.get(), Rect(static_cast<float>((i % 8) * kSpriteSide),
                                                static_cast<float>((i / 8 % 8) * kSpriteSide),
                                                kSpriteSide, kSpriteSide))
                      : Sprite::createWithTexture(w.textures[i % kTextureCount].get());
        sprite->setPosition(static_cast<float>(next() % kWidth),
                            static_cast<float>(next() % kHeight));
        sprite->setRotation(static_cast<float>(next() % 360));
        root->addChild(sprite);
    }
    AutoreleasePool::current().drain();
    return root;
}

// ---- the benchmark ---------------------------------------------------------------------

void BM_Frame(benchmark::State& state, bool fromAtlas) {
    World& w = world();
    Renderer& renderer = *w.renderer;
    const int count = static_cast<int>(state.range(0));
    RefPtr<Node> scene = makeScene(count, fromAtlas);
    const GLView& view = GLView::shared();

    // Each measured frame is recorded and replayed by the floor right after.
    zbench::DirectGLFloor floor(kWidth, kHeight);
    zbench::FrameTally tally;
    // Warm up: the recording and the renderer's buffers reach their size.
    for (int i = 0; i < 3; ++i) {
        floor.record(renderer);
        renderer.beginFrame(view);
        scene->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        floor.stop(renderer);
        floor.frame();
    }

    renderer.setMeasureGLTime(true);
    double cpuTotal = 0;
    std::size_t allocationsInFrames = 0;
    unsigned drawCalls = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The engine's frame; the visit (scene walk, vertices, batching) is
        // the engine's CPU time outside GL calls.
        floor.record(renderer);
        std::size_t before = zbench::allocationCount();
        auto start = Clock::now();
        renderer.beginFrame(view);
        auto visitStart = Clock::now();
        double glBeforeVisit = renderer.stats().glSeconds;
        scene->visit(renderer, AffineTransform::identity());
        auto visitEnd = Clock::now();
        double glInVisit = renderer.stats().glSeconds - glBeforeVisit;
        renderer.endFrame();
        glFinish();
        auto end = Clock::now();
        allocationsInFrames += zbench::allocationCount() - before;
        floor.stop(renderer);
        drawCalls = renderer.stats().drawCalls;
        double engine = seconds(start, end);
        cpuTotal += seconds(visitStart, visitEnd) - glInVisit;
        state.SetIterationTime(engine);

        // The floor, right after, on the same machine state.
        auto floorStart = Clock::now();
        floor.frame();
        tally.add(engine, renderer.stats().quads, seconds(floorStart, Clock::now()), floor.quads());
        ++frames;
    }
    renderer.setMeasureGLTime(false);
    double n = static_cast<double>(frames);
    state.counters["draw_calls"] = drawCalls;
    state.counters["engine_cpu_ms"] = cpuTotal / n * 1e3;
    state.counters["cpu_ms_per_1000"] = cpuTotal / n * 1e3 * 1000.0 / count;
    tally.report(state);
    state.counters["allocs_per_frame"] = static_cast<double>(allocationsInFrames) / n;
}

void BM_OneAtlas(benchmark::State& state) {
    BM_Frame(state, true);
}
void BM_TwentyTextures(benchmark::State& state) {
    BM_Frame(state, false);
}

BENCHMARK(BM_OneAtlas)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyTextures)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ze

int main(int argc, char** argv) {
    return zbench::runBenchmarks(argc, argv);
}
