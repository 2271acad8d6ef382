#pragma once
// An off-screen target that nodes draw into, shown by its own sprite.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/GLObject.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace ze {

class Renderer;
class Sprite;
class Texture2D;

/// A render target: a texture of `pixelsWide` x `pixelsHigh` pixels with a
/// framebuffer, one pixel per point, origin bottom left.
///
/// Between `begin()` (or `beginWithClear()`) and `end()` everything drawn
/// goes into the target: visit any node with `Renderer::current()` and the
/// identity transform, and it lands at its own position in the target's
/// pixels. Targets nest: a target begun inside another draws into itself
/// until its end, then the outer one continues. Begin and end work inside a
/// frame and outside one (in a touch handler).
///
/// The node shows its picture through its own sprite, a child at (0, 0)
/// with the default centred anchor (so the picture is centred on the node's
/// position; the node's own content size is zero). GL stores the picture
/// bottom row first, so the texture is upside down and the sprite has
/// `isFlipY()` set, which shows it upright; code that copies the sprite
/// keeps the flag set (not toggled). The content is premultiplied and
/// survives a lost GL context when `Renderer::willLoseContext()` ran before
/// the loss.
class RenderTexture : public Node {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// A target of `pixelsWide` x `pixelsHigh` pixels, transparent black.
    /// Null with a trace line when the size is invalid or GL refuses it.
    static RenderTexture* create(int pixelsWide, int pixelsHigh);
    using Node::init;
    bool init(int pixelsWide, int pixelsHigh);

    /// Starts drawing into the target, keeping its content.
    void begin();
    /// Starts drawing into the target after clearing it to (r, g, b, a),
    /// straight colour 0..1.
    void beginWithClear(float r, float g, float b, float a);
    /// Ends drawing into the target (draws what is queued first).
    void end();
    /// Clears the target to (r, g, b, a) (begin, clear, end).
    void clear(float r, float g, float b, float a);
    /// True between begin and end.
    bool isBegun() const { return renderer_ != nullptr; }
    /// Replaces the content with `source`'s, a target of the same size, by
    /// a copy inside GL (what is queued is drawn first): the same pixels as
    /// clearing and drawing its sprite one to one, at a fraction of the
    /// cost. False, nothing changed, when the sizes differ, `source` is this
    /// target or either has no framebuffer (a lost context).
    bool copyFrom(const RenderTexture& source);

    /// The sprite that shows the picture. Owned by this node.
    Sprite* getSprite() const { return sprite_.get(); }
    /// The target's texture. Owned by this node.
    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }

    /// The content as a picture, top row first, straight alpha.
    [[nodiscard]] Image newImage();
    /// Writes the content as a PNG file `name` in the writable directory (an
    /// absolute `name` is used as it is). True when the file was written;
    /// false with a trace line otherwise.
    [[nodiscard]] bool saveToFile(const std::string& name);

    /// Every live target reads its content into memory (before a context loss).
    static void saveAllForContextLoss();
    /// Every live target rebuilds its texture and framebuffer in the current
    /// context and puts back the content saved before the loss (transparent
    /// when none was saved).
    static void restoreAllAfterContextLoss();

protected:
    RenderTexture();
    ~RenderTexture() override;

private:
    bool createFramebuffer();
    std::vector<std::uint8_t> readRaw();

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    GLObject framebuffer_;
    Renderer* renderer_ = nullptr; // while begun; not owned
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::vector<std::uint8_t> savedContent_; // GL row order, premultiplied
};

} // namespace ze
