/*
 * Pins down the order of work inside one director frame: queued tasks, scene switch, update, a
 * second chance to switch, drawing, then draining the autorelease pool. LoggedScene and
 * CountingSink write into one log owned by the fixture, so scene lifecycle, drawing and frame
 * boundaries can be compared as a single sequence. The other tests cover pausing, ending, refused
 * calls and resetting, all on the shared director instance.
 */
#include "engine/runtime/Director.h"

#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/FrameSink.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class DirectorTest : public test::EngineTest {
protected:
    Director& director = Director::instance();
    std::vector<std::string> log; // outlives the scenes, which TearDown ends
};

/// A scene that records its life into a shared log.
struct LoggedScene : Scene {
    // Has to be set before the scene enters, since the callbacks use it without a check;
    // loggedScene() does this. The destroyed flag is optional and is tested before use.
    std::vector<std::string>* log = nullptr;
    bool* destroyed = nullptr;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(getName() + " enter");
    }
    void onExit() override {
        log->push_back(getName() + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        log->push_back(getName() + " cleanup");
        Scene::cleanup();
    }
    void draw(Renderer&, const AffineTransform&) override { log->push_back(getName() + " draw"); }
    ~LoggedScene() override {
        if (destroyed)
            *destroyed = true;
    }
};

// The scene comes back autoreleased, so a caller must hand it to the director or retain it before
// the pool drains at the end of the next frame.
LoggedScene* loggedScene(const char* name, std::vector<std::string>& log) {
    auto* s = makeAutoreleased<LoggedScene>();
    s->setName(name);
    s->log = &log;
    return s;
}

/// Counts frames; nodes never touch the renderer it hands out, so any
/// address serves.
struct CountingSink : FrameSink {
    std::vector<std::string>* log = nullptr;
    void beginFrame(const GLView& view) override {
        log->push_back("begin " + std::to_string(static_cast<int>(view.getFrameSize().width)));
    }
    Renderer& renderer() override { return *reinterpret_cast<Renderer*>(this); }
    void endFrame() override { log->push_back("end"); }
};

TEST_F(DirectorTest, WindowSizeIsTheDesignSize) {
    GLView::shared().setFrameSize(2048, 1536);
    EXPECT_EQ(director.getWinSize(), Size(768, 1024));
    EXPECT_EQ(director.getVisibleSize(), Size(768, 1024));
    // The scale is min(2048/768, 1536/1024) = 1.5, so the design area is 1152 pixels wide with a
    // bar of (2048 - 1152) / 2 = 448 on each side. View point (448, 0) is therefore the area's top
    // left, which is (0, 1024) with y pointing up.
    Vec2 gl = director.convertToGL({448, 0});
    EXPECT_NEAR(gl.x, 0, 1e-3);
    EXPECT_NEAR(gl.y, 1024, 1e-3);
    EXPECT_EQ(director.convertToUI(gl), Vec2(448, 0));
}

TEST_F(DirectorTest, AFrameRunsQueueSceneSwitchUpdateDrawThenDrainsThePool) {
    CountingSink sink;
    sink.log = &log;
    director.setFrameSink(&sink);
    director.runWithScene(loggedScene("A", log));
    LoggedScene* b = loggedScene("B", log);
    // The raw pointer to B stays valid because only the pool holds the scene until this task runs,
    // and the pool is not drained before the end of that same frame.
    RenderThreadQueue::shared().post([&] {
        log.push_back("task");
        director.replaceScene(b);
    });
    director.getScheduler().scheduleUpdate(&log, 0, false, [&](float) { log.push_back("update"); });
    // Drops the "A enter" that runWithScene() logged at once, without waiting for a frame.
    log.clear();
    director.mainLoop(1.0 / 60);
    // The task runs before the switch, so B replaces A within the same frame and A is never drawn.
    EXPECT_EQ(log, (std::vector<std::string>{"task", "A exit", "A cleanup", "B enter", "update",
                                             "begin 768", "B draw", "end"}));
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
    EXPECT_EQ(director.getTotalFrames(), 1u);
    director.getScheduler().unscheduleUpdate(&log);
}

TEST_F(DirectorTest, ASceneReplacedDuringTheUpdateSwitchesBeforeTheDraw) {
    CountingSink sink;
    sink.log = &log;
    director.setFrameSink(&sink);
    bool aDestroyed = false;
    LoggedScene* a = loggedScene("A", log);
    a->destroyed = &aDestroyed;
    director.runWithScene(a);
    LoggedScene* b = loggedScene("B", log);
    // The action runs in the update step, where replaceScene() only notes the request. A stays the
    // running scene until the update is over, which keeps it alive while its own action is
    // executing.
    a->runAction(CallFunc::create([&] {
        director.replaceScene(b);
        EXPECT_EQ(director.getRunningScene(), a); // not in the middle of the call
    }));
    log.clear();
    director.mainLoop(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"A exit", "A cleanup", "B enter", "begin 768",
                                             "B draw", "end"}));
    // The switch and the pool drain at the end of the frame have together released the last
    // references to A.
    EXPECT_TRUE(aDestroyed);
    EXPECT_EQ(director.getRunningScene(), b);
}

TEST_F(DirectorTest, PauseStopsTheClockButNotTheDrawing) {
    CountingSink sink;
    sink.log = &log;
    director.setFrameSink(&sink);
    int updates = 0;
    director.getScheduler().scheduleUpdate(&updates, 0, false, [&](float) { ++updates; });
    director.pause();
    EXPECT_TRUE(director.isPaused());
    frames(3);
    EXPECT_EQ(updates, 0);
    // Three frames log a "begin" and an "end" each, and there is no scene to add a "draw".
    EXPECT_EQ(log.size(), 6u);
    director.resume();
    frames(1);
    EXPECT_EQ(updates, 1);
    // The callback refers to a local variable, so it must be gone from the shared scheduler before
    // the test returns.
    director.getScheduler().unscheduleUpdate(&updates);
}

TEST_F(DirectorTest, EndFinishesTheFrameThenStopsEverything) {
    director.runWithScene(loggedScene("A", log));
    director.getRunningScene()->runAction(CallFunc::create([&] {
        director.end();
        log.push_back("ended in frame");
    }));
    frames(1);
    // The exit and cleanup lines come after "ended in frame", so end() does not tear the scene
    // down under the action that called it.
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "ended in frame", "A exit", "A cleanup"}));
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    frames(5);
    // The five later frames are not counted, so the total stays at the one frame that was
    // finished.
    EXPECT_EQ(director.getTotalFrames(), 1u);
    director.replaceScene(Scene::create());
    EXPECT_EQ(trace.count("after end"), 1u);
}

TEST_F(DirectorTest, BadCallsAreTracedAndIgnored) {
    director.runWithScene(nullptr);
    director.replaceScene(nullptr);
    director.setAnimationInterval(0);
    director.mainLoop(-1);
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60);
    // One line for each of the four calls above: two null scenes, a zero interval and a negative
    // time step.
    EXPECT_EQ(trace.lines().size(), 4u);

    Scene* first = runScene();
    Scene* second = Scene::create();
    director.runWithScene(second); // a second run becomes a replace
    // As with any replace, the switch waits for the next frame.
    EXPECT_EQ(director.getRunningScene(), first);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), second);
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    director.runWithScene(loggedScene("A", log));
    director.pause();
    director.setAnimationInterval(0.5);
    RenderThreadQueue::shared().post([&] { log.push_back("task"); });
    director.reset();
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(RenderThreadQueue::shared().size(), 0u);
    // The log has no "task": reset() discards queued work without running it, but still takes the
    // running scene through exit and cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "A cleanup"}));
}

} // namespace
} // namespace ze
