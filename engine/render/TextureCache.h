#pragma once
// The process-wide cache of textures loaded from picture files.

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"

namespace ze {

class Texture2D;

/// Textures by file, so every sprite of one picture shares one texture.
///
/// Keys are resolved paths: a relative asset path goes through
/// `FileUtils::fullPathForFilename` (the asset roots), an absolute path is
/// used as it is. Every method that takes a path accepts either form. The
/// cache holds one reference to each texture. Rendering thread only.
class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache& shared();

    /// The cached texture of `path`, loading the picture on first use. Null
    /// (with one trace line) when the file is missing or cannot be decoded.
    /// The texture is owned by the cache; retain it to keep it past a removal.
    Texture2D* addImage(const std::string& path);
    /// The cached texture of `path`, or null. Never loads.
    Texture2D* getTextureForKey(const std::string& path) const;
    /// The key `path` resolves to (empty when a relative path is in no root).
    std::string keyForPath(const std::string& path) const;

    /// Drops `texture` from the cache (wherever it is cached).
    void removeTexture(Texture2D* texture);
    /// Drops the texture of `path`, if cached; the next `addImage` reads the
    /// file again.
    void removeTextureForKey(const std::string& path);
    /// Drops every texture that nobody but the cache holds.
    void removeUnusedTextures();
    /// Drops every texture.
    void removeAllTextures();
    /// Uploads every cached texture again from its file, in place (sprites
    /// keep their texture objects). Called after a lost GL context. A file
    /// that no longer decodes leaves its texture empty, with a trace line.
    void reloadAllTextures();

    /// Number of cached textures.
    std::size_t count() const { return textures_.size(); }
    /// Pictures `reloadAllTextures` has read and decoded again since the
    /// process started: one per cached texture per lost context.
    std::size_t reloadCount() const { return reloads_; }

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::size_t reloads_ = 0;
};

} // namespace ze
