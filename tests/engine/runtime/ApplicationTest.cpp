/*
 * Drives the application object and the platform entry points as a host would, and checks what
 * arrives at the application, the director and a layer. TestApp and InputLayer turn the callbacks
 * they get into strings, so a test can compare one ordered list that shows both the kind of call
 * and its order.
 */
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/runtime/PlatformEntry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class ApplicationTest : public test::EngineTest {};

struct TestApp : Application {
    bool launches = true;
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        setAnimationInterval(1.0 / 30);
        return launches;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

TEST_F(ApplicationTest, RunLaunchesAndThePlatformReachesTheApplication) {
    TestApp app;
    // Constructing the object is enough to register it as the shared application; no separate call
    // does so.
    EXPECT_EQ(Application::shared(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(Director::instance().getAnimationInterval(), 1.0 / 30);
    platform::pause();
    platform::resume();
    // Compared before the second run, which would append another "launch" to the same list.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    app.launches = false;
    // A false result from the launch callback becomes exit status 1, where a true one gave 0.
    EXPECT_EQ(app.run(), 1);
}

TEST_F(ApplicationTest, WithoutAnApplicationPauseIsTraced) {
    EXPECT_EQ(Application::shared(), nullptr);
    platform::pause();
    EXPECT_EQ(trace.count("without an application"), 1u);
}

struct InputLayer : Layer {
    std::vector<std::string> seen;
    void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t, Event*) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t, Event*) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t, Event*) override { note("cancelled", t); }
    void onBackKey() override { seen.push_back("back"); }
    void note(const char* what, const std::vector<Touch*>& t) {
        seen.push_back(std::string(what) + " " + std::to_string(t.size()));
    }
};

TEST_F(ApplicationTest, EntryPointsDriveFramesTouchesAndTheBackKey) {
    Scene* scene = runScene();
    auto* layer = makeAutoreleased<InputLayer>();
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    scene->addChild(layer);

    platform::renderFrame(1.0 / 60);
    EXPECT_EQ(Director::instance().getTotalFrames(), 1u);
    platform::touchesBegin(1, 10, 10);
    platform::touchesBegin(2, 20, 20);
    int ids[] = {1, 2};
    float xs[] = {11, 21}, ys[] = {11, 21};
    // The three arrays run in parallel, one entry per touch. One call carrying two touches arrives
    // as a single "moved 2", while the two separate begins above arrive as "began 1" twice.
    platform::touchesMove(2, ids, xs, ys);
    platform::touchesEnd(1, 12, 12);
    // Pointers to the second elements with a count of 1 cancel only touch 2, the one still down
    // after touch 1 ended.
    platform::touchesCancel(1, &ids[1], &xs[1], &ys[1]);
    // A count of zero leaves a trace line and adds nothing to the layer's list.
    platform::touchesMove(0, nullptr, nullptr, nullptr);
    platform::backKey();
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 1", "began 1", "moved 2", "ended 1",
                                                     "cancelled 1", "back"}));
    EXPECT_EQ(trace.count("without touches"), 1u);
}

} // namespace
} // namespace ze
