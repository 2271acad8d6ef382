#pragma once
// The process-wide cache of named sprite frames, filled from atlas files.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace ze {

class SpriteFrame;
struct SpriteAtlas;

/// Sprite frames by name. Atlas files (see `SpriteAtlas`) add their frames
/// under their frame names; a name already present is replaced. The cache
/// remembers which file added which names so that a file's frames can be
/// removed again. Rendering thread only.
class SpriteFrameCache {
public:
    /// The process-wide cache.
    static SpriteFrameCache& shared();

    /// Adds the frames of an atlas file and loads its picture through the
    /// texture cache. False (nothing added, one trace line) when the file is
    /// missing or damaged, the picture cannot be loaded, or a frame's
    /// rectangle leaves the picture. Adding a loaded file again re-reads it.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    /// Adds the frames of an atlas already read (the picture is loaded as above).
    bool addSpriteFrames(const SpriteAtlas& atlas, const std::string& plistFile);
    /// Adds one frame under `name` (retained), replacing any other.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame named `name`, or null with the trace line
    /// "sprite frames: no frame 'name'". Owned by the cache.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// True when `plistFile` was added and not removed since.
    bool isFileLoaded(const std::string& plistFile) const;

    /// Removes the frames that `plistFile` added (those still under its names).
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrameByName(const std::string& name);
    /// Removes every frame that nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();

    /// Number of frames.
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Atlas file -> the frames it added, to remove exactly those.
    std::unordered_map<std::string, std::vector<std::pair<std::string, SpriteFrame*>>> files_;
};

} // namespace ze
