#pragma once
// The vertex layout of the engine's quads, for floors that draw them with GL
// calls of their own.

#include <cstddef>

#include "engine/render/GL.h"
#include "engine/render/Quad.h"

namespace zbench {

/// Enables the engine programs' three vertex attributes (0 position, 1
/// colour, 2 texture coordinate) and points them at `ze::QuadVertex` data
/// from the start of the bound array buffer, as the engine's renderer lays
/// quads out.
inline void pointAttributesAtQuads() {
    const auto stride = static_cast<GLsizei>(sizeof(ze::QuadVertex));
    for (GLuint a : {0u, 1u, 2u})
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ze::QuadVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ze::QuadVertex, u)));
}

} // namespace zbench
