#pragma once
// The GL state that the engine sets often, cached to skip redundant calls.

#include <array>

#include "engine/render/GL.h"

namespace ze {

/// Caches the current program, the active texture unit, the 2D texture bound
/// on each unit and the blend function of the current context.
///
/// Code that draws with GL directly (the painting screen sets uniforms and
/// binds textures on units 1 and 2) goes through this cache, or calls
/// `invalidate()` after its own raw calls, so that the engine does not skip a
/// call it believes redundant. Every change made through the cache first
/// lets the renderer draw the quads it has queued (the "pending draw
/// flusher"), so state set between two sprite draws applies to the second
/// only. Rendering thread only.
class GLStateCache {
public:
    /// Number of texture units the cache tracks (ES 2.0 guarantees 8).
    static constexpr unsigned kMaxTextureUnits = 8;

    /// The cache of the rendering thread's context.
    static GLStateCache& instance();

    /// `glUseProgram(program)` unless it is current.
    void useProgram(GLuint program);
    /// `glActiveTexture(GL_TEXTURE0 + unit)` unless it is active; unit < 8.
    void activeTexture(unsigned unit);
    /// Binds `texture` to GL_TEXTURE_2D on `unit` (making that unit active)
    /// unless it is bound there already; unit < 8.
    void bindTexture2D(unsigned unit, GLuint texture);
    /// Blend factors for colour; alpha always uses (ONE, ONE_MINUS_SRC_ALPHA)
    /// so that drawing into a transparent target keeps a correct coverage.
    /// (ONE, ZERO) turns blending off instead (`kBlendReplace`: opaque
    /// sources only); any other pair turns it back on.
    void blendFunc(GLenum source, GLenum destination);
    /// Turns blending on, always through to GL: every frame and render
    /// target begins so, whatever raw GL calls did before.
    void enableBlending();

    /// The cached values (0 / GL_ONE... after `invalidate()` until set again).
    GLuint currentProgram() const { return program_; }
    unsigned activeTextureUnit() const { return activeUnit_; }
    GLuint boundTexture2D(unsigned unit) const {
        return unit < kMaxTextureUnits ? textures_[unit] : 0;
    }

    /// Forgets everything: the next call of each setter reaches GL. Call
    /// after raw GL calls and when a context is made current.
    void invalidate();
    /// Drops `texture` from the cached bindings (it is being deleted).
    void forgetTexture(GLuint texture);
    /// Drops `program` from the cache (it is being deleted).
    void forgetProgram(GLuint program);

    /// Called before any change of cached state and before uniform changes;
    /// the renderer installs itself here to draw its queued quads. `context`
    /// is passed back. Null uninstalls.
    using PendingDrawFlusher = void (*)(void* context);
    void setPendingDrawFlusher(PendingDrawFlusher flusher, void* context);
    /// Runs the flusher, if any (GLProgram's uniform setters call this).
    void flushPendingDraws() {
        if (flusher_)
            flusher_(flusherContext_);
    }

private:
    GLStateCache() { invalidate(); }

    // A name no GL object has, so the first real call always goes through.
    static constexpr GLuint kUnknown = 0xffffffffu;

    GLuint program_ = kUnknown;
    unsigned activeUnit_ = kMaxTextureUnits;
    std::array<GLuint, kMaxTextureUnits> textures_{};
    GLenum blendSource_ = 0;
    GLenum blendDestination_ = 0;
    // GL_BLEND: 1 on, 0 off, -1 unknown.
    int blending_ = -1;
    PendingDrawFlusher flusher_ = nullptr;
    void* flusherContext_ = nullptr;
};

} // namespace ze
