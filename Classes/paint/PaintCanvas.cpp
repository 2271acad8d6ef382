/*
 * Paints by drawing a sprite of the garment texture, through a fragment program, into a render
 * texture shown on the screen. The ready() method rebuilds whatever is stale and sends the
 * uniforms; pickArea() then fixes the area, and each placeStamp() followed by stamp() adds one
 * mark. A colour or stamp side given to the setters reaches the program only at the next ready(),
 * so that call must come between a change and the drawing.
 */
#include "paint/PaintCanvas.h"

#include <cstdint>
#include <optional>

#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace {
constexpr const char* kBrushShader = "brush.fsh";
constexpr float kDressWidth = AreaMap::kWidth;
constexpr float kDressHeight = AreaMap::kHeight;
// A value no area has: the brush discards every fragment.
constexpr int kNoMatchingArea = -1;
} // namespace

// The program and the area map are left to the first ready(), which builds them because rebuild_
// starts true. A garment texture that does not load does not make the result false: the canvas is
// shown, but pickArea() then refuses every point.
bool PaintCanvas::create(ze::Node* screen, ze::Vec2 centre, ze::Vec2 origin,
                         const DoodleInfo& info) {
    info_ = info;
    origin_ = origin;
    canvas_ =
        ze::RenderTexture::create(static_cast<int>(kDressWidth), static_cast<int>(kDressHeight));
    if (canvas_) {
        canvas_->setPosition(centre);
        screen->addChild(canvas_.get());
    }
    buildBrush();
    return canvas_ != nullptr;
}

void PaintCanvas::buildBrush() {
    garmentTexture_ = ze::TextureCache::shared().addImage(info_.textureFile);
    brush_ = garmentTexture_ ? ze::Sprite::createWithTexture(garmentTexture_.get()) : nullptr;
    if (!brush_) {
        ze::log("PaintDressView: the garment texture '%s' does not load; painting is off",
                info_.textureFile.c_str());
        return;
    }
    if (program_)
        brush_->setShaderProgram(program_.get());
}

void PaintCanvas::buildProgram() {
    // Dropped first, so that a failure at any step below leaves null, which ready() and pickArea()
    // take as painting being off.
    program_ = nullptr;
    auto& files = ze::FileUtils::shared();
    std::optional<std::string> fragment =
        files.getStringFromFile(files.fullPathForFilename(kBrushShader));
    if (fragment) {
        ze::GLProgram* p =
            ze::GLProgram::create(ze::GLProgram::kPositionTextureA8ColorVertex, *fragment);
        if (p) {
            // GL applies attribute locations at link time, so both must be bound before link().
            p->bindAttribLocation(ze::GLProgram::kAttribNamePosition,
                                  ze::GLProgram::kAttribPosition);
            p->bindAttribLocation(ze::GLProgram::kAttribNameTexCoord,
                                  ze::GLProgram::kAttribTexCoord);
            if (p->link()) {
                p->updateUniforms();
                program_ = p;
            }
        }
    }
    if (!program_)
        ze::log("PaintDressView: the brush program '%s' does not build; painting is off",
                kBrushShader);
    else
        program_->setUniform("u_area", area_);
}

void PaintCanvas::ready() {
    // A pause released the brush; a foreground without a new context brings
    // no resume, so the brush is made again when it is next needed.
    if (!brush_ && !garmentTexture_) {
        ze::log("PaintDressView: the brush was released; building it again");
        buildBrush();
        rebuild_ = true;
    }
    if (rebuild_ || areaMapFile_ != info_.areaFile) {
        // Noted before the load, so that a map that fails is not read again at every call, only
        // after a rebuild or for another file.
        areaMapFile_ = info_.areaFile;
        areaTexture_ = nullptr;
        if (areaMap_.load(info_.areaFile)) {
            const std::vector<std::uint8_t>& bytes = areaMap_.bytes();
            areaTexture_ = ze::Texture2D::createWithData(
                bytes.data(), bytes.size(), ze::PixelFormat::A8, static_cast<int>(kDressWidth),
                static_cast<int>(kDressHeight), ze::Size(kDressWidth, kDressHeight));
            if (areaTexture_)
                areaTexture_->setAliasTexParameters(); // indices must never blend
        }
    }
    if (rebuild_ || !brushTip_)
        brushTip_ = ze::TextureCache::shared().addImage(info_.brushTipFile);
    if (rebuild_ || !program_)
        buildProgram();
    rebuild_ = false;
    if (!program_)
        return;
    // A rebuilt program is a new object, and the sprite would otherwise go on holding the old one.
    if (brush_)
        brush_->setShaderProgram(program_.get());
    program_->setUniform("u_brushTexture", 1);
    program_->setUniform("u_areaTexture", 2);
    program_->setUniform("u_maskSize", mask_.width, mask_.height);
    program_->setUniform("u_dressSize", kDressWidth, kDressHeight);
    program_->setUniform("u_color", colour_.r, colour_.g, colour_.b, 1.0f);
    program_->use();
    bindTextures();
}

void PaintCanvas::bindTextures() {
    auto& cache = ze::GLStateCache::instance();
    cache.bindTexture2D(1, brushTip_ ? brushTip_->getName() : 0);
    cache.bindTexture2D(2, areaTexture_ ? areaTexture_->getName() : 0);
    cache.activeTexture(0);
}

void PaintCanvas::warmUp() {
    if (!brush_ || !program_ || !canvas_ || !areaTexture_)
        return;
    // The stamp is placed inside the canvas so that fragments really run. Since area_ itself is
    // untouched, it can restore the uniform afterwards.
    program_->setUniform("u_area", kNoMatchingArea);
    placeStamp({origin_.x + AreaMap::kCentre.x, origin_.y + AreaMap::kCentre.y});
    stamp();
    program_->setUniform("u_area", area_);
}

bool PaintCanvas::pickArea(ze::Vec2 p) {
    if (!areaMap_.isLoaded() || !program_ || !brush_)
        return false;
    int area = areaMap_.areaAt(p - origin_);
    ze::log("area = %d", area);
    if (area == AreaMap::kNoArea)
        return false;
    area_ = area;
    program_->setUniform("u_area", area);
    return true;
}

void PaintCanvas::placeStamp(ze::Vec2 p) {
    if (!brush_ || !program_)
        return;
    ze::Vec2 q = p - origin_;
    float w = mask_.width;
    float h = mask_.height;
    // The sprite shows the very piece of garment texture that lies under the stamp, so texels land
    // where they belong on the dress. With a 60-point stamp at q = (100, 200), the rectangle
    // starts at (70, 170) and the sprite sits at y = 641 - 200 = 441, because the canvas counts y
    // upwards.
    brush_->setTextureRect(ze::Rect(q.x - w / 2, q.y - h / 2, w, h));
    brush_->setPosition(q.x, kDressHeight - q.y);
    program_->setUniform("u_offset", q.x - w / 2, q.y - h / 2);
}

void PaintCanvas::stamp() {
    if (!brush_ || !canvas_)
        return;
    canvas_->begin();
    bindTextures();
    brush_->visit(*ze::Renderer::current(), ze::AffineTransform::identity());
    canvas_->end();
}

void PaintCanvas::replay(const std::vector<ze::Vec2>& points) {
    if (points.empty() || !brush_)
        return;
    // The area is picked once: later points that cross a border still paint only in the first
    // point's area.
    pickArea(points.front());
    bindTextures();
    ze::Renderer& renderer = *ze::Renderer::current();
    for (ze::Vec2 p : points) {
        placeStamp(p);
        brush_->visit(renderer, ze::AffineTransform::identity());
    }
}

void PaintCanvas::pause() {
    // The cache is asked by pointer, so this comes before the reference is dropped.
    if (garmentTexture_)
        ze::TextureCache::shared().removeTexture(garmentTexture_.get());
    brush_ = nullptr;
    garmentTexture_ = nullptr;
    rebuild_ = true;
}

void PaintCanvas::resume() {
    // The brush comes first, so that ready() does not find it missing and build it a second time.
    // The warm-up comes last because it needs brush, program and area texture together.
    buildBrush();
    rebuild_ = true;
    ready();
    warmUp();
}

void PaintCanvas::release() {
    brush_ = nullptr;
    garmentTexture_ = nullptr;
    brushTip_ = nullptr;
    areaTexture_ = nullptr;
    program_ = nullptr;
}
