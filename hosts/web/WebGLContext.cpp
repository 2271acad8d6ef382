#include "hosts/web/WebGLContext.h"

#include "engine/render/GLStateCache.h"

namespace zb::web {

std::unique_ptr<WebGLContext> WebGLContext::create(const std::string& selector,
                                                   std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The page keeps the last picture between frames: a frame that changes
    // a small part of the window redraws that part only.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (handle <= 0) {
        error = "the browser gives no WebGL 1 context on " + selector;
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(handle);
        error = "the WebGL context on " + selector + " cannot be made current";
        return nullptr;
    }
    return std::unique_ptr<WebGLContext>(new WebGLContext(handle));
}

WebGLContext::~WebGLContext() {
    // The page's context may be lost already; either way every GL name made
    // in it is dead from now on. This also drops every event handler on the
    // canvas.
    emscripten_webgl_destroy_context(handle_);
    markContextGone();
    ze::GLStateCache::instance().invalidate();
}

void WebGLContext::markLost() {
    markContextGone();
    ze::GLStateCache::instance().invalidate();
}

bool WebGLContext::makeCurrent() {
    return emscripten_webgl_make_context_current(handle_) == EMSCRIPTEN_RESULT_SUCCESS;
}

int WebGLContext::framebufferWidth() const {
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(handle_, &w, &h);
    return w;
}

int WebGLContext::framebufferHeight() const {
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(handle_, &w, &h);
    return h;
}

} // namespace zb::web
