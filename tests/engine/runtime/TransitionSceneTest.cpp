/*
 * Steps the director by fixed frame times and checks which scenes run during a transition, at its
 * end and when it is cut short. The transition is itself the running scene and keeps the old and
 * new scene running under it, with touch dispatch off until it is over.
 */
#include "engine/runtime/TransitionScene.h"

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class TransitionSceneTest : public test::EngineTest {
protected:
    Director& director = Director::instance();
};

TEST_F(TransitionSceneTest, BothScenesRunUntilTheEndThenTheNewOneAlone) {
    // The references keep both scenes alive for the checks made after the director has dropped
    // them.
    RefPtr<Scene> a = runScene();
    RefPtr<Scene> b = Scene::create();
    int aTicks = 0, bTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    b->schedule([&](float) { ++bTicks; }, "tick");
    auto* t = TransitionScene::create(0.5f, b);
    ASSERT_NE(t, nullptr);
    // The outgoing scene is taken from the director, so one must be running before create is
    // called.
    EXPECT_EQ(t->getOutScene(), a.get());
    director.replaceScene(t);
    frames(1, 0.25);
    EXPECT_EQ(director.getRunningScene(), t);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(director.getTouchDispatcher().isDispatchEvents());
    EXPECT_FLOAT_EQ(t->getProgress(), 0.5f);

    frames(1, 0.25); // the end: the switch happens before this frame is drawn
    EXPECT_EQ(director.getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->isScheduled("tick")); // cleaned up
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(director.getTouchDispatcher().isDispatchEvents());
    frames(1, 0.25);
    // Both scenes still tick in the frame that ends the transition: a in two frames, b in those
    // and the one after.
    EXPECT_EQ(aTicks, 2);
    EXPECT_EQ(bTicks, 3);
}

TEST_F(TransitionSceneTest, AReplacedTransitionTakesBothScenesDown) {
    RefPtr<Scene> a = runScene();
    RefPtr<Scene> b = Scene::create();
    RefPtr<Scene> c = Scene::create();
    director.replaceScene(TransitionScene::create(1, b));
    frames(1, 0.25);
    director.replaceScene(c);
    // Two seconds, well past the transition's one: an end that still fired would show b instead of
    // c.
    frames(8, 0.25);
    EXPECT_EQ(director.getRunningScene(), c.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(director.getTouchDispatcher().isDispatchEvents());
}

TEST_F(TransitionSceneTest, ZeroDurationCutsOnTheFirstFrame) {
    runScene();
    RefPtr<Scene> b = Scene::create();
    director.replaceScene(TransitionScene::create(0, b));
    frames(1);
    EXPECT_EQ(director.getRunningScene(), b.get());
}

TEST_F(TransitionSceneTest, NeedsADifferentIncomingScene) {
    Scene* a = runScene();
    // No incoming scene, then the scene already running: each gives null and one trace line.
    EXPECT_EQ(TransitionScene::create(1, nullptr), nullptr);
    EXPECT_EQ(TransitionScene::create(1, a), nullptr);
    EXPECT_EQ(trace.count("TransitionScene"), 2u);
}

} // namespace
} // namespace ze
