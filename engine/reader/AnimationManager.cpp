/*
 * Turns a named timeline into a two-step action on the root node: a TimelineAction that applies
 * the track values, then a call that reports completion. Each start takes a new run number, which
 * the action carries and hands back, so a report from an earlier run cannot disturb the one now
 * playing. completed() handles a run that reached its end and ended() one that was cut short;
 * either clears action_ and running_.
 */
#include "engine/reader/AnimationManager.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

namespace ze {

/// Plays one timeline over its duration. It keeps the manager and the
/// animated nodes alive while it exists, and tells the manager when it is
/// stopped before its end or destroyed.
class TimelineAction : public ActionInterval {
public:
    static TimelineAction* create(AnimationManager* manager, const Timeline* timeline,
                                  unsigned run) {
        return makeAutoreleased<TimelineAction>(manager, timeline, run);
    }

    void update(float t) override {
        // At the end the exact duration is passed, so rounding in the product cannot leave the
        // nodes just short of their last values.
        timeline_->apply(t >= 1 ? timeline_->duration : t * timeline_->duration);
    }
    // A play that reached its end stays silent here, because completed() has yet to copy running_
    // and would find it empty.
    void stop() override {
        // Asked before the base class stops, so that nothing it resets can change the answer.
        bool early = !isDone() && getTarget() != nullptr;
        ActionInterval::stop();
        if (early)
            manager_->ended(run_);
    }

protected:
    TimelineAction() = default;
    // manager_ is null when init() never ran. After a normal finish, ended() meets a null action_
    // or a newer run and does nothing.
    ~TimelineAction() override {
        if (manager_)
            manager_->ended(run_);
    }
    bool init(AnimationManager* manager, const Timeline* timeline, unsigned run) {
        manager_ = manager;
        timeline_ = timeline;
        run_ = run;
        // The manager does not own the nodes, so they are retained here in case one leaves the
        // tree while its track still plays.
        for (const TimelineTrack& track : timeline->tracks)
            nodes_.emplace_back(track.node);
        return initWithDuration(timeline->duration);
    }

private:
    RefPtr<AnimationManager> manager_;
    const Timeline* timeline_ = nullptr; // owned by the manager, which this keeps alive
    std::vector<RefPtr<Node>> nodes_;
    unsigned run_ = 0;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

AnimationManager* AnimationManager::create() {
    return makeAutoreleased<AnimationManager>();
}

AnimationManager::~AnimationManager() = default;

// The pointer leads into timelines_ and holds only until another timeline is added.
const Timeline* AnimationManager::find(const std::string& name) const {
    for (const Timeline& timeline : timelines_)
        if (timeline.name == name)
            return &timeline;
    return nullptr;
}

std::string AnimationManager::getAutoPlaySequenceName() const {
    for (const Timeline& timeline : timelines_)
        if (timeline.autoplay)
            return timeline.name;
    return {};
}

std::vector<std::string> AnimationManager::getSequenceNames() const {
    std::vector<std::string> names;
    for (const Timeline& timeline : timelines_)
        names.push_back(timeline.name);
    return names;
}

float AnimationManager::getSequenceDuration(const std::string& name) const {
    const Timeline* timeline = find(name);
    return timeline ? timeline->duration : -1.0f;
}

void AnimationManager::setAnimationCompletedCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
}

void AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    const Timeline* timeline = find(name);
    if (!timeline) {
        log("scene: no timeline '%s' to run", name.c_str());
        return;
    }
    if (!root_) {
        log("scene: timeline '%s' has no root node to run on", name.c_str());
        return;
    }
    // Reached only when the timeline and the root exist, so a failed start leaves the current
    // timeline playing.
    stopAnimations();
    // When run 3 is replaced by run 4, a late ended(3) no longer matches run_ and is dropped.
    unsigned run = ++run_;
    TimelineAction* play = TimelineAction::create(this, timeline, run);
    // The timeline action in the same sequence keeps the manager alive for the call.
    CallFunc* done = CallFunc::create([this, run] { completed(run); });
    Sequence* sequence = Sequence::create({play, done});
    running_ = name;
    action_ = sequence;
    // The first step comes with the next frame; the start values show now.
    timeline->apply(0);
    root_->runAction(sequence);
}

void AnimationManager::stopAnimations() {
    if (!action_)
        return;
    // action_ is emptied before the removal, since stopping or destroying the action calls
    // ended(), which returns at once when action_ is null.
    Action* action = action_;
    action_ = nullptr;
    running_.clear();
    Director::instance().getActionManager().removeAction(action);
}

void AnimationManager::ended(unsigned run) {
    if (run != run_ || !action_)
        return;
    action_ = nullptr;
    running_.clear();
}

void AnimationManager::completed(unsigned run) {
    if (run != run_)
        return;
    lastCompleted_ = running_;
    // Cleared before the callback, so that a timeline started there keeps its own action_ and
    // running_.
    action_ = nullptr;
    running_.clear();
    // A copy: the callback may replace itself.
    std::function<void()> callback = callback_;
    if (callback)
        callback();
}

} // namespace ze
