#pragma once
// What the director draws a frame into.

namespace ze {

class GLView;
class Renderer;

/// The director's connection to drawing, implemented by the render module
/// (and by tests that only count frames).
///
/// Each drawn frame the director calls `beginFrame(view)`, then visits the
/// running scene with `renderer()` and the identity transform, then
/// `endFrame()`. Keeping this interface small lets the core run and be tested
/// without any graphics.
///
/// A lost GL context reaches the sink through `ze::platform`:
/// `contextWillBeLost()` calls `willLoseContext()` while the old context is
/// still current, `contextRecreated()` calls `contextRecreated()` once a new
/// one is current. Sinks that hold no GL objects ignore both.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    /// Starts a frame: viewport, clear, projection of the design area.
    virtual void beginFrame(const GLView& view) = 0;
    /// The renderer that nodes draw with during the frame.
    virtual Renderer& renderer() = 0;
    /// Finishes the frame (flushes batches).
    virtual void endFrame() = 0;

    /// The GL context is about to go: keep what must outlive it.
    virtual void willLoseContext() {}
    /// A new GL context is current; the old one took every GL object with it.
    /// Rebuild everything drawing needs, once.
    virtual void contextRecreated() {}
};

} // namespace ze
