#pragma once
// The base of every action: something that changes a node over time.

#include "engine/base/Ref.h"

namespace ze {

class Node;

/// An action run on a node by `Node::runAction()`.
///
/// Life of an action: `startWithTarget()` when it is started, `step(dt)` once
/// per frame while it runs, `stop()` when it is done or stopped. The action
/// manager retains a running action and removes it once `isDone()` is true.
/// An action runs on one node at a time. The target is not retained.
class Action : public Ref {
public:
    /// Tag of an action that has none.
    static constexpr int kInvalidTag = -1;

    /// Binds the action to `target` and takes its starting values.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or after it is done; the target is cleared.
    /// Safe to call more than once.
    virtual void stop();
    /// True once the action has nothing more to do.
    virtual bool isDone() const { return true; }
    /// Advances the action by `dt` seconds (>= 0).
    virtual void step(float dt) { (void)dt; }
    /// Applies progress `t`, usually 0..1 (eases may overshoot).
    virtual void update(float t) { (void)t; }

    /// The node the action runs on, or null when it is not running. Not owned.
    Node* getTarget() const { return target_; }
    /// Free-form tag for `Node::getActionByTag()`; kInvalidTag by default.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    /// Counts starts. A composite compares it across a child's step: a
    /// different value (or a null target) means a call-back stopped or
    /// restarted the composite meanwhile, and the step must end there.
    unsigned starts_ = 0;

private:
    int tag_ = kInvalidTag;
};

} // namespace ze
