#pragma once
// The sprite-frame atlas property list, read and checked.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace ze {

class Dictionary;

/// The content of an atlas file ("*.plist" beside its picture): the picture's
/// path and one record per frame name. No GL involved, so it can be checked
/// (and fuzzed) alone; `SpriteFrameCache` turns it into frames.
struct SpriteAtlas {
    /// One frame record.
    struct Frame {
        std::string name;
        /// Trimmed rectangle in the picture, pixels, origin top left.
        Rect rect;
        /// Centre of the trimmed rectangle minus centre of the untrimmed picture, points, y up.
        Vec2 offset;
        /// Untrimmed size, points.
        Size sourceSize;
    };

    /// The picture, resolved against the atlas file's folder.
    std::string texturePath;
    /// Frames in file order.
    std::vector<Frame> frames;

    /// Reads an atlas file (looked up through `FileUtils`). Nothing, with one
    /// trace line, when the file is missing or its property list damaged.
    [[nodiscard]] static std::optional<SpriteAtlas> readFile(const std::string& plistFile);
    /// Checks an atlas dictionary; `plistFile` names it in trace lines and
    /// anchors the picture's relative path. Required: "texture" (text),
    /// "frames" (a dictionary of dictionaries with numbers "x", "y" >= 0 and
    /// "w", "h" > 0). Optional: "offsetX", "offsetY" (0) and "sourceW",
    /// "sourceH" (> 0; default "w", "h"). Any damage refuses the whole atlas
    /// with one trace line "atlas: 'file': frame 'name': why".
    [[nodiscard]] static std::optional<SpriteAtlas> fromDictionary(const Dictionary& atlas,
                                                                   const std::string& plistFile);
};

} // namespace ze
