#include "engine/render/GLCheck.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace ze::gl {

namespace {
const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

// The path from the repository root on, so trace lines do not carry the
// build machine's folders.
const char* shortPath(const char* file) {
    const char* engine = std::strstr(file, "engine/");
    return engine ? engine : file;
}
} // namespace

bool checkErrors(const char* expression, const char* file, int line) {
    bool clean = true;
    // A lost context can report the same error forever; stop after a few.
    for (int i = 0; i < 8; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        clean = false;
        log("gl: %s (0x%04x) after %s at %s:%d", errorName(error), error, expression,
            shortPath(file), line);
    }
    return clean;
}

} // namespace ze::gl
