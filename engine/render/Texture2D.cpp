/*
 * Creates GL textures from pictures or raw pixels and keeps what the renderer needs to know about
 * them: size, content scale, premultiplication, opaque bounds and coverage. Each init method
 * checks its input, calls upload, and sets those properties only after upload has succeeded.
 * upload replaces the GL object and the pixel size, then applies the sampling mode. The filter
 * last sent to GL is remembered so that repeated requests cost no GL calls. GL work needs a
 * current context.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

namespace ze {

namespace {
// Hands a fresh texture to the autorelease pool, or drops it when `ok` is false.
Texture2D* autoreleasedOrNull(Texture2D* texture, bool ok) {
    // A failed init leaves the creation reference as the one to give back, so the object is
    // released here and the factory returns null.
    if (!ok) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}
} // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* texture = new Texture2D();
    return autoreleasedOrNull(texture, texture->initWithImage(image));
}

Texture2D* Texture2D::createWithData(const void* data, std::size_t dataLength, PixelFormat format,
                                     int pixelsWide, int pixelsHigh, Size contentSize) {
    auto* texture = new Texture2D();
    return autoreleasedOrNull(texture, texture->initWithData(data, dataLength, format, pixelsWide,
                                                             pixelsHigh, contentSize));
}

int Texture2D::maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // size stays 0 when GL does not answer, for instance without a current context; 2048 is then
    // used as the limit.
    return size > 0 ? size : 2048;
}

void Texture2D::setContentScale(float scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(scale > 0)) {
        log("texture: content scale %g refused", static_cast<double>(scale));
        return;
    }
    contentScale_ = scale;
    // The pixel size is fixed and the content size follows from it: 512 x 256 pixels at scale 2
    // give 256 x 128 points.
    contentSize_ =
        Size(static_cast<float>(pixelsWide_) / scale, static_cast<float>(pixelsHigh_) / scale);
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.width() > maxTextureSize() || image.height() > maxTextureSize()) {
        log("texture: a %d x %d picture exceeds the GL limit of %d pixels", image.width(),
            image.height(), maxTextureSize());
        return false;
    }
    // Premultiply on upload so that linear filtering never bleeds the colour
    // of transparent pixels into their neighbours.
    // The same pass finds the box of the pixels that are not transparent.
    std::vector<std::uint8_t> pixels(image.data(), image.data() + image.byteSize());
    const int width = image.width();
    const int height = image.height();
    // The box starts inside out, so the first visible pixel sets all four sides. If there is none,
    // right stays -1, which is tested after the upload.
    int left = width, right = -1, top = height, bottom = -1;
    bool opaque = true;
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, i += 4) {
            unsigned a = pixels[i + 3];
            if (a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // Full alpha leaves the colour unchanged, so the multiplication is skipped.
            if (a == 255)
                continue;
            opaque = false;
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100. At alpha 0 the colour becomes 0. The alpha byte itself is not touched,
            // so the coverage built later still sees the original alpha.
            for (int c = 0; c < 3; ++c)
                pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    }
    if (!upload(pixels.data(), PixelFormat::RGBA8888, width, height))
        return false;
    // Uses the content scale already set on this texture, unlike the raw-pixel init methods, which
    // reset it to 1.
    contentSize_ =
        Size(static_cast<float>(width) / contentScale_, static_cast<float>(height) / contentScale_);
    premultiplied_ = true;
    opaque_ = opaque;
    coverage_ = PictureCoverage::of(pixels.data(), width, height);
    hasCoverage_ = true;
    // A fully transparent picture gets an empty rectangle.
    if (right < 0) {
        opaqueBounds_ = Rect();
    } else {
        // One pixel of margin: a sprite scaled or placed between pixels
        // samples the texels next to the box's edge too.
        left = std::max(left - 1, 0);
        top = std::max(top - 1, 0);
        right = std::min(right + 1, width - 1);
        bottom = std::min(bottom + 1, height - 1);
        // The sides are inclusive pixel indices, hence the + 1. Visible columns 3 to 5 in a
        // picture 10 wide widen to 2 to 6, giving x 2 and width 5; at the picture's edge the
        // margin is clamped away.
        opaqueBounds_ =
            Rect(static_cast<float>(left), static_cast<float>(top),
                 static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1));
    }
    return true;
}

// For pixels that were not scanned: claims no opacity and no coverage, and takes the full picture
// as bounds, so nothing visible is cut off. Call it after upload, which sets the pixel size read
// here.
void Texture2D::setWholeBounds() {
    opaque_ = false;
    coverage_ = {};
    hasCoverage_ = false;
    opaqueBounds_ = Rect(0, 0, static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

bool Texture2D::initWithData(const void* data, std::size_t dataLength, PixelFormat format,
                             int pixelsWide, int pixelsHigh, Size contentSize) {
    if (!data) {
        log("texture: no pixel data");
        return false;
    }
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > maxTextureSize() ||
        pixelsHigh > maxTextureSize()) {
        log("texture: invalid size %d x %d pixels (limit %d)", pixelsWide, pixelsHigh,
            maxTextureSize());
        return false;
    }
    // Each factor is widened before multiplying, since the product can exceed int: 32768 x 16384
    // pixels of 4 bytes is 2147483648.
    std::size_t needed = static_cast<std::size_t>(pixelsWide) *
                         static_cast<std::size_t>(pixelsHigh) *
                         static_cast<std::size_t>(bytesPerPixel(format));
    if (dataLength < needed) {
        log("texture: %zu bytes of pixel data, %d x %d %s needs %zu", dataLength, pixelsWide,
            pixelsHigh, format == PixelFormat::A8 ? "A8" : "RGBA8888", needed);
        return false;
    }
    if (!upload(data, format, pixelsWide, pixelsHigh))
        return false;
    // The caller's content size is taken as given and may differ from the pixel size, for instance
    // when the texture is padded.
    contentSize_ = contentSize;
    contentScale_ = 1;
    setWholeBounds();
    // An alpha-only texture is drawn by a program that multiplies the
    // (premultiplied) vertex colour by its alpha.
    premultiplied_ = format == PixelFormat::A8;
    return true;
}

// No length is passed, so the buffer must hold at least pixelsWide x pixelsHigh x 4 bytes in
// tightly packed rows, with the colour already multiplied by alpha.
bool Texture2D::initWithPremultipliedPixels(const void* pixels, int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > maxTextureSize() ||
        pixelsHigh > maxTextureSize()) {
        log("texture: invalid size %d x %d pixels (limit %d)", pixelsWide, pixelsHigh,
            maxTextureSize());
        return false;
    }
    if (!upload(pixels, PixelFormat::RGBA8888, pixelsWide, pixelsHigh))
        return false;
    contentSize_ = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    contentScale_ = 1;
    premultiplied_ = true;
    setWholeBounds();
    return true;
}

namespace {
// One counter shared by all textures; a changed value says that some texture's content may have
// changed, not which one.
std::uint64_t generation = 0;
} // namespace

std::uint64_t Texture2D::contentGeneration() {
    return generation;
}

void Texture2D::contentChanged() {
    ++generation;
}

bool Texture2D::upload(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh) {
    // Counted before anything can fail, so a refused upload also moves the generation on.
    contentChanged();
    GLObject texture = GLObject::generate(GLObject::Kind::Texture);
    if (!texture) {
        log("texture: cannot create a GL texture (no current context?)");
        return false;
    }
    GLStateCache& cache = GLStateCache::instance();
    cache.bindTexture2D(0, texture.name());
    GLenum glFormat = format == PixelFormat::A8 ? GL_ALPHA : GL_RGBA;
    // Rows of A8 pictures (641 wide, for one) are not 4-byte aligned.
    ZE_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    // Drop stale errors so the check below sees this upload's only.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // OpenGL ES 2 requires the internal format to equal the pixel format, so the same constant is
    // passed for both.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), pixelsWide, pixelsHigh, 0,
                 glFormat, GL_UNSIGNED_BYTE, pixels);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("texture: GL refused a %d x %d texture (error 0x%04x)", pixelsWide, pixelsHigh, error);
        return false;
    }
    // Reached only after GL accepted the pixels; until here a failure leaves the previous texture
    // and its size in place.
    texture_ = std::move(texture);
    // 0 is no GL filter, so the call to applySampling below cannot take its early return and sets
    // up the new GL object in full.
    appliedFilter_ = 0;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = format;
    applySampling(aliased_ ? GL_NEAREST : GL_LINEAR);
    return true;
}

void Texture2D::applySampling(GLint filter) {
    // Animations set their atlas's sampling each time they are built, and
    // the renderer switches it between batches: only a change reaches GL.
    if (!texture_ || filter == appliedFilter_)
        return;
    GLStateCache::instance().bindTexture2D(0, texture_.name());
    // GL's default minifying filter expects mipmaps, and upload supplies only level 0, so the
    // texture would be incomplete without this.
    ZE_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    ZE_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    // Wrapping never changes afterwards, so it is set once per GL object, on the first call after
    // an upload.
    if (appliedFilter_ == 0) {
        ZE_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        ZE_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    }
    appliedFilter_ = filter;
}

void Texture2D::useFiltering(bool nearest) {
    // Leaves aliased_ alone: this is a switch for the current drawing, and the next upload returns
    // to the texture's own setting.
    applySampling(nearest ? GL_NEAREST : GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    // Remembered even when there is no GL texture yet; applySampling then does nothing and upload
    // applies the choice later.
    aliased_ = true;
    applySampling(GL_NEAREST);
}

void Texture2D::setAntiAliasTexParameters() {
    aliased_ = false;
    applySampling(GL_LINEAR);
}

} // namespace ze
