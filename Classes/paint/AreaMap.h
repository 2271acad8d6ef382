#pragma once
// A garment's area map: which area every pixel of the dress picture is in.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

/// The raw area map of a garment: one unsigned byte per pixel of the 641 x
/// 641 dress picture, rows from the top, each row left to right. 255 means
/// "no area" (outside the garment or on its outline).
///
/// A map that is missing or shorter than the picture is refused as a whole:
/// it stays empty and `areaAt` finds no area anywhere, so no stroke can read
/// past its end.
class AreaMap {
public:
    /// Dress picture size, pixels.
    static constexpr int kWidth = 641;
    static constexpr int kHeight = 641;
    /// The picture's centre: where a picture the size of the dress sits in a
    /// target of that size.
    static constexpr ze::Vec2 kCentre{kWidth / 2.0f, kHeight / 2.0f};
    /// Bytes of a complete map.
    static constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight;
    /// The value of pixels that belong to no area.
    static constexpr int kNoArea = 255;

    /// Reads `file` (an asset path) whole. False, with one trace line, when
    /// it is missing or short; the map is then empty.
    bool load(const std::string& file);
    /// Takes `bytes` as the map; false (and empty) when short. Longer input
    /// keeps only the picture's bytes.
    bool assign(std::vector<std::uint8_t> bytes);
    /// True while the map holds a whole picture.
    bool isLoaded() const { return !bytes_.empty(); }
    /// The map's bytes (empty when refused).
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    /// The byte index read for point `q` (dress-picture coordinates, from the
    /// top left, y down): row times width plus column, each truncated toward
    /// zero, then clamped to 0 .. (W - 1) x (H - 1). The index is not checked
    /// per axis, so a point beside the picture reads a neighbouring row.
    static int pickIndex(ze::Vec2 q);
    /// The area under `q` (see `pickIndex`), or `kNoArea` when the map is empty.
    int areaAt(ze::Vec2 q) const;

private:
    std::vector<std::uint8_t> bytes_;
};
