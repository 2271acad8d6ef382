#pragma once
// A button's picture that still leaves a button when its file is missing.

#include <string>

#include "engine/base/Geometry.h"

namespace ze {
class Sprite;
}

/// The sprite of `file`, or a blank sprite of `designed` size when the
/// file cannot be read (so the control is still there to be pressed);
/// scaled by `scale`. Autoreleased; null only when no sprite can be made.
ze::Sprite* pictureOrBlank(const std::string& file, ze::Size designed, float scale = 1);
