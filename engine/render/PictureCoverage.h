#pragma once
// Where a picture has texels worth drawing: strips over its visible texels,
// each split into the parts that must be blended and an opaque inside.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace ze {

/// Rectangles of texels (pixels, origin top left) that together draw a
/// picture as its whole rectangle would under blending that keeps the
/// target where the picture is transparent: `blended` need blending,
/// `opaque` hold only fully opaque texels whose neighbours are opaque too,
/// so they may be drawn without blending. The picture is cut into strips of
/// `kStripRows` rows; each strip is cut to the rows within one texel of a
/// texel that is not transparent and into runs of the columns within one
/// texel of one (so that linear filtering reads the same texels at their
/// edges as the whole picture would; an atlas's frames side by side fall
/// apart) and, where a long enough part of a run is opaque in every row,
/// into blended left part, opaque inside and blended right part.
/// Neighbouring strips that cut alike are joined. The rectangles do not
/// overlap; their union holds every texel that is not transparent.
struct PictureCoverage {
    static constexpr int kStripRows = 16;
    /// Transparent columns between two visible runs of a strip narrower
    /// than this are drawn with them.
    static constexpr int kMinGapColumns = 8;
    /// An opaque inside narrower than this is drawn with its strip.
    static constexpr int kMinOpaqueColumns = 32;
    /// A sprite whose opaque insides hold fewer texels draws them blended
    /// with the rest: drawing them apart costs a draw call, which only a
    /// large inside pays back.
    static constexpr int kMinOpaqueTexels = 20000;

    std::vector<Rect> blended;
    std::vector<Rect> opaque;

    /// The coverage of `width` x `height` RGBA texels (first row first);
    /// only their alpha is read.
    static PictureCoverage of(const std::uint8_t* rgba, int width, int height);
};

} // namespace ze
