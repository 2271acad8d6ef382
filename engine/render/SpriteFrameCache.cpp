/*
 * Keeps sprite frames by name and remembers which atlas file brought in which of them. Loading
 * goes from the atlas reader to the texture cache, then through a bounds check of all frames, and
 * only then are the maps changed. frames_ holds the references that keep frames alive, while
 * files_ holds plain pointers used to recognise a file's own frames on removal. Lookups read
 * frames_ alone.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace ze {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    std::optional<SpriteAtlas> atlas = SpriteAtlas::readFile(plistFile);
    if (!atlas)
        return false;
    return addSpriteFrames(*atlas, plistFile);
}

bool SpriteFrameCache::addSpriteFrames(const SpriteAtlas& atlas, const std::string& plistFile) {
    Texture2D* texture = TextureCache::shared().addImage(atlas.texturePath);
    if (!texture) {
        log("sprite frames: '%s': cannot load its picture '%s'", plistFile.c_str(),
            atlas.texturePath.c_str());
        return false;
    }
    // Check every frame before adding any, so a damaged atlas adds nothing.
    auto pixelsWide = static_cast<float>(texture->getPixelsWide());
    auto pixelsHigh = static_cast<float>(texture->getPixelsHigh());
    for (const SpriteAtlas::Frame& frame : atlas.frames) {
        // Touching the edge is allowed: in a picture 256 wide, x 192 with w 64 ends at 256 and
        // passes. Negative origins were already refused by SpriteAtlas::fromDictionary.
        if (frame.rect.maxX() > pixelsWide || frame.rect.maxY() > pixelsHigh) {
            log("sprite frames: '%s': frame '%s' leaves the %d x %d picture", plistFile.c_str(),
                frame.name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            return false;
        }
    }
    // Comes after the checks, so a failed reload leaves the file's earlier frames in place.
    // Without it, names dropped from the new version would stay in the cache.
    removeSpriteFramesFromFile(plistFile);
    auto& added = files_[plistFile];
    // An atlas of a density variant gives offsets and sizes in its texels.
    const float k = texture->getContentScale();
    for (const SpriteAtlas::Frame& frame : atlas.frames) {
        // With a content scale of 2, an offset of (10, -4) becomes (5, -2) and a 100 x 60 source
        // becomes 50 x 30. The rectangle stays in pixels.
        SpriteFrame* spriteFrame =
            SpriteFrame::create(texture, frame.rect, Vec2(frame.offset.x / k, frame.offset.y / k),
                                Size(frame.sourceSize.width / k, frame.sourceSize.height / k));
        addSpriteFrame(spriteFrame, frame.name);
        added.emplace_back(frame.name, spriteFrame);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    frame->setName(name);
    // Replacing a name drops the cache's reference to the old frame; sprites that retain it keep
    // showing it.
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        log("sprite frames: no frame '%s'", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

bool SpriteFrameCache::isFileLoaded(const std::string& plistFile) const {
    return files_.count(plistFile) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto file = files_.find(plistFile);
    if (file == files_.end())
        return;
    // The recorded pointer is compared, never dereferenced, so it may outlive its frame.
    for (const auto& [name, frame] : file->second) {
        // A later atlas may have replaced the name: leave its frame alone.
        auto found = frames_.find(name);
        if (found != frames_.end() && found->second.get() == frame)
            frames_.erase(found);
    }
    files_.erase(file);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // files_ is left alone, so isFileLoaded still answers true for the atlas that added the name.
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference. erase returns the next iterator, so the loop
        // advances by itself only when the frame is kept.
        if (it->second->referenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    files_.clear();
}

} // namespace ze
