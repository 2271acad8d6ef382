#pragma once
// Overshoots and springs back to rest.

#include "engine/actions/ActionEase.h"

namespace ze {

/// Elastic ease out: ease(t) = 2^(-10 t) sin((t - period/4) 2 pi / period) + 1,
/// exactly 0 and 1 at the ends.
class EaseElasticOut : public ActionEase {
public:
    /// `period` > 0, typically 0.3 (others are refused with a trace line).
    /// Autoreleased.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    float ease(float t) const override;

protected:
    bool init(ActionInterval* action, float period);

private:
    float period_ = 0.3f;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
