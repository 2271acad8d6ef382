#pragma once
// The painting tools.

/// Paint tool: 0 line brush, 1 area fill. Kept as a plain int because the
/// game state stores it and the history records it as one.
using DoodleMode = int;

/// The line brush: a 60 x 60 tip stamped along the finger's path.
inline constexpr DoodleMode kLineMode = 0;
/// The area fill: one stamp that covers the whole garment.
inline constexpr DoodleMode kAreaMode = 1;
