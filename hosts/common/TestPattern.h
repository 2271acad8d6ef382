#pragma once
// The stand-in camera's picture: a moving test pattern.

#include <cstdint>
#include <vector>

namespace zb::common {

/// Fills `pixels` with frame number `frame` of a moving test pattern of
/// `width` x `height` pixels, each laid out in memory as red, green, blue,
/// alpha bytes (alpha 255), rows from the top.
///
/// The pattern: eight vertical colour bars that scroll left by two pixels a
/// frame, a white square that moves down a diagonal, and the top-left 8 x 8
/// pixels black when `front` (so that mirroring shows). The same arguments
/// always give the same pixels. `pixels` is resized as needed; reusing one
/// buffer allocates nothing once it has the size.
void fillTestPattern(std::vector<std::uint32_t>& pixels, int width, int height, unsigned frame,
                     bool front);

} // namespace zb::common
