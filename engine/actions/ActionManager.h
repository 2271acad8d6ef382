#pragma once
// Runs every started action, once per frame, for the director.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ze {

class Action;
class Node;

/// Keeps the running actions of every node and steps them each frame.
///
/// Actions are retained while they run; targets are not (a node removes its
/// actions when it dies or is cleaned up). During a step the action and its
/// target are retained, so an action or call-back may stop actions, remove
/// its own node from the graph or replace the scene: nothing it touches is
/// freed before the step returns. Actions added during a frame's update take
/// their first step in the next frame.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (calls `startWithTarget` now). A paused
    /// target's actions wait for `resumeTarget()`. Starting an action that
    /// is already running is refused with a trace line.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops one action (its `stop()` is called).
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    /// Stops every action of every target.
    void removeAllActions();
    /// The first running action of `target` with `tag`, or null. Not owned.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every action of every unpaused target by `dt` seconds, in the
    /// order the targets got their first action and then the order the
    /// actions were added. Finished actions are stopped and removed.
    void update(float dt);

private:
    struct Slot {
        Action* action; // retained; null once removed during an update
        bool fresh;     // added during this frame's update: no step yet
    };
    struct Element {
        Node* target;
        std::vector<Slot> actions;
        std::size_t live = 0; // non-null entries
        bool paused = false;
        bool dead = false;
    };

    Element* find(const Node* target) const;
    void removeAt(Element& e, std::size_t index);
    void collectGarbage();

    // Owned. Removed actions leave a null slot and emptied targets a dead
    // element until the end of the next update.
    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    bool garbage_ = false;
    bool fresh_ = false;
};

} // namespace ze
