/*
 * Reshapes an inner action's progress with a power curve.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace ze {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return makeAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    // The negated test also refuses NaN.
    if (!(rate > 0)) {
        log("EaseOut: rate %g must be > 0; nothing made", static_cast<double>(rate));
        return false;
    }
    rate_ = rate;
    return initWithAction(action);
}

float EaseOut::ease(float t) const {
    // With a rate of 2, t = 0.25 gives 0.5: half the way in a quarter of the time.
    return std::pow(t, 1.0f / rate_);
}

} // namespace ze
