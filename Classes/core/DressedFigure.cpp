/*
 * Holds the one painter in a function-local static, built on first use, so providing it during
 * static initialisation works in whatever order files start; until then draw logs and returns
 * false.
 */
#include "core/DressedFigure.h"

#include "engine/base/Log.h"

namespace dressedfigure {

namespace {
Painter& provided() {
    static Painter painter = nullptr;
    return painter;
}
} // namespace

void provide(Painter painter) {
    provided() = painter;
}

bool draw(int character, ze::Renderer& renderer, float scale, ze::Vec2 feet) {
    if (!provided()) {
        ze::log("dressedfigure: no painter; character %d not drawn", character);
        return false;
    }
    return provided()(character, renderer, scale, feet);
}

} // namespace dressedfigure
