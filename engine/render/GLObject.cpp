/*
 * Ties each GL name to the context generation it was made in, so that a delete call only goes out
 * while that generation is current. Construction records the generation, name() compares it and
 * reset() relies on that comparison; the destructor and move assignment both end in reset().
 */
#include "engine/render/GLObject.h"

#include <utility>

#include "engine/render/GLCheck.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"

namespace ze {

GLObject::GLObject(Kind kind, GLuint name)
    : name_(name), generation_(GLContext::generation()), kind_(kind) {}

// The generation moves along with the name, so a dead name stays dead in its new owner.
GLObject::GLObject(GLObject&& other) noexcept
    : name_(std::exchange(other.name_, 0)), generation_(other.generation_), kind_(other.kind_) {}

GLObject& GLObject::operator=(GLObject&& other) noexcept {
    if (this != &other) {
        reset();
        name_ = std::exchange(other.name_, 0);
        generation_ = other.generation_;
        kind_ = other.kind_;
    }
    return *this;
}

GLObject GLObject::generate(Kind kind) {
    GLuint name = 0;
    switch (kind) {
    case Kind::Texture:
        ZE_GL(glGenTextures(1, &name));
        break;
    case Kind::Buffer:
        ZE_GL(glGenBuffers(1, &name));
        break;
    case Kind::Framebuffer:
        ZE_GL(glGenFramebuffers(1, &name));
        break;
    case Kind::Renderbuffer:
        ZE_GL(glGenRenderbuffers(1, &name));
        break;
    case Kind::Program:
        name = glCreateProgram();
        ZE_GL_CHECK("glCreateProgram");
        break;
    // The name stays 0 here, so the result is an empty owner.
    case Kind::Shader:
        // Shaders need a type; make them with glCreateShader and adopt them.
        break;
    }
    return GLObject(kind, name);
}

GLuint GLObject::name() const {
    // A name made under generation 1 reads as 0 once the count is 2.
    return generation_ == GLContext::generation() ? name_ : 0;
}

void GLObject::reset() {
    GLuint live = name();
    name_ = 0;
    if (live == 0)
        return;
    switch (kind_) {
    case Kind::Texture:
        // Queued draws may still sample it.
        GLStateCache::instance().flushPendingDraws();
        // GL may hand the same number to the next texture; a stale cache entry would then make
        // bindTexture2D() skip a bind that is needed.
        GLStateCache::instance().forgetTexture(live);
        ZE_GL(glDeleteTextures(1, &live));
        break;
    case Kind::Buffer:
        ZE_GL(glDeleteBuffers(1, &live));
        break;
    case Kind::Framebuffer:
        ZE_GL(glDeleteFramebuffers(1, &live));
        break;
    case Kind::Renderbuffer:
        ZE_GL(glDeleteRenderbuffers(1, &live));
        break;
    case Kind::Program:
        // Flush before forgetting, because drawing the queue may make this program current again.
        GLStateCache::instance().flushPendingDraws();
        GLStateCache::instance().forgetProgram(live);
        ZE_GL(glDeleteProgram(live));
        break;
    case Kind::Shader:
        ZE_GL(glDeleteShader(live));
        break;
    }
}

} // namespace ze
