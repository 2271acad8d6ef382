#pragma once
// Where a painted garment picture lives and whether it can be shown.

#include <string>

/// Side, in pixels, of every painted garment picture: the painting canvas.
inline constexpr int kPaintedPictureSide = 641;

/// The full path of the painted picture `name` (a file name in the writable
/// directory) when it can be shown: it exists and is a picture of the
/// painting canvas's size. Otherwise empty, with a trace line that starts
/// with `reader` and says why; the file is left where it is. A picture of
/// another size is refused from its header, before any pixel is decoded.
std::string usablePaintedPicture(const std::string& name, const char* reader);
