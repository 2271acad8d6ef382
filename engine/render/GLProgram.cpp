/*
 * Builds GL programs from shader text, keeps that text, and uses it to build them again after the
 * context is lost. Control runs from compile() through link() to updateUniforms(), and that order
 * matters: linking needs the attached shaders, and locations exist only after linking. use() and
 * getUniformLocation() first call rebuildIfLost(), which repeats the same three steps when a
 * linked program's name has gone to 0. The setters look up a cached location, let queued draws
 * finish, then make the program current through the shared GLStateCache, because GL writes
 * uniforms to the current program.
 */
#include "engine/render/GLProgram.h"

#include <array>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"

namespace ze {

// ---- standard sources ----------------------------------------------------------

const char* const GLProgram::kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kPositionTextureColorFragment = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The alpha-only variant needs the same attributes and varyings, so it shares the vertex text and
// differs only in the fragment half.
const char* const GLProgram::kPositionTextureA8ColorVertex = kPositionTextureColorVertex;

// Scales all four channels by the texture's alpha, which keeps the result premultiplied: colour
// (0.5, 0, 0, 0.5) at alpha 0.5 gives (0.25, 0, 0, 0.25).
const char* const GLProgram::kPositionTextureA8ColorFragment = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord).a;
}
)";

const char* const GLProgram::kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const GLProgram::kPositionColorFragment = R"(
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* const GLProgram::kPositionTextureVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kPositionTextureFragment = R"(
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// ---- helpers -----------------------------------------------------------------

namespace {

// Driver logs span several lines; a trace line is one.
std::string oneLine(std::string text) {
    // Trailing breaks go first, so they do not turn into trailing spaces: "a\nb\n" becomes "a b".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating NUL in the length and reports 0 when there is no log. At least one
    // byte is kept, so the buffer then still holds an empty string.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    // Cuts the text at the first NUL; a reported length of 6 with "abcde" written leaves 5
    // characters.
    text.resize(std::strlen(text.c_str()));
    return oneLine(text.empty() ? "no info log" : text);
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    text.resize(std::strlen(text.c_str()));
    return oneLine(text.empty() ? "no info log" : text);
}

GLObject compileShader(GLenum type, const std::string& source) {
    std::string text = source;
    // Fragment shaders have no default float precision in ES 2.0, while vertex shaders do. A
    // source with #version is left alone because that directive must come before any other code.
    // The #line directive restarts the numbering, so the added lines do not shift the line numbers
    // in the driver's log.
    if (type == GL_FRAGMENT_SHADER && text.find("#version") == std::string::npos)
        text = "precision mediump float;\n#line 0\n" + text;
    GLObject shader(GLObject::Kind::Shader, glCreateShader(type));
    ZE_GL_CHECK("glCreateShader");
    if (!shader) {
        log("shader: cannot create a shader (no current context?)");
        return {};
    }
    const char* pointer = text.c_str();
    ZE_GL(glShaderSource(shader.name(), 1, &pointer, nullptr));
    ZE_GL(glCompileShader(shader.name()));
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.name(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("shader: cannot compile the %s shader: %s",
            type == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(shader.name()).c_str());
        // The log has been read by now; returning destroys the owner, which deletes the failed
        // shader.
        return {};
    }
    return shader;
}

GLProgram* autoreleasedOrNull(GLProgram* program, bool ok) {
    if (!ok) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

} // namespace

// ---- creation ----------------------------------------------------------------

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    program->vertexSource_ = vertexSource;
    program->fragmentSource_ = fragmentSource;
    return autoreleasedOrNull(program, program->compile());
}

GLProgram* GLProgram::createLinked(const std::string& vertexSource,
                                   const std::string& fragmentSource) {
    GLProgram* program = create(vertexSource, fragmentSource);
    if (!program || !program->link())
        return nullptr;
    program->updateUniforms();
    return program;
}

GLProgram* GLProgram::standard(StandardProgram which) {
    // Indexed by the enum's value, so the array size must grow with StandardProgram. The RefPtr
    // keeps the program alive after its autorelease. A failed build leaves the slot null, and the
    // next call tries again.
    static std::array<RefPtr<GLProgram>, 4> programs;
    RefPtr<GLProgram>& slot = programs[static_cast<std::size_t>(which)];
    if (!slot) {
        switch (which) {
        case StandardProgram::PositionTextureColor:
            slot = createLinked(kPositionTextureColorVertex, kPositionTextureColorFragment);
            break;
        case StandardProgram::PositionTextureA8Color:
            slot = createLinked(kPositionTextureA8ColorVertex, kPositionTextureA8ColorFragment);
            break;
        case StandardProgram::PositionColor:
            slot = createLinked(kPositionColorVertex, kPositionColorFragment);
            break;
        case StandardProgram::PositionTexture:
            slot = createLinked(kPositionTextureVertex, kPositionTextureFragment);
            break;
        }
        if (slot)
            slot->standard_ = true;
    }
    return slot.get();
}

// Works on local owners and replaces program_ only once both shaders compiled and a program name
// exists. An early return therefore leaves the members as they were, including linked_.
bool GLProgram::compile() {
    GLObject vertex = compileShader(GL_VERTEX_SHADER, vertexSource_);
    if (!vertex)
        return false;
    GLObject fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource_);
    if (!fragment)
        return false;
    GLObject program = GLObject::generate(GLObject::Kind::Program);
    if (!program) {
        log("shader: cannot create a program (no current context?)");
        return false;
    }
    ZE_GL(glAttachShader(program.name(), vertex.name()));
    ZE_GL(glAttachShader(program.name(), fragment.name()));
    // The shaders are flagged for deletion now and go with the program.
    program_ = std::move(program);
    // Everything below described the previous GL program. Its locations mean nothing in the new
    // one, which has also not received a projection matrix yet.
    linked_ = false;
    uniformLocations_.clear();
    mvpLocation_ = -1;
    samplerLocation_ = -1;
    projectionStamp_ = 0;
    return true;
}

// Only records the binding; link() passes it to GL. A repeated name replaces its index, so binding
// one name to 3 and then to 4 leaves a single entry with 4.
void GLProgram::bindAttribLocation(const std::string& name, GLuint index) {
    for (auto& [bound, slot] : attributes_) {
        if (bound == name) {
            slot = index;
            return;
        }
    }
    attributes_.emplace_back(name, index);
}

bool GLProgram::link() {
    if (!program_) {
        log("shader: cannot link a program that did not compile");
        return false;
    }
    GLuint name = program_.name();
    // Skips a standard name that the caller has bound, so the explicit index wins.
    auto bindStandard = [&](const char* attribute, GLuint index) {
        for (const auto& entry : attributes_)
            if (entry.first == attribute)
                return;
        ZE_GL(glBindAttribLocation(name, index, attribute));
    };
    for (const auto& [attribute, index] : attributes_)
        ZE_GL(glBindAttribLocation(name, index, attribute.c_str()));
    // GL accepts bindings for names a shader does not declare, so programs without a colour or
    // texture coordinate take the same path. All bindings must precede glLinkProgram, which is
    // when they take effect.
    bindStandard(kAttribNamePosition, kAttribPosition);
    bindStandard(kAttribNameColor, kAttribColor);
    bindStandard(kAttribNameTexCoord, kAttribTexCoord);
    ZE_GL(glLinkProgram(name));
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("shader: cannot link the program: %s", programLog(name).c_str());
        linked_ = false;
        return false;
    }
    linked_ = true;
    // Linking may assign new locations, and it also drops any -1 cached while the program was
    // unlinked.
    uniformLocations_.clear();
    return true;
}

void GLProgram::updateUniforms() {
    if (!linked_)
        return;
    mvpLocation_ = glGetUniformLocation(program_.name(), kUniformMVPMatrix);
    samplerLocation_ = glGetUniformLocation(program_.name(), kUniformSampler);
    // A successful link resets uniforms to zero, so the projection has to be sent again.
    projectionStamp_ = 0;
    // A program without the sampler, such as PositionColor, gets -1 here and is not made current.
    if (samplerLocation_ >= 0) {
        use();
        ZE_GL(glUniform1i(samplerLocation_, 0));
    }
}

// Does nothing for a program that never linked. Clearing linked_ in the failure branch is needed
// because compile() can return before touching it; without that, each use would try the build
// again.
void GLProgram::rebuildIfLost() {
    if (!linked_ || program_.name() != 0)
        return;
    // The context that held the program is gone: build it again from source.
    // A failure is traced once; the program then stays unlinked.
    if (compile() && link())
        updateUniforms();
    else
        linked_ = false;
}

// ---- use and uniforms ------------------------------------------------------------

void GLProgram::use() {
    rebuildIfLost();
    // After a failed rebuild the name is 0, so no program is current.
    GLStateCache::instance().useProgram(program_.name());
}

GLint GLProgram::getUniformLocation(const char* name) {
    // Comes before the cache lookup, since a rebuild empties the cache of locations from the lost
    // program.
    rebuildIfLost();
    for (const auto& [uniform, location] : uniformLocations_)
        if (uniform == name)
            return location;
    GLint location = linked_ ? glGetUniformLocation(program_.name(), name) : -1;
    // A result of -1 is stored too, so an unknown name is asked of GL only once per link.
    uniformLocations_.emplace_back(name, location);
    return location;
}

void GLProgram::setUniform(const char* name, int value) {
    GLint location = getUniformLocation(name);
    if (location < 0)
        return;
    // Quads already queued must be drawn with the old value. use() follows the flush because
    // drawing them may make another program current. The other overloads keep the same order.
    GLStateCache::instance().flushPendingDraws();
    use();
    ZE_GL(glUniform1i(location, value));
}

void GLProgram::setUniform(const char* name, float value) {
    GLint location = getUniformLocation(name);
    if (location < 0)
        return;
    GLStateCache::instance().flushPendingDraws();
    use();
    ZE_GL(glUniform1f(location, value));
}

void GLProgram::setUniform(const char* name, float x, float y) {
    GLint location = getUniformLocation(name);
    if (location < 0)
        return;
    GLStateCache::instance().flushPendingDraws();
    use();
    ZE_GL(glUniform2f(location, x, y));
}

void GLProgram::setUniform(const char* name, float x, float y, float z, float w) {
    GLint location = getUniformLocation(name);
    if (location < 0)
        return;
    GLStateCache::instance().flushPendingDraws();
    use();
    ZE_GL(glUniform4f(location, x, y, z, w));
}

// Takes a location directly and does not flush by itself; use() goes through the cache, which
// flushes only when the program changes. ES 2.0 requires GL_FALSE for the transpose argument,
// hence the column-major input.
void GLProgram::setUniformMatrix4(GLint location, const float* columnMajor) {
    if (location < 0)
        return;
    use();
    ZE_GL(glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor));
}

} // namespace ze
