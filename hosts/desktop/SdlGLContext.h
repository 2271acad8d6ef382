#pragma once
// An OpenGL ES 2.0 context on an SDL2 window.

#include <memory>
#include <string>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace zb::desktop {

/// A resizable window with an OpenGL ES 2.0 context (SDL's ES profile) and
/// vertical sync where the driver offers it. Rendering thread only.
class SdlGLContext final : public ze::GLContext {
public:
    /// Opens a `width` x `height` window titled `title` and makes its
    /// context current. Null with `error` set when SDL's video, the window
    /// or an ES 2.0 context cannot be had. SDL's video must be initialised.
    [[nodiscard]] static std::unique_ptr<SdlGLContext> create(const std::string& title, int width,
                                                              int height, std::string& error);
    /// Destroys the context, then the window.
    ~SdlGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    /// The drawable's size in pixels (differs from the window's on HiDPI).
    int framebufferWidth() const override;
    int framebufferHeight() const override;

    /// The window (owned).
    SDL_Window* window() const { return window_; }

private:
    SdlGLContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
};

} // namespace zb::desktop
