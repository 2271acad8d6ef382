#include "engine/render/Sprite.h"

#include <algorithm>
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
// Takes over the reference that came with `new`: a failed init gives it up at once, otherwise the
// autorelease pool does later, so a caller that keeps the sprite must retain it.
template <class Init> Sprite* autoreleasedOrNull(Sprite* sprite, Init&& init) {
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

/// Texels per point of `texture` (1 without one).
float texelsPerPoint(const Texture2D* texture) {
    return texture ? texture->getContentScale() : 1.0f;
}

/// The texels of `texture`'s content: its content size times its scale.
Rect wholeTexture(const Texture2D* texture) {
    Size size = texture->getContentSize();
    const float k = texelsPerPoint(texture);
    return {0, 0, size.width * k, size.height * k};
}

/// A quad showing `rect` (texels) of `texture` centred `offset` points from
/// the centre of a `content` box, mirrored as asked.
Quad makeQuad(const Texture2D* texture, const Rect& rect, Vec2 offset, Size content, bool flipX,
              bool flipY) {
    // A flip mirrors the offset with the picture.
    float offsetX = flipX ? -offset.x : offset.x;
    float offsetY = flipY ? -offset.y : offset.y;
    const float k = texelsPerPoint(texture);
    float x0 = (content.width - rect.size.width / k) * 0.5f + offsetX;
    float y0 = (content.height - rect.size.height / k) * 0.5f + offsetY;
    float x1 = x0 + rect.size.width / k;
    float y1 = y0 + rect.size.height / k;

    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        auto w = static_cast<float>(texture->getPixelsWide());
        auto h = static_cast<float>(texture->getPixelsHigh());
        u0 = rect.origin.x / w;
        u1 = (rect.origin.x + rect.size.width) / w;
        vTop = rect.origin.y / h;
        vBottom = (rect.origin.y + rect.size.height) / h;
    }
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(vTop, vBottom);

    Quad quad;
    quad.bl.x = x0;
    quad.bl.y = y0;
    quad.bl.u = u0;
    quad.bl.v = vBottom;
    quad.br.x = x1;
    quad.br.y = y0;
    quad.br.u = u1;
    quad.br.v = vBottom;
    quad.tl.x = x0;
    quad.tl.y = y1;
    quad.tl.u = u0;
    quad.tl.v = vTop;
    quad.tr.x = x1;
    quad.tr.y = y1;
    quad.tr.u = u1;
    quad.tr.v = vTop;
    return quad;
}

/// True when a fully transparent (premultiplied zero) texel leaves the
/// target as it was under `blend`, so that leaving it out changes nothing.
bool transparentKeepsTarget(BlendFunc blend) {
    // The target is multiplied by the dst factor, which is 1 for GL_ONE and 1 - 0 = 1 for the
    // other two when the source is zero.
    return blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA ||
           blend.dst == GL_ONE_MINUS_SRC_COLOR;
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
    Sprite* sprite = createWithTexture(texture, wholeTexture(texture));
    if (sprite) {
        // Set only now because setTextureRect, run during init, clears the flag. The second
        // updateQuad can then trim the border.
        sprite->wholePicture_ = true;
        sprite->updateQuad();
    }
    return sprite;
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
    // The texture comes first, since setTextureRect builds the quad from it.
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

// ---- picture -------------------------------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
    // Rectangle and content size stay as they were, so a texture of another size needs a new
    // rectangle too. Dropping the frame makes describePicture report the texture instead.
    texture_ = texture;
    frame_ = nullptr;
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) {
    const float k = texelsPerPoint(texture_.get());
    setTextureRect(rect, Vec2{}, Size(rect.size.width / k, rect.size.height / k));
}

void Sprite::setTextureRect(const Rect& rect, Vec2 offset, Size untrimmedSize) {
    // An explicit rectangle turns trimming off, even one that covers the whole texture. The
    // content size is set before updateQuad, which centres the picture in it.
    wholePicture_ = false;
    rect_ = rect;
    offset_ = offset;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    RefPtr<SpriteFrame> keep = frame; // may be the frame shown now
    // Assigned directly, because setTexture would first build a quad with the previous rectangle.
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
    Size content = getContentSize();
    localQuad_ = makeQuad(texture_.get(), rect_, offset_, content, flipX_, flipY_);
    // Only a picture shown whole, point for pixel, is trimmed.
    trimmed_ = false;
    meshed_ = false;
    meshBlended_.clear();
    meshOpaque_.clear();
    trimBounds_ = texture_ ? texture_->getOpaqueBounds() : Rect();
    if (!texture_ || !texture_->hasPremultipliedAlpha())
        return;
    Rect whole(0, 0, static_cast<float>(texture_->getPixelsWide()),
               static_cast<float>(texture_->getPixelsHigh()));
    const float k = texelsPerPoint(texture_.get());
    bool wholeShown = wholePicture_ && rect_ == whole &&
                      content == Size(whole.size.width / k, whole.size.height / k);
    if (texture_->getCoverage() && rect_.minX() >= whole.minX() && rect_.minY() >= whole.minY() &&
        rect_.maxX() <= whole.maxX() && rect_.maxY() <= whole.maxY())
        buildMesh(content, wholeShown);
    // Only a picture shown whole, point for pixel, is trimmed.
    if (!wholeShown || (trimBounds_ == whole && !meshed_))
        return;
    trimmed_ = true;
    // The bounds' centre from the rectangle's centre, points, y up.
    Vec2 shift((trimBounds_.midX() - rect_.midX()) / k, (rect_.midY() - trimBounds_.midY()) / k);
    trimmedQuad_ = makeQuad(texture_.get(), trimBounds_, offset_ + shift, content, flipX_, flipY_);
}

void Sprite::buildMesh(Size content, bool wholeShown) {
    // The picture's rectangles of visible texels within the one shown.
    const PictureCoverage* known = texture_->getCoverage();
    if (!known)
        return;
    const PictureCoverage& coverage = *known;
    // Room for the most parts any rectangle of the picture can have: a
    // sprite that shows one frame of an atlas after another allocates once.
    meshBlended_.reserve(coverage.blended.size() + coverage.opaque.size());
    meshOpaque_.reserve(coverage.opaque.size());
    auto cut = [&](const Rect& part, Rect& out) {
        float x0 = std::max(part.minX(), rect_.minX()), x1 = std::min(part.maxX(), rect_.maxX());
        float y0 = std::max(part.minY(), rect_.minY()), y1 = std::min(part.maxY(), rect_.maxY());
        out = Rect(x0, y0, x1 - x0, y1 - y0);
        return x1 > x0 && y1 > y0;
    };
    Rect piece, single;
    float insides = 0;
    for (const Rect& part : coverage.opaque)
        if (cut(part, piece))
            insides += piece.size.width * piece.size.height;
    // Small insides go with the blended parts: a draw call of their own
    // would cost more than blending them.
    bool apart = insides >= static_cast<float>(PictureCoverage::kMinOpaqueTexels);
    std::size_t parts = 0;
    for (const std::vector<Rect>* from : {&coverage.blended, &coverage.opaque})
        for (const Rect& part : *from)
            if (cut(part, piece) && parts++ == 0)
                single = piece;
    // Worth it where it draws less than the rectangle, or its bounds.
    if (parts == 1 && !(apart && insides > 0) &&
        (single == rect_ || (wholeShown && single == trimBounds_)))
        return;
    meshed_ = true;
    const float k = texelsPerPoint(texture_.get());
    auto local = [&](const Rect& part) {
        Vec2 shift((part.midX() - rect_.midX()) / k, (rect_.midY() - part.midY()) / k);
        return makeQuad(texture_.get(), part, offset_ + shift, content, flipX_, flipY_);
    };
    for (const Rect& part : coverage.blended)
        if (cut(part, piece))
            meshBlended_.push_back(local(piece));
    for (const Rect& part : coverage.opaque)
        if (cut(part, piece))
            (apart ? meshOpaque_ : meshBlended_).push_back(local(piece));
}

// ---- drawing state -----------------------------------------------------------------------

void Sprite::setShaderProgram(GLProgram* program) {
    // Null goes back to the standard program.
    program_ = program;
}

GLProgram* Sprite::getShaderProgram() const {
    if (program_)
        return program_.get();
    // Chosen at each call, so it follows a change of texture; an A8 texture carries no colour and
    // needs a program of its own.
    bool alphaOnly = texture_ && texture_->getPixelFormat() == PixelFormat::A8;
    return GLProgram::standard(alphaOnly ? StandardProgram::PositionTextureA8Color
                                         : StandardProgram::PositionTextureColor);
}

void Sprite::setBlendFunc(BlendFunc blend) {
    blend_ = blend;
    // From here on the chosen blending stays, whatever texture is set; until then it follows the
    // texture's alpha.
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
    // The texture may have been loaded again (a lost context) since.
    if (wholePicture_ && texture_->getOpaqueBounds() != trimBounds_)
        updateQuad();
    BlendFunc blend = getBlendFunc();
    bool keeps = !program_ && transparentKeepsTarget(blend);
    bool trim = trimmed_ && keeps;
    if (trim && trimBounds_.size.width <= 0)
        return; // a wholly transparent picture
    unsigned opacity = getDisplayedOpacity();
    Color3B color = getColor();
    std::uint8_t r = color.r, g = color.g, b = color.b;
    if (texture_->hasPremultipliedAlpha() && opacity != 255) {
        r = static_cast<std::uint8_t>((r * opacity + 127) / 255);
        g = static_cast<std::uint8_t>((g * opacity + 127) / 255);
        b = static_cast<std::uint8_t>((b * opacity + 127) / 255);
    }
    auto a = static_cast<std::uint8_t>(opacity);
    // An opaque picture shown opaque replaces what is under it: no blending.
    if (a == 255 && !program_ && blend == kBlendPremultiplied && texture_->isOpaque())
        blend = kBlendReplace;

    auto place = [&](Quad quad) {
        for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            float x = v->x, y = v->y;
            v->x = t.a * x + t.c * y + t.tx;
            v->y = t.b * x + t.d * y + t.ty;
            v->r = r;
            v->g = g;
            v->b = b;
            v->a = a;
        }
        return quad;
    };
    // The mesh only on an upright, unskewed transform: its parts' shared
    // edges then fall on the same pixel rows and columns exactly.
    if (keeps && meshed_ && t.b == 0 && t.c == 0) {
        if (meshBlended_.empty() && meshOpaque_.empty())
            return; // nothing visible in the rectangle shown
        // The opaque inside replaces what is under it at full opacity.
        BlendFunc inside = a == 255 && blend == kBlendPremultiplied ? kBlendReplace : blend;
        std::vector<Quad>& quads = renderer.scratchQuads();
        quads.clear();
        for (const Quad& part : meshBlended_)
            quads.push_back(place(part));
        std::size_t blended = quads.size();
        for (const Quad& part : meshOpaque_)
            quads.push_back(place(part));
        if (inside == blend) {
            renderer.drawQuads(quads.data(), quads.size(), texture_.get(), program, blend);
            return;
        }
        if (blended > 0)
            renderer.drawQuads(quads.data(), blended, texture_.get(), program, blend);
        if (quads.size() > blended)
            renderer.drawQuads(quads.data() + blended, quads.size() - blended, texture_.get(),
                               program, inside);
        return;
    }
    renderer.drawQuad(place(trim ? trimmedQuad_ : localQuad_), texture_.get(), program, blend);
}

std::string Sprite::describePicture() const {
    // The frame's name is preferred, then the texture's path; with neither the result is empty.
    if (frame_ && !frame_->getName().empty())
        return frame_->getName();
    if (texture_)
        return texture_->getPath();
    return {};
}

} // namespace ze
