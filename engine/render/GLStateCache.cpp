/*
 * Mirrors part of the GL state and passes a call on only when the mirror differs. Each setter
 * compares, flushes queued draws, records the new value and then calls GL. The flush comes before
 * the change because queued quads belong to the old state, and before the record because the
 * flusher may use these setters itself.
 */
#include "engine/render/GLStateCache.h"

#include <cassert>

#include "engine/render/GLCheck.h"

namespace ze {

GLStateCache& GLStateCache::instance() {
    static GLStateCache cache;
    return cache;
}

void GLStateCache::useProgram(GLuint program) {
    if (program == program_)
        return;
    flushPendingDraws();
    program_ = program;
    ZE_GL(glUseProgram(program));
}

void GLStateCache::activeTexture(unsigned unit) {
    assert(unit < kMaxTextureUnits && "texture unit out of range");
    if (unit == activeUnit_)
        return;
    flushPendingDraws();
    activeUnit_ = unit;
    ZE_GL(glActiveTexture(GL_TEXTURE0 + unit));
}

void GLStateCache::bindTexture2D(unsigned unit, GLuint texture) {
    assert(unit < kMaxTextureUnits && "texture unit out of range");
    if (textures_[unit] == texture)
        return;
    flushPendingDraws();
    // glBindTexture acts on the active unit, so the unit is switched first.
    activeTexture(unit);
    textures_[unit] = texture;
    ZE_GL(glBindTexture(GL_TEXTURE_2D, texture));
}

void GLStateCache::blendFunc(GLenum source, GLenum destination) {
    bool replace = source == GL_ONE && destination == GL_ZERO;
    // While blending_ is -1 this cannot match.
    if (source == blendSource_ && destination == blendDestination_ &&
        blending_ == (replace ? 0 : 1))
        return;
    flushPendingDraws();
    if (replace) {
        // An opaque source: the rasterizer need not read the target at all.
        if (blending_ != 0) {
            blending_ = 0;
            ZE_GL(glDisable(GL_BLEND));
        }
        // GL is not told this pair. Recording it makes the next blending pair differ, so its
        // factors are sent again.
        blendSource_ = source;
        blendDestination_ = destination;
        return;
    }
    if (blending_ != 1)
        enableBlending();
    if (source == blendSource_ && destination == blendDestination_)
        return;
    blendSource_ = source;
    blendDestination_ = destination;
    ZE_GL(glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
}

void GLStateCache::enableBlending() {
    flushPendingDraws();
    blending_ = 1;
    ZE_GL(glEnable(GL_BLEND));
}

void GLStateCache::invalidate() {
    program_ = kUnknown;
    // One past the last valid unit, so no request matches it.
    activeUnit_ = kMaxTextureUnits;
    textures_.fill(kUnknown);
    blendSource_ = 0;
    blendDestination_ = 0;
    blending_ = -1;
}

void GLStateCache::forgetTexture(GLuint texture) {
    // One texture may be bound on several units, so all are searched.
    for (GLuint& bound : textures_)
        if (bound == texture)
            bound = kUnknown;
}

void GLStateCache::forgetProgram(GLuint program) {
    if (program_ == program)
        program_ = kUnknown;
}

void GLStateCache::setPendingDrawFlusher(PendingDrawFlusher flusher, void* context) {
    flusher_ = flusher;
    flusherContext_ = context;
}

} // namespace ze
