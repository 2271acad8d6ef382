#pragma once
// Runs actions at the same time.

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace ze {

/// Runs its actions together on the same target; its duration is the longest
/// of theirs. Each action stops when it ends; the spawn ends with the last.
class Spawn : public ActionInterval {
public:
    /// The actions are retained; null entries are refused (trace line, null
    /// result). Autoreleased.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    /// Progress driven from outside (an ease): every action is set to time
    /// t x duration, the shorter ones held at their end.
    void update(float t) override;
    bool isDone() const override { return running_ == 0; }

protected:
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    std::size_t running_ = 0;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
