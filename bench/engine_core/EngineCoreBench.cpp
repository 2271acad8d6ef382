// One frame of the engine core (queue, scheduler, actions, pool) over 2,000
// nodes, and the allocations it makes. A steady frame must make none.

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/AllocationCounter.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameSink.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"

namespace {

using namespace ze;

constexpr int kNodes = 2000;
constexpr double kFrame = 1.0 / 60.0;

/// A frame sink that draws nothing: the visit walks the graph and computes
/// every transform, nodes draw nothing.
struct NullSink : FrameSink {
    void beginFrame(const GLView&) override {}
    Renderer& renderer() override { return *reinterpret_cast<Renderer*>(this); }
    void endFrame() override {}
};

/// A running scene of kNodes nodes, each given its action by `make`; returns
/// the allocations this made (a sign that the counter counts).
std::size_t setUpScene(const std::function<Action*()>& make) {
    std::size_t before = zbench::allocationCount();
    Director& director = Director::instance();
    director.reset();
    GLView& view = GLView::shared();
    view.setFrameSize(768, 1024);
    view.setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    director.setOpenGLView(&view);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 40) * 19, static_cast<float>(i / 40) * 20);
        n->setContentSize({16, 16});
        n->setAnchorPoint({0.5f, 0.5f});
        scene->addChild(n);
        n->runAction(make());
    }
    // Warm up: every vector reaches its steady capacity.
    for (int i = 0; i < 120; ++i)
        director.mainLoop(kFrame);
    return zbench::allocationCount() - before;
}

void runFrames(benchmark::State& state, std::size_t setupAllocations) {
    Director& director = Director::instance();
    std::size_t before = zbench::allocationCount();
    for (auto _ : state)
        director.mainLoop(kFrame);
    std::size_t made = zbench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["nodes"] = kNodes;
    state.counters["allocs_setup"] = static_cast<double>(setupAllocations);
    director.reset();
}

Action* oneAction() {
    return RepeatForever::create(MoveBy::create(1, {10, 5}));
}

Action* threeInSequence() {
    // Short children, so that hand-overs between them happen every few frames.
    return RepeatForever::create(Sequence::create(
        {MoveBy::create(0.25f, {10, 0}), FadeTo::create(0.25f, 128), RotateBy::create(0.25f, 90)}));
}

void BM_FrameOneActionEach(benchmark::State& state) {
    runFrames(state, setUpScene(oneAction));
}
BENCHMARK(BM_FrameOneActionEach)->Unit(benchmark::kMillisecond);

void BM_FrameSequenceOfThreeEach(benchmark::State& state) {
    runFrames(state, setUpScene(threeInSequence));
}
BENCHMARK(BM_FrameSequenceOfThreeEach)->Unit(benchmark::kMillisecond);

/// The same with the scene visited each frame (transforms of every node).
void BM_FrameSequenceOfThreeEachWithVisit(benchmark::State& state) {
    NullSink sink;
    std::size_t setup = setUpScene(threeInSequence);
    Director::instance().setFrameSink(&sink);
    runFrames(state, setup);
}
BENCHMARK(BM_FrameSequenceOfThreeEachWithVisit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
