/*
 * Builds a fade whose end value, 0, is set by init().
 */
#include "engine/actions/FadeOut.h"

namespace ze {

FadeOut* FadeOut::create(float duration) {
    return makeAutoreleased<FadeOut>(duration);
}

} // namespace ze
