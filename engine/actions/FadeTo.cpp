/*
 * Interpolates opacity between a start read from the target and a fixed end.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return makeAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a second run fades from the opacity the node has by then.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_)
        return;
    float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // An overshooting t can leave 0..255: from 55 to 255, t = 1.1 gives 275, which must be clamped
    // before the narrowing cast.
    value = std::clamp(std::round(value), 0.0f, 255.0f);
    target_->setOpacity(static_cast<std::uint8_t>(value));
}

} // namespace ze
