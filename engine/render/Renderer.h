#pragma once
// The sprite batcher: turns the scene graph's quads into few GL draw calls.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GLObject.h"
#include "engine/render/HiddenPartCutter.h"
#include "engine/render/Image.h"
#include "engine/render/Quad.h"
#include "engine/runtime/FrameSink.h"

namespace ze {

class GLProgram;
class GLView;
class Texture2D;

/// Draws quads in the order they are given, joining neighbours that share a
/// texture, a program and a blend function into one draw call.
///
/// Nodes call `drawQuad()` from `draw()`; the quads wait in a buffer until the
/// state changes, the buffer is full, a render target begins or ends, GL
/// state is changed through the `GLStateCache` or a `GLProgram` uniform
/// setter, or the frame ends. A sprite with a program of its own (not a
/// standard one) is drawn at once, so uniforms set between two such draws
/// apply to each.
///
/// Coordinates: during a frame the target is the default framebuffer, and the
/// projection maps the design area (points, origin bottom left) onto the
/// show-all viewport of the `GLView`; the bars outside it are black. A render
/// target pushes its own projection: its pixels, one per point, origin
/// bottom left.
///
/// Sampling: a batch whose every quad puts its texels one to one on whole
/// pixels (axis-aligned, unscaled on the target's pixels, corners on pixel
/// and texel edges) samples its texture nearest, which gives the pixels that
/// linear filtering would at a fraction of a software rasterizer's work;
/// any other quad in the batch makes it linear again. Programs of one's own
/// sample as their texture is set.
///
/// Colour: a batch of the standard sprite program whose every vertex is
/// opaque white draws with the texture-only program (the same pixels, with
/// less work for every pixel).
///
/// Hidden work: an opaque quad drawn without blending that covers the whole
/// viewport of the target hides everything queued for that target before
/// it, which is then dropped unsent. Within what one flush draws, the parts
/// of upright quads under a later upright quad drawn without blending are
/// cut away (`HiddenPartCutter`), and the window is not cleared when its
/// first quad so drawn covers all of it.
///
/// One renderer per GL context, made while the context is current, used on
/// the rendering thread. In a steady state a frame allocates nothing.
class Renderer final : public FrameSink {
public:
    /// Counters of the frame in progress (or the last one, after `endFrame`).
    struct FrameStats {
        /// glDrawElements calls.
        unsigned drawCalls = 0;
        /// Quads drawn.
        unsigned quads = 0;
        /// Seconds spent inside GL calls while drawing batches (measured
        /// only with `setMeasureGLTime(true)`).
        double glSeconds = 0;
        /// The frame drew nothing: it would have drawn what the last one
        /// did (`setKeepsUnchangedFrames`), which is still in the framebuffer.
        bool kept = false;
        /// Quads cut or dropped because later opaque ones hid parts of them.
        unsigned hiddenCut = 0;
        /// Only window pixels within this box were drawn again, the rest
        /// kept from the last frame (`setRedrawsOnlyChanges`); empty when
        /// drawn whole.
        FrameDamage::Box redrawn;
        /// The boxes drawn again (each a pass over the frame's quads).
        unsigned redrawnBoxes = 0;
    };

    /// One draw call of a recorded frame (see `setCapture`).
    struct CapturedBatch {
        GLuint program = 0;
        GLuint texture = 0;
        /// The texture object behind `texture` (null when untextured).
        const Texture2D* source = nullptr;
        BlendFunc blend;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        GLint mvpLocation = -1;
        /// GL sampled the texture nearest (an aliased picture, or every quad
        /// of the batch put its texels one to one on whole pixels).
        bool nearest = false;
        /// The framebuffer it drew into: 0 for the window's, a render
        /// target's otherwise.
        GLuint framebuffer = 0;
        /// Never sent to GL: an opaque quad queued after it covered the
        /// whole target (its quads are recorded all the same).
        bool culled = false;
    };
    /// Quads and draw calls as the renderer sent them to GL.
    struct Capture {
        std::vector<Quad> quads;
        std::vector<CapturedBatch> batches;
        std::array<float, 16> projection{};
    };

    /// Most quads one flush can hold (16-bit indices).
    static constexpr std::size_t kMaxQuadsPerFlush = 16384;

    /// Creates GL buffers in the current context and installs itself as the
    /// current renderer.
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer of the current context (the last one made), or null.
    /// Game code that draws into a render target outside a frame uses it.
    static Renderer* current();

    // ---- frames (FrameSink) -------------------------------------------------

    /// Sets the show-all viewport and the design projection; the framebuffer
    /// (frame size of `view`) is cleared to black before the first draw into
    /// it, or at the frame's end if nothing is drawn.
    void beginFrame(const GLView& view) override;
    /// The same with explicit sizes: framebuffer pixels, viewport rectangle
    /// in pixels (origin bottom left), design size in points.
    void beginFrame(int framebufferWidth, int framebufferHeight, Rect viewport, Size design);
    Renderer& renderer() override { return *this; }
    /// Draws what is queued.
    void endFrame() override;
    /// With `keep`, a frame that would draw exactly what the last one drew
    /// into the window (the same quads, batches, view and texture content,
    /// nothing flushed before its end) draws nothing and leaves the last
    /// picture in the framebuffer; `stats().kept` says so, and a host that
    /// keeps its picture then does not swap. Off by default.
    void setKeepsUnchangedFrames(bool keep);
    /// The next frame is drawn whatever it holds (a host that reads its
    /// picture back from a buffer that a swap left undefined).
    void forgetLastFrame() { lastValid_ = false; }
    /// With `keep` as well, a frame that differs from the last one in a
    /// small part of the window draws only the box around what differs (see
    /// `FrameDamage`), scissored, and keeps the rest of the last picture. For
    /// a host whose window keeps its pixels from one frame to the next. Off
    /// by default.
    void setRedrawsOnlyChanges(bool on);

    // ---- drawing ---------------------------------------------------------------

    /// Queues one quad (positions in the current target's points).
    /// `texture` null draws untextured (colour only); `program` is used as
    /// given (never null).
    void drawQuad(const Quad& quad, Texture2D* texture, GLProgram* program, BlendFunc blend);
    /// Queues `count` quads sharing one state (particles).
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgram* program,
                   BlendFunc blend);
    /// Draws everything queued now.
    void flush();
    /// A buffer for a node to build its quads in before `drawQuads`; it
    /// keeps its capacity, so a steady frame allocates nothing.
    std::vector<Quad>& scratchQuads() { return scratch_; }

    // ---- targets -------------------------------------------------------------

    /// Makes `framebuffer` the target: flushes, binds it, viewport of
    /// `pixelsWide` x `pixelsHigh`, projection of its pixels. Targets nest.
    void pushTarget(GLuint framebuffer, int pixelsWide, int pixelsHigh);
    /// Flushes and returns to the target, viewport and projection before the
    /// matching push.
    void popTarget();
    /// Number of pushed targets.
    std::size_t targetDepth() const { return targets_.size(); }

    // ---- statistics and inspection -------------------------------------------

    const FrameStats& stats() const { return stats_; }
    /// Also measure the time spent in GL calls (a clock read per flush).
    void setMeasureGLTime(bool on) { measureGL_ = on; }
    /// Cut away the hidden parts of quads (on by default; off draws every
    /// quad whole, as a reference).
    void setCutsHiddenParts(bool on) { cutHidden_ = on; }
    /// Records every flushed batch into `capture` (not owned; null stops),
    /// appending to what it holds; a capture cleared and given again keeps
    /// its capacity, so recording every frame allocates nothing once warm.
    void setCapture(Capture* capture) { capture_ = capture; }

    /// The pixels of the bound framebuffer's rectangle (`x`, `y` from the
    /// bottom left, pixels) as an image, top row first. Draws what is queued first.
    [[nodiscard]] Image readPixels(int x, int y, int width, int height);

    // ---- lost contexts -----------------------------------------------------------

    // As the director's frame sink these run through `ze::platform`
    // (`contextWillBeLost()`, `contextRecreated()`); a host or test that
    // drives a renderer of its own calls them directly.

    /// Call before the GL context goes away (the application goes to the
    /// background): draws what is queued; render targets read their content
    /// back into memory.
    void willLoseContext() override;
    /// Call once a new context is current, after the old one was reported
    /// gone (`GLContext`): forgets the state cache, rebuilds the renderer's
    /// buffers, uploads every cached texture again from its file (once each)
    /// and restores the render targets' content. Programs, the standard ones
    /// included, rebuild themselves when next used.
    void contextRecreated() override;

private:
    struct Batch {
        GLProgram* program;
        GLuint texture;
        Texture2D* source;
        BlendFunc blend;
        std::uint32_t firstQuad;
        std::uint32_t quadCount;
        bool nearest;
        /// Every vertex opaque white (see `drawnProgram`).
        bool white;
    };
    /// Where the target's points fall on its pixels: pixel = origin + point * scale.
    struct PixelMapping {
        float originX = 0, originY = 0;
        float scaleX = 1, scaleY = 1;
    };
    struct Target {
        GLint framebuffer;
        GLint viewport[4];
        std::array<float, 16> projection;
        PixelMapping pixels;
    };

    void createBuffers();
    /// Clears the window's framebuffer as `beginFrame` deferred it.
    void clearFrame();
    /// True when the frame is drawn on the same window, view, projection
    /// and texture content as the last one kept.
    bool sameViewAsLast() const;
    /// True when what is queued is what the last frame drew.
    bool sameAsLastFrame() const;
    /// The keys and pixel boxes of the queued quads (`FrameDamage`).
    void recordFrameKeys();
    /// Drops the queued quads whose boxes miss `box` (`frameBoxes_` holds
    /// the boxes of the frame's whole queue).
    void keepOnlyQuadsMeeting(const FrameDamage::Box& box);
    void setProjection(float width, float height);
    /// True when every quad of `quads` draws `texture`'s texels one to one
    /// on whole pixels of the target.
    bool texelExact(const Quad* quads, std::size_t count, const Texture2D& texture) const;
    void enqueue(const Quad* quads, std::size_t count, Texture2D* texture, GLProgram* program,
                 BlendFunc blend);
    /// The program `batch` draws with: the texture-only one for a batch of
    /// the sprite program whose every vertex is opaque white, its own otherwise.
    static GLProgram* drawnProgram(const Batch& batch);
    /// True when `quad` covers every pixel of the current viewport.
    bool coversViewport(const Quad& quad) const;
    /// Drops what is queued (recorded as culled when capturing).
    void dropQueued();
    /// Cuts away what later opaque quads of the queue hide; batches left
    /// empty go, neighbours that can share a draw call again join.
    void cutHiddenParts();
    /// True when the first quad queued replaces every pixel of the window.
    bool queueCoversWindow() const;
    static void flushThunk(void* self);

    GLObject vertexBuffer_;
    GLObject indexBuffer_;
    std::vector<Quad> quads_;
    std::vector<Quad> scratch_;
    std::vector<Batch> batches_;
    HiddenPartCutter cutter_;
    std::vector<HiddenPartCutter::Run> runs_;
    std::vector<Target> targets_;
    std::array<float, 16> projection_{};
    std::uint32_t projectionStamp_ = 0;
    PixelMapping pixels_;
    // The current viewport, pixels of the bound framebuffer.
    GLint viewport_[4] = {0, 0, 0, 0};
    FrameStats stats_;
    Capture* capture_ = nullptr;
    bool measureGL_ = false;
    bool cutHidden_ = true;
    // Unchanged frames: the clear `beginFrame` deferred (the framebuffer's
    // size, then the viewport), and the last frame drawn whole at its end.
    bool keepUnchanged_ = false;
    bool clearPending_ = false;
    int frameWide_ = 0, frameHigh_ = 0;
    bool lastValid_ = false;
    std::vector<Quad> lastQuads_;
    std::vector<Batch> lastBatches_;
    // Redrawing only what changed: the last frame's keys and boxes, this one's.
    bool redrawChanges_ = false;
    FrameDamage damage_;
    std::vector<std::uint64_t> lastKeys_, frameKeys_;
    std::vector<FrameDamage::Box> lastBoxes_, frameBoxes_, damageBoxes_;
    std::array<float, 16> lastProjection_{};
    GLint lastViewport_[4] = {0, 0, 0, 0};
    int lastWide_ = 0, lastHigh_ = 0;
    std::uint64_t lastGeneration_ = 0;
    bool flushing_ = false;
};

} // namespace ze
