#pragma once
// Waits for a duration.

#include "engine/actions/ActionInterval.h"

namespace ze {

/// Does nothing for `duration` seconds; used to space a sequence.
class DelayTime : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static DelayTime* create(float duration);

protected:
    bool init(float duration) { return initWithDuration(duration); }

private:
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
