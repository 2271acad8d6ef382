#pragma once
// One picture of an atlas: a rectangle of a texture with its trimming.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace ze {

class Texture2D;

/// A sprite frame: a texture (retained), the trimmed rectangle in it (pixels,
/// origin top left of the texture), the offset of the trimmed rectangle's
/// centre from the untrimmed picture's centre (points, y up) and the
/// untrimmed size (points), which becomes a sprite's content size.
class SpriteFrame : public Ref {
public:
    /// A frame of `texture` showing `rect` untrimmed (offset 0, original
    /// size = rect size). Null when `texture` is null.
    [[nodiscard]] static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// A trimmed frame. Null when `texture` is null.
    [[nodiscard]] static SpriteFrame* create(Texture2D* texture, const Rect& rect, Vec2 offset,
                                             Size originalSize);

    bool init(Texture2D* texture, const Rect& rect, Vec2 offset, Size originalSize);

    /// The texture (not retained for the caller).
    Texture2D* getTexture() const { return texture_.get(); }
    /// Trimmed rectangle in the texture, pixels, origin top left.
    const Rect& getRect() const { return rect_; }
    /// Centre of the trimmed rectangle minus centre of the untrimmed picture, points, y up.
    Vec2 getOffset() const { return offset_; }
    /// Untrimmed size, points.
    Size getOriginalSize() const { return originalSize_; }

    /// The frame's name in its cache (set by the cache), for state dumps.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    SpriteFrame();

protected:
    ~SpriteFrame() override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

} // namespace ze
