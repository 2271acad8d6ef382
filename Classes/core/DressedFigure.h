#pragma once
// Drawing a character as dressed now, for screens that show it off its stage.

#include "engine/base/Geometry.h"

namespace ze {
class Renderer;
}

namespace dressedfigure {

/// Draws character `character` (0..3) as it is dressed now, painted
/// garments included, into the render target that has begun, scaled by
/// `scale`, with the spot where it stands on its stage at `feet`; true when
/// it was drawn. The dress-up stage provides the one painter when the
/// library loads.
using Painter = bool (*)(int character, ze::Renderer& renderer, float scale, ze::Vec2 feet);

/// `painter` draws from now on.
void provide(Painter painter);
/// Draws with the provided painter; false (with a trace line) when none was
/// provided or it could not draw.
bool draw(int character, ze::Renderer& renderer, float scale, ze::Vec2 feet);

} // namespace dressedfigure
