#pragma once
// Where the line brush stamps between two touch samples.

#include <vector>

#include "engine/base/Geometry.h"

/// Stamps per point of travel: one every 8 points.
inline constexpr float kStampSpacing = 0.125f;

/// The stamp positions for a finger that moved from `from` to `to`: n =
/// trunc(distance / 8 + 1) stamps (at least one) at from, from + step, ...,
/// from + (n - 1) x step with step = (to - from) / n. `to` itself is not
/// among them: it is the first stamp of the next move.
std::vector<ze::Vec2> strokeStamps(ze::Vec2 from, ze::Vec2 to);
