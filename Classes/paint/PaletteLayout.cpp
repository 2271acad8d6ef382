/*
 * Maps swatch indices to palette-space points and back, and works out scroll limits and glide
 * length. It keeps no state.
 */
#include "paint/PaletteLayout.h"

#include <algorithm>
#include <cmath>

namespace palette {

namespace {
constexpr float kUpperRowY = 114;
constexpr float kLowerRowY = 38;
} // namespace

ze::Vec2 swatchPosition(int index) {
    // Index 33 falls in column 1 of the lower row, so its centre is (36 + 72, 38) = (108, 38).
    int column = index % kColumns;
    float y = index < kColumns ? kUpperRowY : kLowerRowY;
    return {kColumnWidth / 2 + kColumnWidth * static_cast<float>(column), y};
}

int swatchAt(ze::Vec2 local) {
    int column = static_cast<int>(std::floor(local.x / kColumnWidth));
    column = std::clamp(column, 0, kColumns - 1);
    return local.y < kRowBoundary ? column + kColumns : column;
}

float minimumX(float windowWidth) {
    return -(kContentWidth - windowWidth);
}

float clampX(float x, float windowWidth) {
    // std::clamp needs ordered limits, so the window may be at most 2304 points wide.
    return std::clamp(x, minimumX(windowWidth), 0.0f);
}

bool followsDrag(float x, float windowWidth) {
    return windowWidth / 2 > x && x > -(kContentWidth - windowWidth / 2);
}

float flingDistance(float speed) {
    // Speed 3000 stops after t = 0.5 s and glides 750 points.
    float a = speed >= 0 ? kFlingDeceleration : -kFlingDeceleration;
    float t = std::fabs(speed / a);
    return t * (t * 0.5f) * a;
}

} // namespace palette
