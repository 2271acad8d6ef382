#pragma once
// Runs the named timelines of a scene file and reports when one has ended.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/reader/Timeline.h"

namespace ze {

class Action;
class Node;

/// The timelines of one scene file, run on its nodes.
///
/// A timeline runs as an action on the file's root node, so it runs on the
/// director's clock: it waits while the root is not in the running scene,
/// freezes while the director is paused and stops when the root is cleaned
/// up. Starting a timeline applies its values at time 0 at once; after its
/// `duration` has elapsed (in the frame in which it elapses) its end values
/// are applied and the completion callback is called. Running another
/// timeline stops the current one without a completion.
///
/// Lifetime: the manager does not own its nodes (the usual holder of a
/// manager is the root node itself, and an owning manager would keep that
/// root alive forever). Do not run timelines after the root node is gone.
/// While a timeline runs, it keeps the manager and the animated nodes alive.
class AnimationManager : public Ref {
public:
    /// An empty manager. Autoreleased.
    static AnimationManager* create();
    bool init() { return true; }

    /// Starts the timeline `name` (a trace line and nothing else when the
    /// file has none of that name).
    void runAnimationsForSequenceNamed(const std::string& name);
    /// Same as `runAnimationsForSequenceNamed`.
    void runAnimations(const std::string& name) { runAnimationsForSequenceNamed(name); }
    /// Stops the running timeline where it is, without a completion.
    void stopAnimations();

    /// Called after each timeline that runs to its end (not after one that is
    /// stopped or replaced). It may run another timeline or replace the scene.
    void setAnimationCompletedCallback(std::function<void()> callback);
    /// The running timeline's name, or "" when none runs (also inside the
    /// completion callback).
    const std::string& getRunningSequenceName() const { return running_; }
    /// The name of the timeline that completed last, or "".
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }
    /// The timeline the file marks `autoplay`, or "".
    std::string getAutoPlaySequenceName() const;
    /// True when the file has a timeline of that name.
    bool hasSequence(const std::string& name) const { return find(name) != nullptr; }
    /// Names of the timelines in file order.
    std::vector<std::string> getSequenceNames() const;
    /// The duration of timeline `name` in seconds, or -1 when there is none.
    float getSequenceDuration(const std::string& name) const;

    /// The root node timelines run on. Not owned.
    Node* getRootNode() const { return root_; }
    /// Used by the scene reader: the root node (not retained) and the timelines.
    void setRootNode(Node* root) { root_ = root; }
    void addSequence(Timeline timeline) { timelines_.push_back(std::move(timeline)); }

protected:
    AnimationManager() = default;
    ~AnimationManager() override;

private:
    friend class TimelineAction;
    const Timeline* find(const std::string& name) const;
    // Called by the running timeline's action when it ends.
    void completed(unsigned run);
    void ended(unsigned run);

    Node* root_ = nullptr;
    std::vector<Timeline> timelines_;
    std::function<void()> callback_;
    std::string running_;
    std::string lastCompleted_;
    Action* action_ = nullptr; // the running sequence; cleared when it ends
    unsigned run_ = 0;         // counts starts; names the run an action belongs to

    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
