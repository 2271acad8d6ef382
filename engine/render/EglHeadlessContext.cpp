/*
 * Provides an OpenGL ES 2.0 context that draws into an off-screen pbuffer instead of a window.
 * Creation goes through display, config, API, context and surface in that order, since each step
 * needs the ones before it, and ends with the context current. Resizing replaces only the surface,
 * so the context and its GL objects live on. Whenever the context is made current or destroyed,
 * the shared GLStateCache is invalidated.
 */
#include "engine/render/EglHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"

namespace ze {

namespace {

// Falls back to the default display when the extension function is not found or yields no display.
// The result is not yet initialised and may be EGL_NO_DISPLAY.
EGLDisplay openDisplay() {
    // Prefer Mesa's surfaceless platform: it needs no X server and no GPU.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY)
            return display;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

EGLSurface makeSurface(EGLDisplay display, EGLConfig config, int width, int height) {
    // EGL_LARGEST_PBUFFER is not requested, so a size too big to allocate fails instead of
    // silently giving a smaller surface.
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    return eglCreatePbufferSurface(display, config, attributes);
}

} // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("gl: cannot create a headless context of %d x %d pixels", width, height);
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> self(new EglHeadlessContext());
    EGLDisplay display = openDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("gl: cannot initialise an EGL display (error 0x%04x)", eglGetError());
        return nullptr;
    }
    // Stored only once initialised. Each later handle is likewise stored as soon as it exists, so
    // an early return leaves the destructor to release what was made so far.
    self->display_ = display;

    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when nothing matches, so the count is checked too. The colour sizes
    // are minimums, not exact values.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        log("gl: no EGL config for OpenGL ES 2.0 with an RGBA8 pbuffer");
        return nullptr;
    }
    self->config_ = config;

    // eglCreateContext makes a context for the API bound on the calling thread, so this has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("gl: EGL cannot bind the OpenGL ES API");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("gl: cannot create an OpenGL ES 2.0 context (error 0x%04x)", eglGetError());
        return nullptr;
    }
    self->context_ = context;

    EGLSurface surface = makeSurface(display, config, width, height);
    if (surface == EGL_NO_SURFACE) {
        log("gl: cannot create a %d x %d pbuffer (error 0x%04x)", width, height, eglGetError());
        return nullptr;
    }
    self->surface_ = surface;
    self->width_ = width;
    self->height_ = height;
    if (!self->makeCurrent())
        return nullptr;
    return self;
}

EglHeadlessContext::~EglHeadlessContext() {
    if (display_) {
        // EGL puts off destroying a surface or context while it is current, so both are released
        // first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_)
            eglDestroySurface(display_, surface_);
        if (context_)
            eglDestroyContext(display_, context_);
        // The display is shared by every context of the process; leave it
        // initialised so a new context can follow at once.
    }
    if (context_) {
        markContextGone();
        GLStateCache::instance().invalidate();
    }
}

bool EglHeadlessContext::makeCurrent() {
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        log("gl: cannot make the headless context current (error 0x%04x)", eglGetError());
        return false;
    }
    // The cached GL state may describe another context, and trusting it could skip calls this one
    // needs.
    GLStateCache::instance().invalidate();
    return true;
}

void EglHeadlessContext::swapBuffers() {
    // EGL defines a swap on a pbuffer as having no effect.
    eglSwapBuffers(display_, surface_);
}

bool EglHeadlessContext::resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("gl: cannot resize the headless surface to %d x %d pixels", width, height);
        return false;
    }
    if (width == width_ && height == height_)
        return true;
    // The new surface is made before the old one is touched, so a failure here leaves the context
    // drawing at its old size. It uses the same config_, which keeps it compatible with the
    // context. The old pixels are not copied over.
    EGLSurface surface = makeSurface(display_, config_, width, height);
    if (surface == EGL_NO_SURFACE) {
        log("gl: cannot create a %d x %d pbuffer (error 0x%04x)", width, height, eglGetError());
        return false;
    }
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display_, surface_);
    surface_ = surface;
    width_ = width;
    height_ = height;
    return makeCurrent();
}

} // namespace ze
