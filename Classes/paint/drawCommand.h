#pragma once
// One recorded stroke of the painting history.

#include <cstdint>
#include <vector>

#include "core/DoodleMode.h"
#include "engine/base/Geometry.h"

/// Everything needed to draw a stroke again: its stamp positions (view
/// coordinates, one point for an area fill), tool and palette colour.
///
/// `time` is the wall-clock millisecond of recording in a 32-bit int (the
/// product wraps). Two strokes can share it (two taps in one millisecond, or
/// a host's fixed clock), so the history matches records to snapshots by
/// `serial`, a number no other record of the process has.
struct drawCommand {
    std::vector<ze::Vec2> points;
    DoodleMode mode = kLineMode;
    int colour = 0;
    std::int32_t time = 0;
    std::uint64_t serial = 0;
};
