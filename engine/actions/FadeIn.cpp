/*
 * Builds a fade whose end value, 255, is set by init().
 */
#include "engine/actions/FadeIn.h"

namespace ze {

FadeIn* FadeIn::create(float duration) {
    return makeAutoreleased<FadeIn>(duration);
}

} // namespace ze
