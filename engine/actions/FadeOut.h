#pragma once
// Fades a node out to transparent.

#include "engine/actions/FadeTo.h"
#include "engine/base/RefPtr.h"

namespace ze {

/// FadeTo 0 from the target's opacity at the start.
class FadeOut : public FadeTo {
public:
    /// `duration` in seconds. Autoreleased.
    static FadeOut* create(float duration);

protected:
    bool init(float duration) { return FadeTo::init(duration, 0); }

private:
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
