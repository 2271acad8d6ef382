/*
 * Checks call-backs run as actions, above all those that change what is being updated at that
 * moment: they remove their own node, stop its actions, start new ones or replace the scene. Each
 * test then looks at what still ran in that frame and what ran in later ones. The call-backs
 * report through captured locals, so those must live as long as the frames that use them.
 */
#include "engine/actions/CallFunc.h"

#include <gtest/gtest.h>

#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace ze {
namespace {

using test::ActionTest;

/// A node that reports its destruction.
struct Mortal : Node {
    // Must be set before the node dies, because the destructor writes through it without a check.
    // The flag has to outlive the node.
    bool* dead = nullptr;
    ~Mortal() override { *dead = true; }
};

TEST_F(ActionTest, CallFuncNPassesTheNode) {
    Node* seen = nullptr;
    node->runAction(CallFuncN::create([&](Node* n) { seen = n; }));
    frames(1);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionTest, ACallBackMayRemoveItsOwnNode) {
    bool dead = false;
    auto* mortal = makeAutoreleased<Mortal>();
    mortal->dead = &dead;
    scene->addChild(mortal);
    // Without this frame the pool's reference would keep the node alive and its death could not be
    // seen below.
    frames(1); // the pool lets go: the scene holds the only reference
    int after = 0;
    mortal->runAction(
        Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] {
                              mortal->removeFromParent(); // with cleanup: stops this very sequence
                              // The node lives until the step returns.
                              EXPECT_FALSE(dead);
                              // The move ended at 0.25 s, earlier in this same frame, so its full
                              // distance is already applied.
                              EXPECT_EQ(mortal->getPosition().x, 10);
                          }),
                          CallFunc::create([&] { ++after; }), MoveBy::create(1, {10, 0})}));
    // The frame is twice as long as the first move. Time is left for the second call-back, so only
    // the removal can keep it from running.
    frames(1, 0.5);
    EXPECT_TRUE(dead);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(2);
}

TEST_F(ActionTest, ACallBackMayStopAllActionsOfItsNode) {
    node->runAction(MoveBy::create(1, {100, 0}));
    // Placed between two moves on purpose: the first has already taken its step when this runs,
    // the last has not.
    node->runAction(CallFunc::create([&] { node->stopAllActions(); }));
    node->runAction(MoveBy::create(1, {0, 100}));
    frames(1, 0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(60, 20)); // the later move never ran
}

TEST_F(ActionTest, ActionsStartedDuringAnUpdateTakeTheirFirstStepNextFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    // The long delays make both nodes known targets before the frame begins, so the moves added
    // below join targets that are already being stepped.
    node->runAction(DelayTime::create(10));
    other->runAction(DelayTime::create(10)); // a target stepped after `node`
    node->runAction(CallFunc::create([&] {
        node->runAction(MoveBy::create(1, {0, 60}));
        other->runAction(MoveBy::create(1, {60, 0}));
        Node::create()->runAction(MoveBy::create(1, {60, 0})); // a new target
    }));
    frames(1);
    // This node's turn comes after the call-back in the same frame, and still the new move waits.
    EXPECT_EQ(other->getPosition().x, 0);
    EXPECT_EQ(node->getPosition().y, 20);
    frames(1);
    // One frame of 1/60 s at 60 units a second.
    EXPECT_NEAR(other->getPosition().x, 1, 1e-4);
    EXPECT_NEAR(node->getPosition().y, 21, 1e-4);
}

TEST_F(ActionTest, ACallBackMayReplaceTheScene) {
    Scene* next = Scene::create();
    int later = 0;
    node->runAction(
        Sequence::create({CallFunc::create([&] { Director::instance().replaceScene(next); }),
                          MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++later; })}));
    // Keeps the replaced scene alive so that it can still be asked whether it runs.
    RefPtr<Scene> old = scene;
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    // A full second, twice what the rest of the sequence would need.
    frames(60);
    EXPECT_EQ(later, 0); // the old scene was cleaned up
}

TEST_F(ActionTest, AnEmptyFunctionIsRefused) {
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(CallFuncN::create(nullptr), nullptr);
    EXPECT_EQ(trace.count("empty function"), 2u);
}

} // namespace
} // namespace ze
