/*
 * Reads the current binding from GL before replacing it, so guards nested in scope order unwind to
 * the outermost framebuffer.
 */
#include "engine/render/ScopedFramebuffer.h"

#include "engine/render/GLCheck.h"

namespace ze {

ScopedFramebuffer::ScopedFramebuffer(GLuint framebuffer) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    ZE_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
}

ScopedFramebuffer::~ScopedFramebuffer() {
    ZE_GL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)));
}

} // namespace ze
