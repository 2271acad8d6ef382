#pragma once
// Calls a function with the node at one instant of a sequence.

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace ze {

/// Calls `fn(target)` once, at the instant the action runs. The call may
/// stop actions, remove the node or replace the scene; the node stays alive
/// until the call returns.
class CallFuncN : public ActionInstant {
public:
    /// An empty function is refused (trace line, null result). Autoreleased.
    static CallFuncN* create(std::function<void(Node*)> fn);

    void update(float t) override;

protected:
    bool init(std::function<void(Node*)> fn);

private:
    std::function<void(Node*)> fn_;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
