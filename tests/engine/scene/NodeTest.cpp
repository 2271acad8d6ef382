/*
 * Checks what a node does with its place, its children and its time. The first part compares
 * converted points with values worked out by hand, through anchors, rotation, scale and parents.
 * The hierarchy part reads child order, ownership and trace lines. The life cycle part adds
 * subtrees to a running scene and takes them out, stepping frames to see when actions and
 * schedules run, pause or are gone; opacity comes last.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class NodeTest : public test::EngineTest {};

// Compares each axis with a tolerance, since rotation goes through sines and cosines and seldom
// gives exact floats.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// With the default anchor of (0, 0) the position is the content's lower left corner.
Node* makeNode(Vec2 pos, Size size, Vec2 anchor = {}) {
    Node* n = Node::create();
    n->setPosition(pos);
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    return n;
}

// ---- transforms and conversions --------------------------------------------

TEST_F(NodeTest, AnchorPlacesTheContentAroundThePosition) {
    Node* n = makeNode({100, 200}, {40, 20}, {0.5f, 0.5f});
    // The anchor lies 0.5 * 40 = 20 and 0.5 * 20 = 10 points into the content, so the corner is at
    // (100 - 20, 200 - 10).
    expectNear(n->convertToWorldSpace({0, 0}), {80, 190});
    expectNear(n->convertToWorldSpace({40, 20}), {120, 210});
    EXPECT_EQ(n->boundingBox(), Rect(80, 190, 40, 20));

    // Ignoring the anchor for position puts the corner at the position.
    n->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(n->boundingBox(), Rect(100, 200, 40, 20));
}

TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor) {
    Node* n = makeNode({100, 100}, {40, 20}, {0.5f, 0.5f});
    n->setRotation(90);
    // The content's right edge centre (40, 10) is 20 points right of the
    // anchor; a clockwise quarter turn puts it 20 points below.
    expectNear(n->convertToWorldSpace({40, 10}), {100, 80});
    // A quarter turn swaps the sides: the box is 20 x 40 around (100, 100), so its origin is (100
    // - 10, 100 - 20).
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    expectNear(box.origin, {90, 80});
}

TEST_F(NodeTest, ScaleIsAboutTheAnchorPerAxis) {
    // The anchor is the top right corner, so the content's origin lies at (-10, -10) and scales to
    // -10 * 2 and -10 * 3.
    Node* n = makeNode({0, 0}, {10, 10}, {1, 1});
    n->setScaleX(2);
    n->setScaleY(3);
    expectNear(n->convertToWorldSpace({0, 0}), {-20, -30});
    // Replaces both axis factors rather than multiplying them: the corner goes to -10 * 0.5 = -5.
    n->setScale(0.5f);
    EXPECT_EQ(n->getScaleX(), 0.5f);
    EXPECT_EQ(n->getScaleY(), 0.5f);
    expectNear(n->convertToWorldSpace({0, 0}), {-5, -5});
}

TEST_F(NodeTest, ConversionsComposeThroughRotatedAndScaledParents) {
    RefPtr<Node> root = makeNode({0, 0}, {0, 0});
    Node* parent = makeNode({300, 400}, {200, 100}, {0.5f, 0.5f});
    parent->setRotation(-90); // counter-clockwise
    parent->setScale(2);
    Node* child = makeNode({150, 50}, {10, 10}, {0.5f, 0.5f});
    child->setRotation(45);
    root->addChild(parent);
    parent->addChild(child);

    // The child's anchor sits 50 points right of the parent's anchor (100,
    // 50); scaled by 2 that is 100 points, turned counter-clockwise: up.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {300, 500});
    // The same point as above: the AR form measures from the anchor, and the anchor of a 10 x 10
    // node is at (5, 5).
    expectNear(child->convertToWorldSpace({5, 5}), {300, 500});

    // Every world point comes back where it started.
    for (Vec2 p : {Vec2{0, 0}, Vec2{310, 480}, Vec2{-7.5f, 1000}}) {
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
        expectNear(parent->convertToWorldSpace(parent->convertToNodeSpace(p)), p);
    }
    // A point of the parent's space seen from the child: the parent's
    // anchor is 50 points left of the child's anchor in parent space, which
    // the child's own 45 degree clockwise turn shows rotated back.
    Vec2 local = child->convertToNodeSpaceAR(parent->convertToWorldSpace({100, 50}));
    // The offset is (-50, 0) in the parent's space, and the parent's own turn and scale cancel out
    // on the way to the world and back. Seen from a child turned 45 degrees clockwise it is turned
    // 45 degrees the other way, to -50 * cos 45 and -50 * sin 45.
    expectNear(local, {-50 * 0.70710678f, -50 * 0.70710678f});
}

TEST_F(NodeTest, TouchConversionUsesTheDesignSpace) {
    Scene* scene = runScene();
    Node* n = makeNode({100, 100}, {50, 50});
    scene->addChild(n);
    // Counted from the bottom, the view's y is 120, so the touch is at (110, 120) in design space
    // and at (10, 20) from the node's corner.
    Touch touch(1, {110, 1024 - 120}); // view: origin top left
    expectNear(n->convertTouchToNodeSpace(&touch), {10, 20});
}

// ---- hierarchy -------------------------------------------------------------

std::vector<int> tagsOf(const Node& n) {
    std::vector<int> tags;
    for (const Node* c : n.getChildren())
        tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZOrderThenInsertion) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -1, 5);
    // The z orders are -1 for 2 and 5, 0 for 1 and 4, and 5 for 3; within each group the order is
    // that of adding.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 1, 4, 3}));

    // Reordering puts the child last among its new equals.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 4, 1, 3}));
    // Setting the value on the child has to reorder the parent's list too, again behind its new
    // equals 2 and 5.
    parent->getChildByTag(3)->setZOrder(-1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 3, 4, 1}));
    EXPECT_EQ(parent->getChildByTag(3)->getZOrder(), -1);
}

TEST_F(NodeTest, AddChildKeepsTheChildsOwnTagAndZOrder) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    child->setTag(7);
    child->setZOrder(3);
    // The short form must leave both values as the child has them instead of resetting them to
    // defaults.
    parent->addChild(child);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getZOrder(), 3);
}

TEST_F(NodeTest, ChildrenAreRetainedByTheirParent) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> child = Node::create();
    // create() leaves a reference with the pool. Draining it makes the RefPtr the only owner, so
    // the counts below are exact.
    AutoreleasePool::current().drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 2u);
    EXPECT_EQ(child->getParent(), parent.get());
    // The parent gives up its one reference; the RefPtr keeps the child alive for the checks that
    // follow.
    child->removeFromParent();
    EXPECT_EQ(child->referenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, BadHierarchyCallsAreTracedAndIgnored) {
    RefPtr<Node> parent = Node::create();
    // Four calls that cannot work: a null child, a node as its own child, a tag nobody has, and a
    // reorder of a node that is not a child. Each leaves one trace line.
    parent->addChild(nullptr);
    parent->addChild(parent.get());
    parent->removeChildByTag(42);
    parent->reorderChild(Node::create(), 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(trace.count("Node:"), 4u);
}

TEST_F(NodeTest, LookupByTagAndName) {
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    a->setName("a");
    parent->addChild(a, 0, 10);
    EXPECT_EQ(parent->getChildByTag(10), a);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByTag(11), nullptr);
    EXPECT_EQ(parent->getChildByName("b"), nullptr);
}

// ---- life cycle ------------------------------------------------------------

struct Recorder : Node {
    // Must be set before the node enters, exits or is cleaned up, as it is used unchecked; the
    // vector belongs to the test and must outlive those calls.
    std::vector<std::string>* events = nullptr;
    // Logs after the base call, which enters the children, so a child's line comes before its
    // parent's.
    void onEnter() override {
        Node::onEnter();
        events->push_back("enter " + getName());
    }
    // Logs before the base call, which takes the children out, so here the parent's line comes
    // first.
    void onExit() override {
        events->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        events->push_back("cleanup " + getName());
        Node::cleanup();
    }
};

Recorder* recorder(const std::string& name, std::vector<std::string>& events) {
    auto* r = makeAutoreleased<Recorder>();
    r->setName(name);
    r->events = &events;
    return r;
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> events;
    Node* parent = recorder("parent", events);
    // Adding to a parent that is not running enters nobody: the only enter lines expected below
    // come from joining the scene.
    parent->addChild(recorder("child", events));
    EXPECT_FALSE(parent->isRunning());

    Scene* scene = runScene();
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"enter child", "enter parent"}));

    events.clear();
    // Removal without cleanup: a cleanup line in the log would fail the comparison.
    parent->removeFromParent(false);
    EXPECT_EQ(events, (std::vector<std::string>{"exit parent", "exit child"}));
}

TEST_F(NodeTest, CleanupStopsActionsAndSchedulesOfTheSubtree) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->runAction(MoveBy::create(1, {10, 0}));
    child->schedule([&](float) { ++ticks; }, "tick");
    frames(1);
    EXPECT_EQ(ticks, 1);

    // Keeps the parent, and through it the child, alive once the scene has let go.
    RefPtr<Node> keep = parent;
    parent->removeFromParent(true);
    // The cleanup was asked of the parent and has to go down to the child.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));

    // Added back, nothing comes alive again.
    scene->addChild(parent);
    frames(3);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReentryResumes) {
    Scene* scene = runScene();
    RefPtr<Node> n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    // 60 points in one second is one point per frame at 60 frames a second.
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(1);
    n->removeFromParent(false);
    // Neither the tick nor the move advances while the node is outside the scene.
    frames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(n->getPosition().x, 1, 1e-3);
    scene->addChild(n);
    frames(1);
    EXPECT_EQ(ticks, 2);
    // The action goes on from where it paused: the five frames outside are not made up for, or x
    // would be 7.
    EXPECT_NEAR(n->getPosition().x, 2, 1e-3);
}

TEST_F(NodeTest, SchedulesOfANodeOutsideTheSceneWaitForEnter) {
    RefPtr<Node> n = Node::create();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    Scene* scene = runScene();
    frames(2);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n);
    frames(2);
    // Only the two frames since entering count; those that passed before are not caught up.
    EXPECT_EQ(ticks, 2);
}

// ---- appearance ------------------------------------------------------------

TEST_F(NodeTest, OpacityCascadesOnlyWhenEnabled) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    // Without the cascade the parent's 128 has no effect on what the child shows.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Own and parent opacity multiply: 128 * 128 / 255 is about 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

} // namespace
} // namespace ze
