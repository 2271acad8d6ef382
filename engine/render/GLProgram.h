#pragma once
// Shader programs built from vertex and fragment source text.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLObject.h"

namespace ze {

/// The programs every engine node draws with.
enum class StandardProgram : std::uint8_t {
    PositionTextureColor,   ///< sprites: texture x vertex colour
    PositionTextureA8Color, ///< alpha-only textures (labels): vertex colour x texture alpha
    PositionColor,          ///< colour layers: vertex colour
    /// sprites whose every vertex is opaque white: the texture alone (the
    /// renderer draws such batches of PositionTextureColor with it; the
    /// same pixels, without a colour to carry to every pixel)
    PositionTexture,
};

/// A GL program object (owned) with the engine's conventions:
///
/// - attributes "a_position" (index 0, vec4 from x, y), "a_color" (index 1,
///   vec4, premultiplied colour) and "a_texCoord" (index 2, vec2);
/// - uniforms "u_MVPMatrix" (mat4, set by the renderer for every draw) and
///   "u_texture" (sampler2D, always texture unit 0);
/// - the standard vertex shaders pass `varying vec4 v_fragmentColor` and
///   `varying vec2 v_texCoord` to the fragment shader;
/// - fragment output is premultiplied colour (sprites blend with ONE,
///   ONE_MINUS_SRC_ALPHA for pictures).
///
/// A fragment source without a `#version` line gets a default precision
/// (`mediump float`) put in front, as ES 2.0 requires one. The program keeps
/// its sources and attribute bindings and rebuilds itself the next time it is
/// used after the GL context was lost (uniform values other than the sampler
/// must then be set again). Reference counted.
class GLProgram : public Ref {
public:
    static constexpr GLuint kAttribPosition = 0;
    static constexpr GLuint kAttribColor = 1;
    static constexpr GLuint kAttribTexCoord = 2;
    static constexpr const char* kAttribNamePosition = "a_position";
    static constexpr const char* kAttribNameColor = "a_color";
    static constexpr const char* kAttribNameTexCoord = "a_texCoord";
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformSampler = "u_texture";

    /// Source text of the standard shaders, for programs that reuse one half
    /// (the painting screen's brush: the A8 vertex shader and its own fragment).
    static const char* const kPositionTextureColorVertex;
    static const char* const kPositionTextureColorFragment;
    static const char* const kPositionTextureA8ColorVertex;
    static const char* const kPositionTextureA8ColorFragment;
    static const char* const kPositionColorVertex;
    static const char* const kPositionColorFragment;
    static const char* const kPositionTextureVertex;
    static const char* const kPositionTextureFragment;

    /// Compiles both shaders into a program that is not linked yet: bind
    /// attributes, then `link()` and `updateUniforms()`. Null when a shader
    /// does not compile, with one trace line holding the driver's info log.
    [[nodiscard]] static GLProgram* create(const std::string& vertexSource,
                                           const std::string& fragmentSource);
    /// Compiles, binds the three standard attributes, links and fetches the
    /// standard uniforms. Null (with the info log traced) on any failure.
    [[nodiscard]] static GLProgram* createLinked(const std::string& vertexSource,
                                                 const std::string& fragmentSource);
    /// The shared standard program `which` (built on first use; lives for the process).
    static GLProgram* standard(StandardProgram which);

    /// Binds attribute `name` to `index`; takes effect at the next `link()`.
    void bindAttribLocation(const std::string& name, GLuint index);
    /// Links. Standard attribute names not bound explicitly get their standard
    /// index. False (with the info log traced) when linking fails.
    [[nodiscard]] bool link();
    /// Fetches the standard uniform locations and points "u_texture" at unit 0.
    void updateUniforms();
    /// True after a successful `link()`.
    bool isLinked() const { return linked_; }
    /// True for the shared standard programs (the renderer batches their
    /// draws; programs of one's own are drawn at once).
    bool isStandard() const { return standard_; }

    /// Makes the program current (through the GL state cache).
    void use();
    /// The GL name (0 while unlinked, or after a lost context until used again).
    GLuint getProgram() const { return program_.name(); }
    /// Location of uniform `name`, or -1. Cached per name.
    GLint getUniformLocation(const char* name);
    /// Location of "u_MVPMatrix", or -1.
    GLint getMVPLocation() const { return mvpLocation_; }

    /// Uniform setters: make the program current, then set. Queued sprite
    /// draws are drawn first, so a value set between two draws applies to
    /// the second only. Unknown names are ignored.
    void setUniform(const char* name, int value);
    void setUniform(const char* name, float value);
    void setUniform(const char* name, float x, float y);
    void setUniform(const char* name, Vec2 value) { setUniform(name, value.x, value.y); }
    void setUniform(const char* name, float x, float y, float z, float w);
    void setUniform(const char* name, Color4F value) {
        setUniform(name, value.r, value.g, value.b, value.a);
    }
    /// Sets a mat4 uniform from 16 floats, column-major.
    void setUniformMatrix4(GLint location, const float* columnMajor);

    /// The renderer remembers which projection each program last received.
    std::uint32_t projectionStamp() const { return projectionStamp_; }
    void setProjectionStamp(std::uint32_t stamp) { projectionStamp_ = stamp; }

    GLProgram() = default;

protected:
    ~GLProgram() override = default;

private:
    bool compile();
    void rebuildIfLost();

    GLObject program_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<std::pair<std::string, GLuint>> attributes_;
    std::vector<std::pair<std::string, GLint>> uniformLocations_;
    GLint mvpLocation_ = -1;
    GLint samplerLocation_ = -1;
    bool linked_ = false;
    bool standard_ = false;
    std::uint32_t projectionStamp_ = 0;
};

} // namespace ze
