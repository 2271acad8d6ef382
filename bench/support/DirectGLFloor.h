#pragma once
// The floor of the rendering benchmarks: the quads of the frame just measured,
// recorded from the engine's renderer, replayed by a minimal direct-GL loop in
// the same process.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/support/QuadAttributes.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

namespace zbench {

/// Replays a recorded frame with plain GL calls: one buffer upload and one
/// draw per recorded batch, nothing else. A renderer's frame time divided by
/// this one says how much the engine costs on top of the rasterizer.
///
/// Each measured frame is recorded and replayed right after it, so the floor
/// draws exactly the frames the engine drew:
///
///     floor.record(renderer);
///     ... the engine's frame, timed ...
///     floor.stop(renderer);
///     ... floor.frame(), timed ...
///
/// Recording keeps the capture's capacity, so a warm recording allocates
/// nothing. Needs the current GL context for its whole life.
class DirectGLFloor final {
public:
    DirectGLFloor(int width, int height) : width_(width), height_(height) { makeBuffers(); }
    /// A floor that replays `capture`, for a benchmark that holds its scene
    /// still (and checks that the measured frames draw what it recorded).
    DirectGLFloor(ze::Renderer::Capture capture, int width, int height)
        : capture_(std::move(capture)), width_(width), height_(height) {
        makeBuffers();
    }
    ~DirectGLFloor() {
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
        ze::GLStateCache::instance().invalidate();
    }

    /// Records what `renderer` draws from now on, in place of the last frame.
    void record(ze::Renderer& renderer) {
        capture_.quads.clear();
        capture_.batches.clear();
        renderer.setCapture(&capture_);
    }
    /// Ends the recording. Batches the renderer culled (hidden under an
    /// opaque quad over the whole target) stay in `capture` for a peer that
    /// draws the whole scene, but are not replayed.
    void stop(ze::Renderer& renderer) {
        renderer.setCapture(nullptr);
        culled_ = std::any_of(capture_.batches.begin(), capture_.batches.end(),
                              [](const ze::Renderer::CapturedBatch& b) { return b.culled; });
        if (!culled_)
            return;
        drawn_.quads.clear();
        drawn_.batches.clear();
        drawn_.projection = capture_.projection;
        for (ze::Renderer::CapturedBatch batch : capture_.batches) {
            if (batch.culled)
                continue;
            auto first = capture_.quads.begin() + batch.firstQuad;
            batch.firstQuad = static_cast<std::uint32_t>(drawn_.quads.size());
            drawn_.quads.insert(drawn_.quads.end(), first, first + batch.quadCount);
            drawn_.batches.push_back(batch);
        }
    }

    /// The recorded frame: clear, upload every quad, one draw per recorded
    /// batch, finish. `framebuffer` is where it draws (the window's by
    /// default); a replay that goes on in another one may leave out the finish.
    void frame(GLuint framebuffer = 0, bool finish = true) {
        const ze::Renderer::Capture& shown = replayed();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width_, height_);
        glEnable(GL_BLEND);
        glClearColor(0, 0, 0, framebuffer ? 0 : 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shown.quads.size() * sizeof(ze::Quad)),
                     shown.quads.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        pointAttributesAtQuads();
        glActiveTexture(GL_TEXTURE0);
        GLuint program = 0, texture = 0;
        ze::BlendFunc blend{0, 0};
        for (const ze::Renderer::CapturedBatch& batch : shown.batches) {
            if (batch.program != program) {
                program = batch.program;
                glUseProgram(program);
                glUniformMatrix4fv(batch.mvpLocation, 1, GL_FALSE, shown.projection.data());
            }
            if (batch.texture != texture) {
                texture = batch.texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            if (batch.source) {
                // Sampled as the engine sampled it; the replay runs the
                // batches in the engine's order, so it leaves each texture
                // set as the engine left it.
                GLint filter = batch.nearest ? GL_NEAREST : GL_LINEAR;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            }
            if (!(batch.blend == blend)) {
                // The engine draws (ONE, ZERO) with blending off.
                if (batch.blend == ze::kBlendReplace) {
                    glDisable(GL_BLEND);
                } else {
                    if (blend == ze::kBlendReplace)
                        glEnable(GL_BLEND);
                    glBlendFuncSeparate(batch.blend.src, batch.blend.dst, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
                }
                blend = batch.blend;
            }
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 12));
        }
        if (finish)
            glFinish();
        ze::GLStateCache::instance().invalidate();
    }

    /// Quads of the recorded frame that were drawn (and are replayed).
    std::size_t quads() const { return replayed().quads.size(); }
    /// The recorded frame, culled batches included.
    const ze::Renderer::Capture& capture() const { return capture_; }
    /// The recorded frame as drawn: without culled batches.
    const ze::Renderer::Capture& replayed() const { return culled_ ? drawn_ : capture_; }

private:
    void makeBuffers() {
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        std::vector<GLushort> index(ze::Renderer::kMaxQuadsPerFlush * 6);
        for (std::size_t q = 0; q < ze::Renderer::kMaxQuadsPerFlush; ++q) {
            auto b = static_cast<GLushort>(q * 4);
            GLushort* i = index.data() + q * 6;
            i[0] = b;
            i[1] = static_cast<GLushort>(b + 1);
            i[2] = static_cast<GLushort>(b + 2);
            i[3] = static_cast<GLushort>(b + 1);
            i[4] = static_cast<GLushort>(b + 3);
            i[5] = static_cast<GLushort>(b + 2);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * 2),
                     index.data(), GL_STATIC_DRAW);
    }

    ze::Renderer::Capture capture_;
    ze::Renderer::Capture drawn_;
    bool culled_ = false;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    int width_;
    int height_;
};

} // namespace zbench
