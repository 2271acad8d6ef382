#pragma once
// The interface to a platform's OpenGL ES 2.0 context and its default surface.

#include <cstdint>

namespace ze {

/// An OpenGL ES 2.0 context with a drawable default framebuffer.
///
/// One context exists at a time in a process. Every GL object (texture,
/// buffer, program) belongs to the context that was current when it was made;
/// when a context goes away (destroyed, or lost by the platform) the
/// process-wide `generation()` moves on and the engine's GL owners of the old
/// generation forget their names instead of deleting them (see `GLObject`).
class GLContext {
public:
    GLContext() = default;
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;
    virtual ~GLContext();

    /// Makes the context current on the calling thread; false on failure.
    virtual bool makeCurrent() = 0;
    /// Shows the default framebuffer's content (a no-op off screen).
    virtual void swapBuffers() = 0;
    /// Size of the default framebuffer, pixels.
    virtual int framebufferWidth() const = 0;
    virtual int framebufferHeight() const = 0;

    /// Counts the contexts that went away; GL names made under an older value
    /// are dead. Starts at 1.
    static std::uint32_t generation();

protected:
    /// A subclass calls this when its context is destroyed or lost.
    static void markContextGone();
};

} // namespace ze
