#pragma once
// Starts fast and slows down: progress t^(1/rate).

#include "engine/actions/ActionEase.h"

namespace ze {

/// Eases its inner action out: ease(t) = t^(1/rate). Rates above 1 slow
/// the end; a rate of 1 is linear.
class EaseOut : public ActionEase {
public:
    /// `rate` > 0 (others are refused with a trace line). Autoreleased.
    static EaseOut* create(ActionInterval* action, float rate);

    float ease(float t) const override;

protected:
    bool init(ActionInterval* action, float rate);

private:
    float rate_ = 1;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
