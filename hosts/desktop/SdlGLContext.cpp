/*
 * Opens an SDL window with an OpenGL ES 2.0 context and serves both through the GLContext
 * interface. Construction goes in a fixed order, attributes, window, context, and destruction runs
 * it backwards. The framebuffer size is asked of SDL on each call, so a resize needs no
 * bookkeeping here.
 */
#include "hosts/desktop/SdlGLContext.h"

#include <SDL.h>

namespace zb::desktop {

std::unique_ptr<SdlGLContext> SdlGLContext::create(const std::string& title, int width, int height,
                                                   std::string& error) {
    // SDL applies these attributes when it creates the window and the context, so they have to be
    // set before SDL_CreateWindow. The sizes are minimum bits wanted per channel or buffer.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Owned from the start, so that an early return below runs the destructor, which skips
    // whichever handle is still null.
    std::unique_ptr<SdlGLContext> self(new SdlGLContext());
    self->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) {
        error = std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Vertical sync paces the frames where it works; the loop paces itself too.
    SDL_GL_SetSwapInterval(1);
    return self;
}

SdlGLContext::~SdlGLContext() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        markContextGone();
    }
    if (window_)
        SDL_DestroyWindow(window_);
}

bool SdlGLContext::makeCurrent() {
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void SdlGLContext::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

int SdlGLContext::framebufferWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlGLContext::framebufferHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

} // namespace zb::desktop
