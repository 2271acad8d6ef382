#include "engine/render/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace ze {

namespace {
template <class Init> Sprite* autoreleasedOrNull(Sprite* sprite, Init&& init) {
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture2D* texture) {
    Size size = texture->getContentSize();
    return {0, 0, size.width, size.height};
}
} // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

// ---- creation ----------------------------------------------------------------------

Sprite* Sprite::create() {
    return autoreleasedOrNull(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture)
        return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture)
        return nullptr;
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture)
        return nullptr;
    return autoreleasedOrNull(new Sprite(),
                              [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return nullptr;
    return autoreleasedOrNull(new Sprite(), [&](Sprite* s) {
        if (!s->init())
            return false;
        s->setDisplayFrame(frame);
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame)
        return nullptr; // the cache wrote the trace line
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init())
        return false;
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

// ---- picture -------------------------------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frame_ = nullptr;
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, Vec2{}, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, Vec2 offset, Size untrimmedSize) {
    rect_ = rect;
    offset_ = offset;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    RefPtr<SpriteFrame> keep = frame; // may be the frame shown now
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
    frame_ = std::move(keep);
}

void Sprite::setFlipX(bool flip) {
    if (flip == flipX_)
        return;
    flipX_ = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    if (flip == flipY_)
        return;
    flipY_ = flip;
    updateQuad();
}

void Sprite::updateQuad() {
    // Place the trimmed rectangle at its offset from the content's centre; a
    // flip mirrors the offset with the picture.
    Size content = getContentSize();
    float offsetX = flipX_ ? -offset_.x : offset_.x;
    float offsetY = flipY_ ? -offset_.y : offset_.y;
    float x0 = (content.width - rect_.size.width) * 0.5f + offsetX;
    float y0 = (content.height - rect_.size.height) * 0.5f + offsetY;
    float x1 = x0 + rect_.size.width;
    float y1 = y0 + rect_.size.height;

    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (texture_ && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        auto w = static_cast<float>(texture_->getPixelsWide());
        auto h = static_cast<float>(texture_->getPixelsHigh());
        u0 = rect_.origin.x / w;
        u1 = (rect_.origin.x + rect_.size.width) / w;
        vTop = rect_.origin.y / h;
        vBottom = (rect_.origin.y + rect_.size.height) / h;
    }
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(vTop, vBottom);

    localQuad_.bl.x = x0;
    localQuad_.bl.y = y0;
    localQuad_.bl.u = u0;
    localQuad_.bl.v = vBottom;
    localQuad_.br.x = x1;
    localQuad_.br.y = y0;
    localQuad_.br.u = u1;
    localQuad_.br.v = vBottom;
    localQuad_.tl.x = x0;
    localQuad_.tl.y = y1;
    localQuad_.tl.u = u0;
    localQuad_.tl.v = vTop;
    localQuad_.tr.x = x1;
    localQuad_.tr.y = y1;
    localQuad_.tr.u = u1;
    localQuad_.tr.v = vTop;
}

// ---- drawing state -----------------------------------------------------------------------

void Sprite::setShaderProgram(GLProgram* program) {
    program_ = program;
}

GLProgram* Sprite::getShaderProgram() const {
    if (program_)
        return program_.get();
    bool alphaOnly = texture_ && texture_->getPixelFormat() == PixelFormat::A8;
    return GLProgram::standard(alphaOnly ? StandardProgram::PositionTextureA8Color
                                         : StandardProgram::PositionTextureColor);
}

void Sprite::setBlendFunc(BlendFunc blend) {
    blend_ = blend;
    blendSet_ = true;
}

BlendFunc Sprite::getBlendFunc() const {
    if (blendSet_)
        return blend_;
    return !texture_ || texture_->hasPremultipliedAlpha() ? kBlendPremultiplied
                                                          : kBlendStraightAlpha;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!texture_)
        return;
    GLProgram* program = getShaderProgram();
    if (!program)
        return;
    unsigned opacity = getDisplayedOpacity();
    Color3B color = getColor();
    std::uint8_t r = color.r, g = color.g, b = color.b;
    if (texture_->hasPremultipliedAlpha() && opacity != 255) {
        r = static_cast<std::uint8_t>((r * opacity + 127) / 255);
        g = static_cast<std::uint8_t>((g * opacity + 127) / 255);
        b = static_cast<std::uint8_t>((b * opacity + 127) / 255);
    }
    auto a = static_cast<std::uint8_t>(opacity);

    Quad quad = localQuad_;
    for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        float x = v->x, y = v->y;
        v->x = t.a * x + t.c * y + t.tx;
        v->y = t.b * x + t.d * y + t.ty;
        v->r = r;
        v->g = g;
        v->b = b;
        v->a = a;
    }
    renderer.drawQuad(quad, texture_.get(), program, getBlendFunc());
}

std::string Sprite::describePicture() const {
    if (frame_ && !frame_->getName().empty())
        return frame_->getName();
    if (texture_)
        return texture_->getPath();
    return {};
}

} // namespace ze
