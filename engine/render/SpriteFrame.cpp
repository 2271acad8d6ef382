/*
 * Builds immutable-looking frame records in two steps: both `create` overloads end in `init`, the
 * untrimmed one by passing a zero offset and the rectangle's own size.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace ze {

SpriteFrame::SpriteFrame() = default;
SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, Vec2{}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, Vec2 offset,
                                 Size originalSize) {
    return makeAutoreleased<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, Vec2 offset, Size originalSize) {
    // Tested before any member is written; the `create` functions return null in this case.
    if (!texture)
        return false;
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

} // namespace ze
