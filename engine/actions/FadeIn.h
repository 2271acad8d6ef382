#pragma once
// Fades a node in to full opacity.

#include "engine/actions/FadeTo.h"
#include "engine/base/RefPtr.h"

namespace ze {

/// FadeTo 255 from the target's opacity at the start.
class FadeIn : public FadeTo {
public:
    /// `duration` in seconds. Autoreleased.
    static FadeIn* create(float duration);

protected:
    bool init(float duration) { return FadeTo::init(duration, 255); }

private:
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
