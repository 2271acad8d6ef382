#pragma once
// The paths of one garment's painting resources.

#include <string>

/// Where the painting screen finds a garment's area map, shadow, texture
/// and brush tip (relative asset paths).
struct DoodleInfo {
    /// The area map: one byte per dress pixel, the pixel's area index.
    std::string areaFile;
    /// The shadow picture; kept for the garment record, drawn by nothing.
    std::string shadowFile;
    /// The garment texture picture: the brush sprite's own texture.
    std::string textureFile;
    /// The brush tip picture.
    std::string brushTipFile;
};
