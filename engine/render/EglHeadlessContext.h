#pragma once
// An off-screen OpenGL ES 2.0 context through EGL (Mesa's surfaceless
// platform), drawing into a pbuffer of the frame size.

#include <memory>

#include "engine/render/GLContext.h"

namespace ze {

/// A headless GL context: no window, no display server. Used by the headless
/// host, the tests and the benchmarks. The pbuffer is the default
/// framebuffer; read it with `glReadPixels` (or `Renderer::readPixels`).
class EglHeadlessContext final : public GLContext {
public:
    /// Creates the context with a `width` x `height` pixel surface and makes
    /// it current. Null (and one trace line naming the failing EGL step)
    /// when EGL, the surfaceless platform or an ES 2.0 config is missing.
    [[nodiscard]] static std::unique_ptr<EglHeadlessContext> create(int width, int height);
    /// Destroys the context; its GL objects die with it.
    ~EglHeadlessContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int framebufferWidth() const override { return width_; }
    int framebufferHeight() const override { return height_; }

    /// Replaces the surface with one of a new size; the context (and every
    /// GL object) survives. False, with a trace line, on failure.
    [[nodiscard]] bool resize(int width, int height);

private:
    EglHeadlessContext() = default;

    void* display_ = nullptr; // EGLDisplay
    void* config_ = nullptr;  // EGLConfig
    void* context_ = nullptr; // EGLContext
    void* surface_ = nullptr; // EGLSurface
    int width_ = 0;
    int height_ = 0;
};

} // namespace ze
