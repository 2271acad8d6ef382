#pragma once
// The floor of the painting benchmarks: the brush's stamps and the canvas
// copies drawn by a minimal direct-GL loop into a 641 x 641 target of its
// own, with the screen's brush program and the same textures bound.

#include <array>
#include <cstdint>
#include <vector>

#include "bench/support/QuadAttributes.h"
#include "engine/base/Geometry.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Quad.h"

namespace zbench {

/// Stamps and copies with plain GL calls: per stamp one uniform, one buffer
/// upload and one draw, plus the target switch when `live` (as a live stroke
/// draws each stamp in a pass of its own). Needs the current GL context for
/// its whole life.
class StampFloor final {
public:
    static constexpr int kSide = 641;

    /// `brush` is a linked brush program; `garment`, `tip` the garment texture
    /// and brush tip; `area` the area map's bytes, uploaded as an alpha texture
    /// with nearest sampling.
    StampFloor(GLuint brush, GLuint garment, GLuint tip, const std::vector<std::uint8_t>& area,
               int windowWidth, int windowHeight)
        : brush_(brush), garment_(garment), tip_(tip), windowWidth_(windowWidth),
          windowHeight_(windowHeight) {
        glGenTextures(1, &area_);
        glBindTexture(GL_TEXTURE_2D, area_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kSide, kSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     area.data());
        nearestClamp();
        for (GLuint* t : {&target_, &snapshot_}) {
            glGenTextures(1, t);
            glBindTexture(GL_TEXTURE_2D, *t);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            nearestClamp();
        }
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
        glGenFramebuffers(1, &snapshotFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, snapshotFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, snapshot_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        const GLushort index[6] = {0, 1, 2, 1, 3, 2};
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof index, index, GL_STATIC_DRAW);
        offset_ = glGetUniformLocation(brush_, "u_offset");
        projection_ = {2.0f / kSide, 0, 0, 0, 0, 2.0f / kSide, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        ze::GLStateCache::instance().invalidate();
    }
    ~StampFloor() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteFramebuffers(1, &snapshotFramebuffer_);
        for (GLuint t : {area_, target_, snapshot_})
            glDeleteTextures(1, &t);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
        ze::GLStateCache::instance().invalidate();
    }
    StampFloor(const StampFloor&) = delete;
    StampFloor& operator=(const StampFloor&) = delete;

    /// Binds the brush program, its textures and its uniforms for stamps of
    /// side `mask`.
    void useBrush(float mask, int area) {
        glUseProgram(brush_);
        glUniformMatrix4fv(glGetUniformLocation(brush_, "u_MVPMatrix"), 1, GL_FALSE,
                           projection_.data());
        glUniform1i(glGetUniformLocation(brush_, "u_texture"), 0);
        glUniform1i(glGetUniformLocation(brush_, "u_brushTexture"), 1);
        glUniform1i(glGetUniformLocation(brush_, "u_areaTexture"), 2);
        glUniform2f(glGetUniformLocation(brush_, "u_maskSize"), mask, mask);
        glUniform2f(glGetUniformLocation(brush_, "u_dressSize"), kSide, kSide);
        glUniform4f(glGetUniformLocation(brush_, "u_color"), 0.2f, 0.5f, 0.9f, 1);
        glUniform1i(glGetUniformLocation(brush_, "u_area"), area);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, tip_);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, area_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, garment_);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        mask_ = mask;
    }
    /// Starts a pass into the target; `clear` clears it first.
    void beginPass(bool clear) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kSide, kSide);
        if (clear) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    void endPass() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth_, windowHeight_);
    }
    /// One stamp at dress pixel `q` (from the top left).
    void stamp(ze::Vec2 q) {
        float h = mask_ / 2;
        float x0 = q.x - h, x1 = q.x + h, y0 = kSide - q.y - h, y1 = kSide - q.y + h;
        float u0 = x0 / kSide, u1 = x1 / kSide, vTop = (q.y - h) / kSide,
              vBottom = (q.y + h) / kSide;
        ze::Quad quad;
        quad.bl = {x0, y0, 255, 255, 255, 255, u0, vBottom};
        quad.br = {x1, y0, 255, 255, 255, 255, u1, vBottom};
        quad.tl = {x0, y1, 255, 255, 255, 255, u0, vTop};
        quad.tr = {x1, y1, 255, 255, 255, 255, u1, vTop};
        glUniform2f(offset_, x0, q.y - h);
        draw(quad);
    }
    /// A live stamp: a pass of its own.
    void liveStamp(ze::Vec2 q) {
        beginPass(false);
        stamp(q);
        endPass();
    }
    /// Copies the snapshot into the target inside GL, as the engine's undo
    /// restores it; then a pass that keeps it.
    void restoreSnapshot() {
        glBindFramebuffer(GL_FRAMEBUFFER, snapshotFramebuffer_);
        glBindTexture(GL_TEXTURE_2D, target_);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kSide, kSide);
        beginPass(false);
    }
    /// Waits for GL and tells the engine's state cache that GL moved on.
    static void finish() {
        glFinish();
        ze::GLStateCache::instance().invalidate();
    }

private:
    static void nearestClamp() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    void draw(const ze::Quad& quad) {
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, &quad, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        pointAttributesAtQuads();
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }

    GLuint brush_, garment_, tip_;
    int windowWidth_, windowHeight_;
    GLuint area_ = 0, target_ = 0, snapshot_ = 0, framebuffer_ = 0, snapshotFramebuffer_ = 0;
    GLuint vertices_ = 0, indices_ = 0;
    GLint offset_ = -1;
    float mask_ = 60;
    std::array<float, 16> projection_{};
};

} // namespace zbench
