/*
 * Bends an inner action's progress into a decaying sine that overshoots 1 before settling.
 */
#include "engine/actions/EaseElasticOut.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace ze {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return makeAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    // The negated test refuses a NaN period as well; ease() divides by this value.
    if (!(period > 0)) {
        log("EaseElasticOut: period %g must be > 0; nothing made", static_cast<double>(period));
        return false;
    }
    period_ = period;
    return initWithAction(action);
}

float EaseElasticOut::ease(float t) const {
    // At t = 1 the formula can miss 1 by up to 2^-10, so both ends are returned exactly.
    if (t == 0 || t == 1)
        return t;
    double p = period_;
    double v = std::pow(2.0, -10.0 * t) * std::sin((t - p / 4) * 2 * std::numbers::pi / p) + 1;
    return static_cast<float>(v);
}

} // namespace ze
