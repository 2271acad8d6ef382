#pragma once
// Runs actions one after another.

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace ze {

/// Runs its actions in order on the same target; its duration is the sum of
/// theirs.
///
/// Time is handed on exactly: in the frame in which an action ends, the rest
/// of that frame's `dt` goes to the next action, so call-backs run in the
/// frame of their instant and several short actions may end in one frame.
class Sequence : public ActionInterval {
public:
    /// The actions are retained; null entries are refused (trace line, null
    /// result). An empty list makes an action that ends at once. Autoreleased.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    /// Progress driven from outside (an ease): moves forward through the
    /// actions to time t x duration; actions passed on the way end on their
    /// final values. The last action takes any t, overshoot included.
    void update(float t) override;
    bool isDone() const override { return current_ >= actions_.size(); }

protected:
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    double currentStart_ = 0; // seconds from the start to the current action
    bool currentStarted_ = false;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
