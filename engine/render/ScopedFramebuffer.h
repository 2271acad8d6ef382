#pragma once
// A scoped guard that binds a framebuffer and restores the previous binding.

#include "engine/render/GL.h"

namespace ze {

/// Binds `framebuffer` for the guard's lifetime; the framebuffer bound
/// before (read from GL, so it works inside and outside frames and targets)
/// is bound again when the guard dies. Not copyable.
class ScopedFramebuffer {
public:
    explicit ScopedFramebuffer(GLuint framebuffer);
    ~ScopedFramebuffer();
    ScopedFramebuffer(const ScopedFramebuffer&) = delete;
    ScopedFramebuffer& operator=(const ScopedFramebuffer&) = delete;

private:
    GLint previous_ = 0;
};

} // namespace ze
