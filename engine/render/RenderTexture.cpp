/*
 * Makes a texture drawable by attaching it to a framebuffer, and shows it through a child sprite.
 * From begin to end the target sits on the current renderer's target stack, and `renderer_` is set
 * for just that time. Copying and reading back flush the renderer first, so that quads still
 * queued count as drawn. A list of live objects lets the static calls save the pixels before a
 * context loss and rebuild the targets from them afterwards.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScopedFramebuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace ze {

namespace {
// Every live target, for saving and restoring around a lost context.
std::vector<RenderTexture*>& liveTargets() {
    // A function-local static is built on first use, so the list exists by the time the first
    // target registers itself.
    static std::vector<RenderTexture*> targets;
    return targets;
}
} // namespace

RenderTexture::RenderTexture() {
    liveTargets().push_back(this);
}

RenderTexture::~RenderTexture() {
    auto& targets = liveTargets();
    // The list holds plain pointers: a destroyed target left in it would still be followed by the
    // context-loss calls.
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

RenderTexture* RenderTexture::create(int pixelsWide, int pixelsHigh) {
    return makeAutoreleased<RenderTexture>(pixelsWide, pixelsHigh);
}

bool RenderTexture::init(int pixelsWide, int pixelsHigh) {
    if (!Node::init())
        return false;
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("render texture: invalid size %d x %d", pixelsWide, pixelsHigh);
        return false;
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    texture_ = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!createFramebuffer())
        return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_)
        return false;
    sprite_->setFlipY(true);
    addChild(sprite_.get());
    return true;
}

bool RenderTexture::createFramebuffer() {
    // Serves both `init`, where nothing is saved and the texture gets a null pointer, and the
    // rebuild after a context loss, where the saved bytes go back as they were read.
    const void* content = savedContent_.empty() ? nullptr : savedContent_.data();
    if (!texture_->initWithPremultipliedPixels(content, pixelsWide_, pixelsHigh_))
        return false;
    framebuffer_ = GLObject::generate(GLObject::Kind::Framebuffer);
    GLenum status = GL_FRAMEBUFFER_UNSUPPORTED;
    {
        ScopedFramebuffer bound(framebuffer_.name());
        ZE_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                     texture_->getName(), 0));
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status == GL_FRAMEBUFFER_COMPLETE && !content) {
            // A new target starts transparent, whatever the driver left in memory.
            ZE_GL(glDisable(GL_SCISSOR_TEST));
            ZE_GL(glClearColor(0, 0, 0, 0));
            ZE_GL(glClear(GL_COLOR_BUFFER_BIT));
        }
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render texture: framebuffer of %d x %d incomplete (0x%04x)", pixelsWide_, pixelsHigh_,
            status);
        // An empty framebuffer is what `copyFrom`, `saveToFile` and `saveAllForContextLoss` test
        // for before they touch the target.
        framebuffer_.reset();
        return false;
    }
    return true;
}

// ---- drawing into the target ----------------------------------------------------------------

void RenderTexture::begin() {
    assert(!renderer_ && "RenderTexture::begin twice without end");
    if (renderer_)
        return;
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        log("render texture: no renderer, nothing is drawn");
        return;
    }
    renderer_ = renderer;
    // Flushes what was queued for the framebuffer bound so far before it binds this one.
    renderer_->pushTarget(framebuffer_.name(), pixelsWide_, pixelsHigh_);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // With no renderer nothing was bound here, and the clear would wipe whichever framebuffer is.
    if (!renderer_)
        return;
    // Stored colour is premultiplied, like everything drawn into the target.
    ZE_GL(glDisable(GL_SCISSOR_TEST));
    // Half-transparent red (1, 0, 0, 0.5) is stored as (0.5, 0, 0, 0.5).
    ZE_GL(glClearColor(r * a, g * a, b * a, a));
    ZE_GL(glClear(GL_COLOR_BUFFER_BIT));
}

void RenderTexture::end() {
    if (!renderer_)
        return;
    // Draws the quads still queued into this framebuffer before the previous one is bound again.
    renderer_->popTarget();
    renderer_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

bool RenderTexture::copyFrom(const RenderTexture& source) {
    if (&source == this || source.pixelsWide_ != pixelsWide_ || source.pixelsHigh_ != pixelsHigh_ ||
        !framebuffer_ || !source.framebuffer_)
        return false;
    if (Renderer* renderer = Renderer::current())
        renderer->flush();
    ScopedFramebuffer bound(source.framebuffer_.name());
    // The pixels change here without any quad changing, so the renderer, which compares the
    // content generation between frames, has to be told.
    Texture2D::contentChanged();
    GLStateCache::instance().bindTexture2D(0, texture_->getName());
    ZE_GL(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, pixelsWide_, pixelsHigh_));
    return true;
}

// ---- reading back -----------------------------------------------------------------------

std::vector<std::uint8_t> RenderTexture::readRaw() {
    // The cast comes first so that the product is computed in `std::size_t` and not in `int`.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * 4);
    if (Renderer* renderer = Renderer::current())
        renderer->flush();
    ScopedFramebuffer bound(framebuffer_.name());
    ZE_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    ZE_GL(glReadPixels(0, 0, pixelsWide_, pixelsHigh_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()));
    return pixels;
}

Image RenderTexture::newImage() {
    // The raw bytes are bottom row first and premultiplied; both are converted here, and `readRaw`
    // leaves them so that a restore can upload them unchanged.
    Image image(pixelsWide_, pixelsHigh_, readRaw());
    image.flipVertically();
    image.unpremultiplyAlpha();
    return image;
}

bool RenderTexture::saveToFile(const std::string& name) {
    if (name.empty()) {
        log("render texture: cannot save without a file name");
        return false;
    }
    if (!framebuffer_) {
        log("render texture: cannot save '%s': no framebuffer (lost context?)", name.c_str());
        return false;
    }
    std::string path =
        FileUtils::isAbsolutePath(name) ? name : FileUtils::shared().getWritablePath() + name;
    return newImage().savePng(path);
}

// ---- lost contexts ---------------------------------------------------------------------------

void RenderTexture::saveAllForContextLoss() {
    for (RenderTexture* target : liveTargets())
        if (target->framebuffer_)
            target->savedContent_ = target->readRaw();
}

void RenderTexture::restoreAllAfterContextLoss() {
    for (RenderTexture* target : liveTargets()) {
        // The renderer has dropped its target stack by now, so a target caught between begin and
        // end counts as ended, and its later `end()` does nothing.
        target->renderer_ = nullptr;
        if (!target->createFramebuffer())
            log("render texture: cannot rebuild a %d x %d target after a lost context",
                target->pixelsWide_, target->pixelsHigh_);
        // The copy is needed for the upload alone: a 1024 x 1024 target would otherwise hold on to
        // 4 MB.
        target->savedContent_.clear();
        target->savedContent_.shrink_to_fit();
    }
}

} // namespace ze
