#pragma once
// The dress-up stage's way to draw a character as dressed now, off its stage.

#include "engine/base/Geometry.h"

namespace ze {
class Renderer;
}

/// Builds character `c` (0..3) as the stage does, wearing what it wears now
/// (a garment whose sprite another character still shows gets a picture of
/// its own), and draws it into the render target that has begun, scaled by
/// `scale`, with its spot on the stage floor at `feet`. The game state it
/// borrows for that (the current character, the loaded catalogue) is given
/// back as it was, and the garments' own sprites are left on no character.
/// False when it cannot be built. For `dressedfigure::provide`.
bool paintDressedFigure(int c, ze::Renderer& renderer, float scale, ze::Vec2 feet);
