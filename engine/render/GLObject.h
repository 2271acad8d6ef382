#pragma once
// A move-only owner of one GL object name (texture, buffer, framebuffer,
// renderbuffer, program or shader).

#include <cstdint>

#include "engine/render/GL.h"

namespace ze {

/// Owns one GL object and deletes it when destroyed or reset.
///
/// The owner remembers the context generation it was made in
/// (`GLContext::generation()`): once that context is gone the name is dead,
/// `name()` reports 0 and nothing is deleted (deleting it could hit an object
/// of the new context that reuses the number).
class GLObject {
public:
    /// What kind of GL object a name refers to (chooses the delete call).
    enum class Kind : std::uint8_t { Texture, Buffer, Framebuffer, Renderbuffer, Program, Shader };

    /// An empty owner.
    GLObject() = default;
    /// Takes ownership of `name`, made in the current context.
    GLObject(Kind kind, GLuint name);
    GLObject(GLObject&& other) noexcept;
    GLObject& operator=(GLObject&& other) noexcept;
    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;
    ~GLObject() { reset(); }

    /// Generates a new texture, buffer, framebuffer or renderbuffer name.
    static GLObject generate(Kind kind);

    /// The GL name; 0 when empty or made in a context that is gone.
    GLuint name() const;
    /// True while the owner holds a live name.
    explicit operator bool() const { return name() != 0; }
    /// Deletes the object (if still alive) and becomes empty.
    void reset();

private:
    GLuint name_ = 0;
    std::uint32_t generation_ = 0;
    Kind kind_ = Kind::Texture;
};

} // namespace ze
