/*
 * Builds an autoreleased wait; its timing comes entirely from ActionInterval.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/RefPtr.h"

namespace ze {

DelayTime* DelayTime::create(float duration) {
    return makeAutoreleased<DelayTime>(duration);
}

} // namespace ze
