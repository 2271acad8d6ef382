#pragma once
// Calls a function at one instant of a sequence.

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace ze {

/// Calls `fn()` once, at the instant the action runs. The call may stop
/// actions, remove the node or replace the scene.
class CallFunc : public ActionInstant {
public:
    /// An empty function is refused (trace line, null result). Autoreleased.
    static CallFunc* create(std::function<void()> fn);

    void update(float t) override;

protected:
    bool init(std::function<void()> fn);

private:
    std::function<void()> fn_;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
