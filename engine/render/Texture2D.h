#pragma once
// A 2D texture in GL memory, made from a picture or from raw pixels.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLObject.h"
#include "engine/render/PictureCoverage.h"

namespace ze {

class Image;

/// Layout of raw pixels handed to `Texture2D::createWithData`.
enum class PixelFormat : std::uint8_t {
    A8,       ///< one byte per pixel: alpha (or any 8-bit value a shader reads as alpha)
    RGBA8888, ///< four bytes per pixel in memory order red, green, blue, alpha
};

/// A texture: one GL texture object (owned), its size in pixels, its content
/// size in points and its sampling (linear by default, nearest after
/// `setAliasTexParameters()`); edges clamp.
///
/// Textures made from pictures hold premultiplied alpha (the engine blends
/// with ONE, ONE_MINUS_SRC_ALPHA for them); raw RGBA pixels are uploaded as
/// given and blended with SRC_ALPHA, ONE_MINUS_SRC_ALPHA. Reference counted;
/// shared by sprites and the texture cache. When the GL context is lost the
/// texture is empty (`getName()` is 0) until something re-initialises it; the
/// texture cache does that for the textures it holds.
class Texture2D : public Ref {
public:
    /// A texture holding `image` (premultiplied on upload); content size =
    /// pixel size. Null with a trace line when the GL upload fails or the
    /// picture is larger than the GL limit.
    [[nodiscard]] static Texture2D* createWithImage(const Image& image);
    /// A texture from raw pixels: `pixelsWide` x `pixelsHigh` pixels in
    /// `format`, rows from the first in memory (the top of a sprite) on, no
    /// row padding; `contentSize` in points. `data` must hold at least
    /// `pixelsWide * pixelsHigh * bytesPerPixel(format)` bytes; bytes beyond
    /// that are ignored. Null with a trace line ("texture: ...") when `data`
    /// is null or short, or a size is not positive or beyond the GL limit.
    [[nodiscard]] static Texture2D* createWithData(const void* data, std::size_t dataLength,
                                                   PixelFormat format, int pixelsWide,
                                                   int pixelsHigh, Size contentSize);

    /// (Re)initialises from a picture; the previous GL texture is released.
    [[nodiscard]] bool initWithImage(const Image& image);
    /// (Re)initialises from raw pixels, checked as `createWithData`.
    [[nodiscard]] bool initWithData(const void* data, std::size_t dataLength, PixelFormat format,
                                    int pixelsWide, int pixelsHigh, Size contentSize);
    /// (Re)initialises with `pixelsWide` x `pixelsHigh` premultiplied RGBA
    /// pixels in GL row order (first row at t = 0), or undefined content when
    /// `pixels` is null. Render targets use this.
    [[nodiscard]] bool initWithPremultipliedPixels(const void* pixels, int pixelsWide,
                                                   int pixelsHigh);

    /// Nearest-neighbour sampling (for pictures of indices, pixel art).
    void setAliasTexParameters();
    /// Linear sampling (the default).
    void setAntiAliasTexParameters();
    bool isAliased() const { return aliased_; }
    /// Sets GL's sampling of the texture for the draws that follow: nearest
    /// or linear, whatever `isAliased` says. The renderer samples nearest
    /// where a draw puts texels one to one on whole pixels, where both give
    /// the same pixels and nearest costs a software rasterizer far less.
    /// Only a change reaches GL.
    void useFiltering(bool nearest);
    /// True when GL samples the texture nearest now.
    bool samplesNearest() const { return appliedFilter_ == GL_NEAREST; }

    /// The part of the texture worth drawing, pixels, origin top left: for a
    /// picture, the box of its pixels that are not fully transparent, grown
    /// by one pixel on each side (inside the texture) so that linear
    /// filtering at its edges reads the same texels as the whole picture
    /// would; empty when the picture is wholly transparent. For raw pixels
    /// and render targets, the whole texture. Found once per upload.
    const Rect& getOpaqueBounds() const { return opaqueBounds_; }
    /// True for a picture without a single pixel that is not fully opaque
    /// (such a sprite may be drawn without blending); false for raw pixels
    /// and render targets.
    bool isOpaque() const { return opaque_; }
    /// For a picture, the rectangles of texels worth drawing, split into
    /// the parts to blend and opaque insides (`PictureCoverage`); null for
    /// raw pixels and render targets, whose texels are not known. Found
    /// once per upload.
    const PictureCoverage* getCoverage() const { return hasCoverage_ ? &coverage_ : nullptr; }

    /// The GL name; 0 when the texture is empty or its context was lost.
    GLuint getName() const { return texture_.name(); }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    /// Size in points: pixels over the content scale for a picture, as set
    /// at creation for raw pixels and render targets.
    Size getContentSize() const { return contentSize_; }
    /// Texels per point (2 for a picture of the package's 2x variant);
    /// sprites draw texel rectangles at their size over it. 1 unless set:
    /// raw pixels and render targets take their texels as points.
    float getContentScale() const { return contentScale_; }
    /// Sets the content scale (> 0); the content size becomes the pixel size
    /// over it. A picture keeps it across reloads from its file; raw pixels
    /// and render targets go back to 1 when initialised again.
    void setContentScale(float scale);
    PixelFormat getPixelFormat() const { return format_; }
    /// True when colour channels are premultiplied by alpha.
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    /// The file the texture was loaded from (set by the texture cache), or empty.
    const std::string& getPath() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    /// Bytes per pixel of `format`.
    static int bytesPerPixel(PixelFormat format) { return format == PixelFormat::A8 ? 1 : 4; }
    /// The context's largest texture side, pixels.
    static int maxTextureSize();
    /// A count that moves on whenever any texture's texels may have
    /// changed (an upload, a render target drawn into or copied to).
    static std::uint64_t contentGeneration();
    /// Moves `contentGeneration` on.
    static void contentChanged();

    Texture2D() = default;

protected:
    ~Texture2D() override = default;

private:
    bool upload(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh);
    void applySampling(GLint filter);
    void setWholeBounds();

    GLObject texture_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    float contentScale_ = 1;
    Rect opaqueBounds_;
    PictureCoverage coverage_;
    bool hasCoverage_ = false;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultiplied_ = false;
    bool aliased_ = false;
    bool opaque_ = false;
    // The filter last given to GL for texture_ (0 before the first).
    GLint appliedFilter_ = 0;
    std::string path_;
};

} // namespace ze
