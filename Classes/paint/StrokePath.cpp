/*
 * Spreads brush stamps evenly along a straight move by cutting it into equal steps.
 */
#include "paint/StrokePath.h"

#include <cmath>

std::vector<ze::Vec2> strokeStamps(ze::Vec2 from, ze::Vec2 to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float d = std::sqrt(dx * dx + dy * dy);
    // A 20 point move gives 20 x 0.125 + 1 = 3.5, so three stamps about 6.67 points apart.
    int n = static_cast<int>(d * kStampSpacing + 1);
    if (n < 1)
        n = 1;
    ze::Vec2 step(dx * (1.0f / static_cast<float>(n)), dy * (1.0f / static_cast<float>(n)));
    std::vector<ze::Vec2> stamps;
    stamps.reserve(static_cast<std::size_t>(n));
    ze::Vec2 s = from;
    for (int i = 0; i < n; ++i) {
        stamps.push_back(s);
        s = ze::Vec2(s.x + step.x, s.y + step.y);
    }
    return stamps;
}
