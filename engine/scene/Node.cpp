/*
 * Implements the scene tree: each node holds a position, scale and rotation relative to its
 * parent, and a list of children kept sorted by z-order. Adding a child retains it and, if the
 * parent is running, enters it; removing it runs exit and optional cleanup before the release.
 * onEnter() and onExit() pass through the tree and resume or pause the node's actions and timers,
 * which live in the director's managers under the node as target. visit() walks the same list to
 * draw, combining transforms on the way down.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

namespace ze {

namespace {
// Global insertion stamp: children with equal z-orders keep the order in
// which they were added (or reordered), whatever their parent.
std::uint64_t nextArrival = 0;

ActionManager& actions() {
    return Director::instance().getActionManager();
}
Scheduler& scheduler() {
    return Director::instance().getScheduler();
}
} // namespace

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Nothing scheduled may outlive its target.
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    // A child may outlive this node if someone else retains it, so its parent pointer is cleared
    // before the reference taken in addChild() is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- transform -------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the content even when the position
    // stays the same.
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// The result is cached in transform_ until a setter marks it dirty, so any new field that feeds
// this calculation must mark it too.
AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_)
        return transform_;
    // parent <- translate(position) * rotate(-rotation) * scale * translate(-anchor):
    // the content turns and scales about its anchor, which lands on the position
    // (or, ignoring the anchor, the content's corner lands there).
    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Adding the anchor offset here cancels the one subtracted below when the node is neither
    // scaled nor rotated. With position (100, 50), size 40 x 20 and anchor (0.5, 0.5), the
    // translation is (80, 40) normally and (100, 50) when the anchor is ignored.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // Clockwise degrees in a y-up space: a negative mathematical angle.
        double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        c = static_cast<float>(std::cos(radians));
        s = static_cast<float>(std::sin(radians));
    }
    // At a rotation of 90 the cosine is about 0 and the sine -1, so the local x axis (1, 0) maps
    // to (0, -1): it points down, which is a clockwise turn.
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor point itself maps exactly to (x, y), whatever the scale and
    // rotation. For x = 100, an anchor offset of 20 and a scale of 2 without rotation, tx is 60,
    // and 2 * 20 + 60 is 100 again.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent is applied after the transform gathered so far, up to the root. The product is
    // not cached, so moving an ancestor needs no invalidation below it, but every call costs a
    // walk up the tree.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    // Shifts the origin from the content's corner to the anchor: in a 40 x 20 node anchored at its
    // centre, the corner-based point (20, 10) becomes (0, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    // The result is in the parent's space and covers only this node's content size; children
    // reaching beyond it are not counted.
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// ---- appearance ------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}

std::uint8_t Node::getDisplayedOpacity() const {
    // The chain stops at the first parent that does not cascade, so opacities above that point
    // have no effect here.
    if (!parent_ || !parent_->cascadeOpacity_)
        return opacity_;
    unsigned parentOpacity = parent_->getDisplayedOpacity();
    // Adding 127 rounds to the nearest value instead of down: 128 under a parent of 127 gives
    // 16256 / 255 = 63.75, stored as 64. Two full opacities still give 255.
    return static_cast<std::uint8_t>((opacity_ * parentOpacity + 127) / 255);
}

// ---- hierarchy -------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on rather than read, so that the three-argument overload reports it.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node: addChild of a node that already has a parent ignored");
        assert(false && "Node::addChild: the child already has a parent; remove it first");
        return;
    }
    if (child == this) {
        log("Node: addChild of a node to itself ignored");
        return;
    }
    // The list holds raw pointers, so this retain is the parent's ownership; each way out of the
    // list must release it once.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, z);
    // Entered last, so the child's onEnter() already finds its parent, tag and place in the list.
    if (running_)
        child->onEnter();
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->orderOfArrival_ = ++nextArrival;
    // After every child whose z-order is not greater: stable among equals.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Node* n) { return value < n->zOrder_; });
    children_.insert(at, child);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Exit and cleanup run while the child is still attached, like the reverse
    // of addChild; they may not add or remove siblings of the child.
    if (running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Balances the retain in addChild(). It comes last because it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("Node: removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Take the list first: exit handlers must see a consistent parent, and a
    // child released here must not be visited again.
    std::vector<Node*> old;
    // Exit handlers now see an empty list: a child they add goes into the new list and survives
    // this call.
    old.swap(children_);
    for (Node* child : old) {
        if (running_)
            child->onExit();
        if (cleanup)
            child->cleanup();
        child->parent_ = nullptr;
    }
    // Released in a second pass, so that the list's references keep all the old siblings alive
    // until the last exit and cleanup have run.
    for (Node* child : old)
        child->release();
}

void Node::removeFromParent(bool cleanup) {
    // This may destroy the node if the parent held the last reference, so nothing may touch its
    // members afterwards.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match in drawing order, so with
    // duplicate tags the lowest one wins.
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("Node: reorderChild of a node that is not a child ignored");
        return;
    }
    // The pointer leaves the list only briefly, so the reference count stays as it is and no exit
    // or enter runs. Even with an unchanged z the child moves behind its equals in the list, and
    // so draws after them.
    children_.erase(it);
    insertChild(child, z);
}

void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

// ---- life cycle ------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered: a child added by one of their handlers is then entered
    // by addChild() itself, and the running_ test below keeps a node from being entered twice.
    running_ = true;
    // A copy: an entering child may add or remove its siblings.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (Node* child : children)
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    // Actions and timers started before the node ran were added paused; they begin here, after the
    // children have entered.
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

void Node::onExit() {
    // Pausing keeps actions and timers for a later onEnter(); it is cleanup() that discards them.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (Node* child : children)
        if (child->parent_ == this && child->running_)
            child->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    // The references in this copy keep each child alive through its own cleanup, which covers the
    // whole subtree whether or not it is running.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (Node* child : children)
        child->cleanup();
}

// ---- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with a null action ignored");
        return nullptr;
    }
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (action && action->getTarget() == this)
        actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures a bare this, so it must be unscheduled before the node dies; the
    // destructor sees to that.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    if (!fn) {
        log("Node: schedule '%s' with an empty function ignored", key.c_str());
        return;
    }
    scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
    schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

// ---- drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible_)
        return;
    // The parent's transform comes in ready-made, so a full draw computes each node's world
    // transform once instead of climbing to the root.
    AffineTransform transform = parentTransform.after(nodeToParentTransform());
    // Children are sorted by z-order: the negative ones draw behind the node.
    std::size_t i = 0;
    // The index carries on into the second loop: with z-orders -2, -1, 0, 3 two children draw,
    // then the node, then the other two. This split works only while the list is sorted.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, transform);
}

} // namespace ze
