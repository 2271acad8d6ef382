#pragma once
// The palette strip's geometry and its scrolling arithmetic.

#include "engine/base/Geometry.h"

/// The palette: 64 swatches in two rows of 32 columns, 72 points each, on a
/// strip 2304 x 152 points wide, scrolled sideways below the garment.
namespace palette {

/// Swatches on the strip.
inline constexpr int kSwatchCount = 64;
/// Swatches in one row.
inline constexpr int kColumns = 32;
/// Width of one column, points.
inline constexpr float kColumnWidth = 72;
/// The strip's content size, points.
inline constexpr float kContentWidth = kColumns * kColumnWidth;
inline constexpr float kContentHeight = 152;
/// Palette-space height that splits the upper row from the lower.
inline constexpr float kRowBoundary = 76;
/// A finger that stays within this many points of its start taps.
inline constexpr float kTapSlop = 5;
/// The deceleration of a fling, points per second squared.
inline constexpr float kFlingDeceleration = 6000;

/// Centre of swatch `index` in palette space.
ze::Vec2 swatchPosition(int index);
/// The swatch under `local` (palette space): its column, limited to 0..31,
/// in the upper row at or above the boundary and in the lower row below it.
int swatchAt(ze::Vec2 local);
/// Lowest settled x of the strip for a window `windowWidth` wide.
float minimumX(float windowWidth);
/// `x` limited to the settled range minimumX .. 0.
float clampX(float x, float windowWidth);
/// True while a drag may still follow the finger to `x`: up to half a
/// window past either end, both limits excluded.
bool followsDrag(float x, float windowWidth);
/// How far a fling at `speed` (points per second, signed) glides:
/// speed squared over twice the deceleration, with the speed's sign.
float flingDistance(float speed);

} // namespace palette
