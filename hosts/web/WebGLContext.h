#pragma once
// The page's canvas as the engine's OpenGL ES 2.0 context: WebGL 1 through
// Emscripten's HTML5 API.

#include <emscripten/html5_webgl.h>
#include <memory>
#include <string>

#include "engine/render/GLContext.h"

namespace zb::web {

class WebGLContext final : public ze::GLContext {
public:
    /// A WebGL 1 context on the canvas that `selector` names, made current;
    /// null with `error` set when the browser gives none.
    static std::unique_ptr<WebGLContext> create(const std::string& selector, std::string& error);
    ~WebGLContext() override;
    WebGLContext(const WebGLContext&) = delete;
    WebGLContext& operator=(const WebGLContext&) = delete;

    /// The browser lost the context: every GL name made in it is dead. The
    /// handle stays until the context comes back (destroying it would also
    /// drop the page's event handlers on the canvas).
    void markLost();

    bool makeCurrent() override;
    void swapBuffers() override {} // the browser shows the canvas after each animation frame
    int framebufferWidth() const override;
    int framebufferHeight() const override;

private:
    explicit WebGLContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle) : handle_(handle) {}
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_;
};

} // namespace zb::web
