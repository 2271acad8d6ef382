#pragma once
// The vertex and quad layout that the renderer batches.

#include <cstdint>

namespace ze {

/// One vertex: position in target points, premultiplied colour, texture
/// coordinate (0..1, t = 0 at the texture's first row). 20 bytes.
struct QuadVertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// A textured rectangle (any parallelogram) as four corners: bottom left,
/// bottom right, top left, top right of the picture as it is meant to be seen.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

static_assert(sizeof(QuadVertex) == 20, "vertex layout must match the attribute pointers");

} // namespace ze
