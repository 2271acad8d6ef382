#pragma once
// The painting tools.

/// Paint tool. The game state keeps the one the painting screen opens with
/// (`globals::paintMode`), the history records each stroke's, and the state
/// dump shows its number.
enum DoodleMode : int {
    /// The line brush: a 60 x 60 tip stamped along the finger's path.
    kLineMode = 0,
    /// The area fill: one stamp that covers the whole garment.
    kAreaMode = 1,
};
