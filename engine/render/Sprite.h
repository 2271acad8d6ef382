#pragma once
// A node that shows a texture, a rectangle of one, or a sprite frame.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace ze {

class GLProgram;
class SpriteFrame;
class Texture2D;

/// A textured rectangle: a picture file, a texture, a rectangle of a texture
/// or a (possibly trimmed) sprite frame.
///
/// Geometry: the content size is the untrimmed picture size (points = pixels);
/// the texture rectangle (pixels, origin top left of the texture) is drawn at
/// its trim offset from the content's centre. Flips mirror the picture in
/// its content box. Colour: the node's colour multiplies the texture (a grey
/// tint of (128, 128, 128) halves it), the displayed opacity fades it.
/// Drawing: through the renderer's batches with the standard program for the
/// texture's format, unless a program is set with `setShaderProgram`. A
/// sprite without a texture draws nothing. A sprite showing a whole picture
/// (made from a file or a texture, no rectangle given) draws only the
/// picture's opaque bounds, unless it has a program of its own or a blend
/// function under which a transparent texel would change the target: the
/// pixels are the same, the transparent margins cost nothing. Drawn upright
/// (no turn or skew), a picture or a frame of one is drawn as a mesh over
/// its visible texels (`PictureCoverage`): transparent rows and runs left
/// out, large opaque insides without blending at full opacity. Its content
/// size, box and texture rectangle stay those of the whole picture. An
/// opaque picture drawn at full opacity with the standard blending is drawn
/// with blending off, to the same pixels.
class Sprite : public Node {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// A sprite without a texture (set one later). Autoreleased.
    static Sprite* create();
    /// The picture `file` (through the texture cache). Null, with a trace
    /// line, when the file is missing or undecodable.
    static Sprite* create(const std::string& file);
    /// A rectangle (pixels, origin top left) of the picture `file`.
    static Sprite* create(const std::string& file, const Rect& rect);
    /// The whole of `texture` (retained). Null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);
    /// A rectangle of `texture`. Null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A sprite frame (retained). Null when `frame` is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache. Null, with a trace
    /// line, when the cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;

    // ---- picture ---------------------------------------------------------------

    /// Replaces the texture (retained), keeping the texture rectangle; null
    /// leaves nothing to draw.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Shows `rect` of the texture (pixels, origin top left; may reach past
    /// the texture's edges, which clamp) untrimmed: the content size becomes
    /// the rectangle's size in points (pixels over the texture's content
    /// scale).
    void setTextureRect(const Rect& rect);
    /// Shows `rect` (pixels) trimmed from a picture of `untrimmedSize`
    /// (content size, points), its centre `offset` points (y up) from the
    /// content's centre. The rectangle is drawn at its size in points.
    void setTextureRect(const Rect& rect, Vec2 offset, Size untrimmedSize);
    /// The texture rectangle, pixels, origin top left.
    const Rect& getTextureRect() const { return rect_; }
    /// Shows `frame` (retained): its texture, rectangle, offset and size.
    /// Null is ignored.
    void setDisplayFrame(SpriteFrame* frame);
    /// The frame shown, or null when the sprite shows a texture directly.
    SpriteFrame* getDisplayFrame() const { return frame_.get(); }
    /// True when the sprite shows exactly `frame`.
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

    /// Mirrors the picture left-right within its content box.
    void setFlipX(bool flip);
    bool isFlipX() const { return flipX_; }
    /// Mirrors the picture top-bottom within its content box.
    void setFlipY(bool flip);
    bool isFlipY() const { return flipY_; }

    // ---- drawing state ----------------------------------------------------------------

    /// Draws with `program` (retained) instead of the standard one; null
    /// restores the standard program. Its uniforms may be set at any time:
    /// such a sprite is drawn at once, not batched.
    void setShaderProgram(GLProgram* program);
    /// The program in use (the standard one unless set).
    GLProgram* getShaderProgram() const;
    /// Sets the blend function; otherwise it follows the texture (premultiplied
    /// pictures: ONE, ONE_MINUS_SRC_ALPHA; raw RGBA: SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// The frame name, or the picture file, or empty.
    std::string describePicture() const override;

protected:
    Sprite();
    ~Sprite() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect);
    /// Rebuilds the quad in node space after a change of picture or flips.
    void updateQuad();
    /// Builds the mesh of the rectangle shown from the picture's coverage.
    void buildMesh(Size content, bool wholeShown);
    /// The quad in node space (positions in points, texture coordinates) of
    /// the whole texture rectangle.
    const Quad& localQuad() const { return localQuad_; }

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    RefPtr<GLProgram> program_;
    Rect rect_;
    Vec2 offset_;
    BlendFunc blend_;
    bool blendSet_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    // The texture rectangle is the whole picture, not one asked for.
    bool wholePicture_ = false;
    // trimmedQuad_ holds the picture's opaque bounds (trimBounds_, as the
    // texture had them when the quad was built).
    bool trimmed_ = false;
    Rect trimBounds_;
    Quad localQuad_;
    Quad trimmedQuad_;
    // With meshed_, the rectangle shown is drawn as these quads (node
    // space) over its visible texels: the ones to blend and the opaque
    // insides.
    bool meshed_ = false;
    std::vector<Quad> meshBlended_;
    std::vector<Quad> meshOpaque_;
};

} // namespace ze
