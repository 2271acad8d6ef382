/*
 * Loads pictures into textures and keeps one per resolved path. A path becomes a key first, the
 * key is looked up, and only a miss reads the file, uploads it and stores the result. The removal
 * methods only give up the map's own reference, so a texture retained elsewhere lives on. After a
 * lost context the keys serve as file names for uploading into the same texture objects.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace ze {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyForPath(const std::string& path) const {
    // An empty path comes back as an empty key, which `addImage` treats as not found.
    if (path.empty() || FileUtils::isAbsolutePath(path))
        return path;
    return FileUtils::shared().fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string key = keyForPath(path);
    if (key.empty()) {
        log("texture: cannot find '%s'", path.c_str());
        return nullptr;
    }
    if (auto found = textures_.find(key); found != textures_.end())
        return found->second.get();
    std::optional<Image> image = Image::loadFile(key);
    if (!image)
        return nullptr; // the decoder wrote the trace line
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!texture->initWithImage(*image))
        return nullptr;
    // A picture of a density variant's root keeps its size in points.
    if (float scale = FileUtils::shared().contentScaleForPath(key); scale != 1)
        texture->setContentScale(scale);
    // Keeps the path as the caller wrote it, while the map uses the resolved key.
    texture->setPath(path);
    // Taken before the move below, which leaves `texture` null.
    Texture2D* result = texture.get();
    textures_.emplace(std::move(key), std::move(texture));
    return result;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(keyForPath(path));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(keyForPath(path));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        // Counted before loading, so a picture that fails counts too.
        ++reloads_;
        std::optional<Image> image = Image::loadFile(key);
        if (!image || !texture->initWithImage(*image))
            log("texture: cannot reload '%s' after a lost context", key.c_str());
    }
}

} // namespace ze
