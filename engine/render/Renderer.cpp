/*
 * Queues textured quads and draws them with as few GL calls as it can. Drawing calls end in
 * `enqueue`, which joins quads of equal state into batches over one shared quad array; `flush`
 * uploads that array and draws the batches in order. A flush happens when the queue is full, after
 * a quad with a program of one's own, when the target changes and at the frame's end. `beginFrame`
 * only marks the window's clear as pending, and `endFrame` compares the queue with the last
 * frame's to draw nothing, a few boxes or everything. Targets nest on a stack that saves the
 * binding, viewport and projection.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/render/GLCheck.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/GLView.h"

namespace ze {

namespace {

// The renderer constructed or restored last; not owned.
Renderer* currentRenderer = nullptr;

// Every projection change gets a new stamp, so a program is sent the matrix
// only when it has not seen the current one.
std::uint32_t nextProjectionStamp = 1;

std::array<float, 16> orthographic(float width, float height) {
    // Maps (0..width, 0..height) onto clip space (-1..1), column-major.
    std::array<float, 16> m{};
    // For a width of 800, x = 0 gives -1 and x = 800 gives 800 * 2/800 - 1 = 1.
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    return m;
}

using SteadyClock = std::chrono::steady_clock;

/// True when `value` is a whole number, to well within a texel's 1/256 steps
/// of linear filtering.
bool whole(float value) {
    // The limit is about 0.00098: 12.0005 passes as whole, 12.002 does not.
    return std::fabs(value - std::nearbyint(value)) < 1.0f / 1024.0f;
}

/// True when every vertex of `quads` is opaque white.
bool allWhite(const Quad* quads, std::size_t count) {
    // The AND of the four channels is 255 only when each of them is: 255, 255, 255 and 254 give
    // 254 and end the search.
    for (std::size_t i = 0; i < count; ++i)
        for (const QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr})
            if ((v->r & v->g & v->b & v->a) != 255)
                return false;
    return true;
}

} // namespace

Renderer::Renderer() {
    quads_.reserve(1024);
    batches_.reserve(64);
    // Makes GL objects, so a context must be current when a renderer is constructed.
    createBuffers();
    setProjection(1, 1);
    currentRenderer = this;
    // Lets the state cache have the queue drawn, through a plain function and a pointer, while the
    // state it was queued under still holds.
    GLStateCache::instance().setPendingDrawFlusher(&Renderer::flushThunk, this);
}

Renderer::~Renderer() {
    // A renderer made later has registered itself in both places; destroying an older one must not
    // unregister it.
    if (currentRenderer == this) {
        currentRenderer = nullptr;
        GLStateCache::instance().setPendingDrawFlusher(nullptr, nullptr);
    }
}

Renderer* Renderer::current() {
    return currentRenderer;
}

// May be reached while a flush is already running, as `flush` itself goes through the state cache;
// `flushing_` makes that inner call return at once.
void Renderer::flushThunk(void* self) {
    static_cast<Renderer*>(self)->flush();
}

void Renderer::createBuffers() {
    vertexBuffer_ = GLObject::generate(GLObject::Kind::Buffer);
    indexBuffer_ = GLObject::generate(GLObject::Kind::Buffer);
    // Two triangles per quad: (bl, br, tl) and (br, tr, tl).
    std::vector<GLushort> indices(kMaxQuadsPerFlush * 6);
    // Corners lie in memory as bl, br, tl, tr, so quad 1 starts at vertex 4 and gets the indices
    // 4, 5, 6 and 5, 7, 6. Indices have 16 bits, so `kMaxQuadsPerFlush` can be at most 16384
    // (65536 vertices). The pattern is the same for every flush, which is why it is uploaded once.
    for (std::size_t q = 0; q < kMaxQuadsPerFlush; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        GLushort* i = indices.data() + q * 6;
        i[0] = base;
        i[1] = static_cast<GLushort>(base + 1);
        i[2] = static_cast<GLushort>(base + 2);
        i[3] = static_cast<GLushort>(base + 1);
        i[4] = static_cast<GLushort>(base + 3);
        i[5] = static_cast<GLushort>(base + 2);
    }
    ZE_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.name()));
    ZE_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                       GL_STATIC_DRAW));
}

void Renderer::setProjection(float width, float height) {
    projection_ = orthographic(width, height);
    projectionStamp_ = nextProjectionStamp++;
}

// ---- frames -------------------------------------------------------------------

void Renderer::beginFrame(const GLView& view) {
    Size frame = view.getFrameSize();
    beginFrame(static_cast<int>(frame.width), static_cast<int>(frame.height),
               view.getViewportRect(), view.getDesignResolutionSize());
}

void Renderer::beginFrame(int framebufferWidth, int framebufferHeight, Rect viewport, Size design) {
    // Quads left from before the frame go to the framebuffer they were queued for, and ahead of
    // the reset below, so they do not count in this frame's stats.
    flush();
    stats_ = {};
    targets_.clear();
    ZE_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    ZE_GL(glDisable(GL_SCISSOR_TEST));
    ZE_GL(glDisable(GL_DEPTH_TEST));
    ZE_GL(glDisable(GL_CULL_FACE));
    GLStateCache::instance().enableBlending();
    frameWide_ = framebufferWidth;
    frameHigh_ = framebufferHeight;
    viewport_[0] = static_cast<GLint>(viewport.origin.x);
    viewport_[1] = static_cast<GLint>(viewport.origin.y);
    viewport_[2] = static_cast<GLsizei>(viewport.size.width);
    viewport_[3] = static_cast<GLsizei>(viewport.size.height);
    // The clear waits until something is drawn: a frame kept unchanged
    // needs none, nor one whose first quad replaces every pixel.
    clearPending_ = true;
    ZE_GL(glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]));
    // A design size of zero would divide by zero in the projection and in the pixel scale.
    float designWide = design.width > 0 ? design.width : 1;
    float designHigh = design.height > 0 ? design.height : 1;
    setProjection(designWide, designHigh);
    // Maps points to window pixels. With a viewport 1600 wide starting at x = 160 and a design 800
    // wide the scale is 2, and point 100 lands on pixel 160 + 100 * 2 = 360.
    pixels_ = {viewport.origin.x, viewport.origin.y, viewport.size.width / designWide,
               viewport.size.height / designHigh};
}

void Renderer::clearFrame() {
    // Lowered in both cases, as a first quad that covers the window does the clear's work.
    clearPending_ = false;
    // The first quad writes every pixel: a clear would be drawn over whole.
    if (queueCoversWindow())
        return;
    // The whole surface black first: what the viewport leaves out are the bars.
    ZE_GL(glViewport(0, 0, frameWide_, frameHigh_));
    ZE_GL(glClearColor(0, 0, 0, 1));
    ZE_GL(glClear(GL_COLOR_BUFFER_BIT));
    // Back to the frame's own viewport, which the queued quads are about to be drawn with.
    ZE_GL(glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]));
}

void Renderer::setKeepsUnchangedFrames(bool keep) {
    keepUnchanged_ = keep;
    // Whatever was recorded under the other setting is not compared with: the next frame is drawn
    // whole.
    lastValid_ = false;
}

void Renderer::setRedrawsOnlyChanges(bool on) {
    redrawChanges_ = on;
    lastValid_ = false;
}

bool Renderer::sameViewAsLast() const {
    // The content generation is one number for all textures, so a change to any texture's pixels
    // makes the whole view count as different. Equal quads alone would not show such a change.
    return lastValid_ && lastGeneration_ == Texture2D::contentGeneration() &&
           lastWide_ == frameWide_ && lastHigh_ == frameHigh_ &&
           std::equal(viewport_, viewport_ + 4, lastViewport_) && lastProjection_ == projection_;
}

bool Renderer::sameAsLastFrame() const {
    if (!sameViewAsLast() || lastQuads_.size() != quads_.size() ||
        lastBatches_.size() != batches_.size())
        return false;
    // `white` needs no comparison, as it follows from the program and the vertex colours, which
    // are compared. `nearest` does, because it also depends on the texture's own setting.
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& a = batches_[i];
        const Batch& b = lastBatches_[i];
        if (a.program != b.program || a.texture != b.texture || a.source != b.source ||
            !(a.blend == b.blend) || a.firstQuad != b.firstQuad || a.quadCount != b.quadCount ||
            a.nearest != b.nearest)
            return false;
    }
    // The vertices are packed without padding, so comparing bytes is enough. Values that are equal
    // but differ in bytes, such as 0 and -0, merely cost a redraw. The empty case is settled
    // first, since `data()` may then be null.
    return quads_.empty() ||
           std::memcmp(quads_.data(), lastQuads_.data(), quads_.size() * sizeof(Quad)) == 0;
}

void Renderer::endFrame() {
    // A clear no longer pending means that a flush has already drawn into the window, for instance
    // because the queue filled up or a target was begun with quads waiting. The queue then holds
    // only the frame's tail.
    if (!keepUnchanged_ || !clearPending_ || !targets_.empty()) {
        // Drawn in parts (or not kept): nothing to compare the next one with.
        lastValid_ = false;
        // `flush` returns early on an empty queue, so a frame in which nothing was drawn needs its
        // clear from here.
        if (clearPending_ && targets_.empty())
            clearFrame();
        flush();
        return;
    }
    // Nothing is sent to GL, not even the clear, so the window has to hold the last frame's pixels
    // still; `stats_.kept` reports it.
    if (sameAsLastFrame()) {
        quads_.clear();
        batches_.clear();
        clearPending_ = false;
        stats_.kept = true;
        return;
    }
    // What differs from the last frame, when it is small enough to be
    // worth drawing alone.
    bool partial = false;
    if (redrawChanges_) {
        // Recorded even when the view has changed and no comparison follows, so that the next
        // frame has keys to compare with. It has to run before `flush`, which cuts and then
        // empties the queue.
        recordFrameKeys();
        if (sameViewAsLast() &&
            damage_.between(lastKeys_, lastBoxes_, frameKeys_, frameBoxes_, damageBoxes_)) {
            long long area = 0;
            // Quads may reach beyond the window, and pixels out there must not count towards the
            // area.
            for (FrameDamage::Box& box : damageBoxes_) {
                box.x0 = std::max(box.x0, 0);
                box.y0 = std::max(box.y0, 0);
                box.x1 = std::min(box.x1, frameWide_);
                box.y1 = std::min(box.y1, frameHigh_);
                area += box.area();
            }
            // Boxes up to half the window are drawn alone: 240000 pixels of an 800 x 600 window.
            // The sum is taken in `long long`, and boxes that overlap count twice.
            partial = area > 0 && area * 2 <= static_cast<long long>(frameWide_) * frameHigh_;
        }
        // (This frame's boxes stay in `frameBoxes_` until it is drawn.)
        lastKeys_.swap(frameKeys_);
    }
    // Copied before drawing, as `flush` cuts hidden parts out of `quads_` and then clears it. The
    // copy is also the source from which further boxes are drawn below.
    lastQuads_.assign(quads_.begin(), quads_.end());
    lastBatches_.assign(batches_.begin(), batches_.end());
    lastProjection_ = projection_;
    std::copy(viewport_, viewport_ + 4, lastViewport_);
    lastWide_ = frameWide_;
    lastHigh_ = frameHigh_;
    lastGeneration_ = Texture2D::contentGeneration();
    lastValid_ = true;
    if (!partial) {
        if (redrawChanges_)
            lastBoxes_.swap(frameBoxes_);
        // Has to come before `flush`: with the clear still pending, `flush` would take this for a
        // draw in mid-frame and reset `lastValid_`, and no frame would ever be found unchanged.
        clearFrame();
        flush();
        return;
    }
    // The rest of the window holds the last frame's pixels, which are
    // this frame's too. Each box: its part of the frame, scissored.
    ZE_GL(glEnable(GL_SCISSOR_TEST));
    for (std::size_t i = 0; i < damageBoxes_.size(); ++i) {
        const FrameDamage::Box& box = damageBoxes_[i];
        // A box that clamping left without pixels lay outside the window.
        if (box.empty())
            continue;
        // The first box uses the queue as it stands; its flush empties it, so each further box
        // starts again from the whole frame.
        if (i > 0) {
            quads_.assign(lastQuads_.begin(), lastQuads_.end());
            batches_.assign(lastBatches_.begin(), lastBatches_.end());
            clearPending_ = true;
        }
        keepOnlyQuadsMeeting(box);
        // The stats keep one rectangle around all boxes drawn: x from 10 to 20 and from 50 to 60
        // give 10 to 60.
        stats_.redrawn = stats_.redrawn.empty()
                             ? box
                             : FrameDamage::Box{std::min(stats_.redrawn.x0, box.x0),
                                                std::min(stats_.redrawn.y0, box.y0),
                                                std::max(stats_.redrawn.x1, box.x1),
                                                std::max(stats_.redrawn.y1, box.y1)};
        ++stats_.redrawnBoxes;
        // Limits both the clear and the quads to the box, so a quad reaching beyond it does not
        // blend a second time over pixels that are already right.
        ZE_GL(glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0));
        clearFrame();
        flush();
    }
    // Left on, the test would clip later clears and draws to the last box.
    ZE_GL(glDisable(GL_SCISSOR_TEST));
    // Swapped only now, because `keepOnlyQuadsMeeting` reads `frameBoxes_` for every box.
    lastBoxes_.swap(frameBoxes_);
}

// Fills `frameKeys_` and `frameBoxes_` with one entry per queued quad, in the order of `quads_`.
// The state hash starts afresh for each batch and is not carried from quad to quad, so an
// unchanged quad keeps its key when others are added before it or batches split differently.
void Renderer::recordFrameKeys() {
    frameKeys_.clear();
    frameBoxes_.clear();
    const PixelMapping& m = pixels_;
    for (const Batch& b : batches_) {
        // A 64-bit hash over the state, then over each quad's bytes, eight
        // at a time (a quad is 80 bytes).
        std::uint64_t state = 1469598103934665603ull;
        auto mix = [](std::uint64_t h, const void* data, std::size_t size) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; i += 8) {
                // A short tail is padded with zeros: the two flag bytes make one word with six
                // zero bytes, so no stray memory gets into the hash.
                std::uint64_t word = 0;
                std::memcpy(&word, p + i, std::min<std::size_t>(8, size - i));
                h = (h ^ word) * 0x9E3779B97F4A7C15ull;
                h ^= h >> 29;
            }
            return h;
        };
        state = mix(state, &b.program, sizeof b.program);
        state = mix(state, &b.texture, sizeof b.texture);
        state = mix(state, &b.blend, sizeof b.blend);
        const unsigned char flags[2] = {b.nearest, b.white};
        state = mix(state, flags, sizeof flags);
        for (std::uint32_t i = b.firstQuad; i < b.firstQuad + b.quadCount; ++i) {
            const Quad& q = quads_[i];
            frameKeys_.push_back(mix(state, &q, sizeof q));
            // Minimum and maximum over all four corners, since a quad may be turned or mirrored.
            // With scale 2 and origin 0, x from 10.25 to 20.25 is 20.5 to 40.5 in pixels and gives
            // the box 20 to 41.
            float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x});
            float x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
            float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y});
            float y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
            // Every pixel the quad can touch, rounded out.
            frameBoxes_.push_back({static_cast<int>(std::floor(m.originX + x0 * m.scaleX)),
                                   static_cast<int>(std::floor(m.originY + y0 * m.scaleY)),
                                   static_cast<int>(std::ceil(m.originX + x1 * m.scaleX)),
                                   static_cast<int>(std::ceil(m.originY + y1 * m.scaleY))});
        }
    }
}

// Drops, in place, the queued quads that do not touch `box`, keeping the order of the rest so that
// blending gives the same result. The queue must still be the frame's whole one, because
// `frameBoxes_` is indexed by the original quad numbers.
void Renderer::keepOnlyQuadsMeeting(const FrameDamage::Box& box) {
    std::size_t out = 0, kept = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        Batch b = batches_[i];
        auto first = static_cast<std::uint32_t>(out);
        for (std::uint32_t q = b.firstQuad; q < b.firstQuad + b.quadCount; ++q) {
            const FrameDamage::Box& at = frameBoxes_[q];
            // The upper edges are exclusive: 0 to 10 and 10 to 20 share no pixel. `out` never
            // passes `q`, so no quad is overwritten before it has been read.
            if (at.x0 < box.x1 && box.x0 < at.x1 && at.y0 < box.y1 && box.y0 < at.y1)
                quads_[out++] = quads_[q];
        }
        // Set only after the loop, which still reads the old range.
        b.firstQuad = first;
        b.quadCount = static_cast<std::uint32_t>(out - first);
        if (b.quadCount > 0)
            batches_[kept++] = b;
    }
    quads_.resize(out);
    batches_.resize(kept);
}

// ---- drawing ---------------------------------------------------------------------

bool Renderer::texelExact(const Quad* quads, std::size_t count, const Texture2D& texture) const {
    const auto wide = static_cast<float>(texture.getPixelsWide());
    const auto high = static_cast<float>(texture.getPixelsHigh());
    const PixelMapping& m = pixels_;
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // Axis-aligned on screen and in the texture (mirroring is fine).
        if (q.bl.y != q.br.y || q.tl.y != q.tr.y || q.bl.x != q.tl.x || q.br.x != q.tr.x ||
            q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v)
            return false;
        // Example: a quad covering pixels 100 to 132 with u from 0.25 to 0.5 of a 128-texel
        // texture spans texels 32 to 64, 32 texels on 32 pixels, and passes. Drawn half as large
        // again it covers 48 pixels and fails. All the values are whole by the time the sizes are
        // compared, so the 0.5 there separates equal sizes from those at least one texel apart.
        float x0 = m.originX + q.bl.x * m.scaleX, x1 = m.originX + q.br.x * m.scaleX;
        float y0 = m.originY + q.bl.y * m.scaleY, y1 = m.originY + q.tl.y * m.scaleY;
        float u0 = q.bl.u * wide, u1 = q.br.u * wide;
        float v0 = q.bl.v * high, v1 = q.tl.v * high;
        if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1) || !whole(u0) || !whole(u1) ||
            !whole(v0) || !whole(v1))
            return false;
        // One texel a pixel: every pixel's centre samples a texel's centre.
        if (std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) > 0.5f ||
            std::fabs(std::fabs(y1 - y0) - std::fabs(v1 - v0)) > 0.5f)
            return false;
    }
    return true;
}

// Works for the window and for a target alike, as `viewport_` and `pixels_` follow `pushTarget`
// and `popTarget`. A turned quad is refused even if it would cover everything, which only loses a
// saving.
bool Renderer::coversViewport(const Quad& q) const {
    if (viewport_[2] <= 0 || viewport_[3] <= 0)
        return false;
    // Axis-aligned on screen; its corners in pixels.
    if (q.bl.y != q.br.y || q.tl.y != q.tr.y || q.bl.x != q.tl.x || q.br.x != q.tr.x)
        return false;
    const PixelMapping& m = pixels_;
    float x0 = m.originX + q.bl.x * m.scaleX, x1 = m.originX + q.br.x * m.scaleX;
    float y0 = m.originY + q.bl.y * m.scaleY, y1 = m.originY + q.tl.y * m.scaleY;
    auto left = static_cast<float>(viewport_[0]), bottom = static_cast<float>(viewport_[1]);
    auto right = left + static_cast<float>(viewport_[2]);
    auto top = bottom + static_cast<float>(viewport_[3]);
    // The minimum and maximum allow for mirrored quads, whose left corners lie on the right.
    return std::min(x0, x1) <= left && std::max(x0, x1) >= right && std::min(y0, y1) <= bottom &&
           std::max(y0, y1) >= top;
}

bool Renderer::queueCoversWindow() const {
    // A viewport smaller than the window leaves bars that no quad reaches, so those frames need
    // the clear.
    if (batches_.empty() || !targets_.empty() || viewport_[0] != 0 || viewport_[1] != 0 ||
        viewport_[2] != frameWide_ || viewport_[3] != frameHigh_)
        return false;
    // Looking at the first quad is enough: whatever comes later draws over pixels it has already
    // written. It must replace and not blend, and the program must be a standard one, since a
    // shader of one's own may discard pixels.
    const Batch& first = batches_.front();
    return first.blend == kBlendReplace && first.program->isStandard() && first.quadCount > 0 &&
           coversViewport(quads_[first.firstQuad]);
}

void Renderer::cutHiddenParts() {
    if (!cutHidden_)
        return;
    // One run per batch, in the same order, so that `runs_[i]` can be read back into `batches_[i]`
    // after the cut.
    runs_.clear();
    for (const Batch& b : batches_) {
        bool standard = b.program->isStandard();
        runs_.push_back({b.firstQuad, b.quadCount, standard, standard && b.blend == kBlendReplace});
    }
    // Changes the quads and the runs together. The limit is passed along because the index buffer
    // has entries for no more quads than that.
    std::size_t cut = cutter_.cut(
        quads_, runs_, {pixels_.originX, pixels_.originY, pixels_.scaleX, pixels_.scaleY},
        kMaxQuadsPerFlush);
    if (cut == 0)
        return;
    stats_.hiddenCut += static_cast<unsigned>(cut);
    // Batches that lost all their quads go, and neighbours that now match are joined: of A, B, A
    // with B hidden, one batch is left. Joining relies on the runs lying back to back in `quads_`,
    // since a batch is drawn as one range from `firstQuad`.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (runs_[i].count == 0)
            continue;
        Batch b = batches_[i];
        b.firstQuad = runs_[i].first;
        b.quadCount = runs_[i].count;
        Batch* last = kept > 0 ? &batches_[kept - 1] : nullptr;
        if (last && last->program == b.program && last->texture == b.texture &&
            last->blend == b.blend) {
            last->quadCount += b.quadCount;
            // A joined batch has one filter and one program, so it takes the cheaper choice only
            // when both parts allow it.
            last->nearest = last->nearest && b.nearest;
            last->white = last->white && b.white;
            continue;
        }
        batches_[kept++] = b;
    }
    batches_.resize(kept);
}

void Renderer::dropQueued() {
    // A capture still gets the quads that are never drawn, marked as culled.
    if (capture_) {
        auto base = static_cast<std::uint32_t>(capture_->quads.size());
        capture_->quads.insert(capture_->quads.end(), quads_.begin(), quads_.end());
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        for (const Batch& batch : batches_) {
            CapturedBatch culled{drawnProgram(batch)->getProgram(),
                                 batch.texture,
                                 batch.source,
                                 batch.blend,
                                 base + batch.firstQuad,
                                 batch.quadCount,
                                 batch.program->getMVPLocation(),
                                 batch.nearest,
                                 static_cast<GLuint>(framebuffer)};
            culled.culled = true;
            capture_->batches.push_back(culled);
        }
    }
    quads_.clear();
    batches_.clear();
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, GLProgram* program, BlendFunc blend) {
    enqueue(&quad, 1, texture, program, blend);
}

void Renderer::drawQuads(const Quad* quads, std::size_t count, Texture2D* texture,
                         GLProgram* program, BlendFunc blend) {
    enqueue(quads, count, texture, program, blend);
}

void Renderer::enqueue(const Quad* quads, std::size_t count, Texture2D* texture, GLProgram* program,
                       BlendFunc blend) {
    assert(program && "a quad needs a program");
    // Name 0 stands for no texture; `flush` then leaves the texture binding as it is.
    GLuint textureName = texture ? texture->getName() : 0;
    // An opaque quad over the whole viewport hides what is queued under it.
    if (blend == kBlendReplace && texture && program->isStandard() && !batches_.empty() &&
        std::any_of(quads, quads + count, [&](const Quad& q) { return coversViewport(q); }))
        dropQueued();
    // One answer for the whole call: a single quad that is not texel-exact keeps them all on
    // linear filtering, unless the texture is aliased.
    bool nearest = false;
    if (texture && program->isStandard())
        nearest = texture->isAliased() || texelExact(quads, count, *texture);
    // White vertices multiply the texture by 1, so `drawnProgram` may pick the program without
    // vertex colour.
    const bool white = program == GLProgram::standard(StandardProgram::PositionTextureColor) &&
                       allWhite(quads, count);
    // Splits a call that does not fit: with room for 10 quads left, a call of 25 stores 10,
    // flushes on the next pass and goes on with the other 15.
    while (count > 0) {
        if (quads_.size() == kMaxQuadsPerFlush)
            flush();
        std::size_t room = kMaxQuadsPerFlush - quads_.size();
        std::size_t n = count < room ? count : room;
        // Only the newest batch can be extended; adding to an earlier one would draw these quads
        // beneath those queued since. Looked up anew on each pass, as a flush or a new batch makes
        // the old pointer invalid.
        Batch* last = batches_.empty() ? nullptr : &batches_.back();
        if (last && last->program == program && last->texture == textureName &&
            last->blend == blend) {
            last->quadCount += static_cast<std::uint32_t>(n);
            // Linear filtering draws exact quads alike: no new draw call.
            last->nearest = last->nearest && nearest;
            last->white = last->white && white;
        } else {
            // Reads `quads_.size()` as the batch's first quad, so it has to come before the insert
            // below.
            batches_.push_back({program, textureName, texture, blend,
                                static_cast<std::uint32_t>(quads_.size()),
                                static_cast<std::uint32_t>(n), nearest, white});
        }
        quads_.insert(quads_.end(), quads, quads + n);
        quads += n;
        count -= n;
    }
    // A program of one's own may have its uniforms changed before the next
    // draw: give it this quad now.
    if (!program->isStandard())
        flush();
}

GLProgram* Renderer::drawnProgram(const Batch& batch) {
    if (!batch.white)
        return batch.program;
    // Falls back to the batch's own program, which draws the same picture, when the plain one is
    // not to be had.
    GLProgram* plain = GLProgram::standard(StandardProgram::PositionTexture);
    return plain ? plain : batch.program;
}

void Renderer::flush() {
    // The flag stops the state cache from starting a second flush over the same queue while this
    // one is changing state.
    if (flushing_ || quads_.empty())
        return;
    flushing_ = true;
    // Drawing into the window before the frame's end: its clear first.
    if (clearPending_ && targets_.empty()) {
        // The window now holds part of a frame, with which no later queue can be compared.
        // `endFrame` does its clear beforehand and so does not come through here.
        lastValid_ = false;
        clearFrame();
    }
    SteadyClock::time_point start;
    if (measureGL_)
        start = SteadyClock::now();
    if (!vertexBuffer_ || !indexBuffer_)
        createBuffers();
    // Comes before the upload because it rewrites quads and batches, and after the clear, whose
    // test looks at the first quad uncut.
    cutHiddenParts();

    GLStateCache& cache = GLStateCache::instance();
    ZE_GL(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name()));
    ZE_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Quad)),
                       quads_.data(), GL_STREAM_DRAW));
    // Other code may have bound a different index buffer since `createBuffers`.
    ZE_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.name()));
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    ZE_GL(glEnableVertexAttribArray(GLProgram::kAttribPosition));
    ZE_GL(glEnableVertexAttribArray(GLProgram::kAttribColor));
    ZE_GL(glEnableVertexAttribArray(GLProgram::kAttribTexCoord));
    // With a buffer bound, these pointers are byte offsets into it.
    ZE_GL(glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(QuadVertex, x))));
    // Normalised: the bytes 0 to 255 reach the shader as 0 to 1.
    ZE_GL(glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<const void*>(offsetof(QuadVertex, r))));
    ZE_GL(glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(QuadVertex, u))));

    std::uint32_t captureBase = 0;
    GLint framebuffer = 0;
    if (capture_) {
        // The capture gathers several flushes in one array, so each batch's first quad is shifted
        // by what was there before.
        captureBase = static_cast<std::uint32_t>(capture_->quads.size());
        capture_->quads.insert(capture_->quads.end(), quads_.begin(), quads_.end());
        capture_->projection = projection_;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    }

    for (const Batch& batch : batches_) {
        GLProgram* program = drawnProgram(batch);
        program->use();
        // The matrix is stored in the program, so it is sent again only to a program that last saw
        // another stamp.
        if (program->projectionStamp() != projectionStamp_) {
            program->setUniformMatrix4(program->getMVPLocation(), projection_.data());
            program->setProjectionStamp(projectionStamp_);
        }
        if (batch.texture)
            cache.bindTexture2D(0, batch.texture);
        // Comes after the bind, as GL sets a texture's parameters on the bound one. `nearest` is
        // worked out for standard programs only, so for others the texture's filter is left alone.
        if (batch.source && program->isStandard())
            batch.source->useFiltering(batch.nearest);
        cache.blendFunc(batch.blend.src, batch.blend.dst);
        // Six indices of two bytes each per quad: a batch that starts at quad 10 starts at byte
        // 120.
        ZE_GL(glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 6 *
                                          sizeof(GLushort))));
        ++stats_.drawCalls;
        stats_.quads += batch.quadCount;
        if (capture_)
            capture_->batches.push_back(
                {program->getProgram(), batch.texture, batch.source, batch.blend,
                 captureBase + batch.firstQuad, batch.quadCount, program->getMVPLocation(),
                 batch.source && batch.source->samplesNearest(), static_cast<GLuint>(framebuffer)});
    }
    quads_.clear();
    batches_.clear();
    // Time spent in this function on the CPU; GL may carry out the drawing later.
    if (measureGL_)
        stats_.glSeconds += std::chrono::duration<double>(SteadyClock::now() - start).count();
    flushing_ = false;
}

// ---- targets ---------------------------------------------------------------------

void Renderer::pushTarget(GLuint framebuffer, int pixelsWide, int pixelsHigh) {
    // The waiting quads belong to the framebuffer still bound. This has to happen before the push,
    // because `flush` tells by an empty stack that it is drawing into the window and owes it the
    // clear.
    flush();
    // What is drawn into the target changes its texture.
    Texture2D::contentChanged();
    Target saved{};
    // Read the binding from GL: targets may begin outside a frame, where
    // only GL knows what is bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.projection = projection_;
    saved.pixels = pixels_;
    targets_.push_back(saved);
    ZE_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    ZE_GL(glViewport(0, 0, pixelsWide, pixelsHigh));
    // Kept in step with GL, since `coversViewport` judges quads against it.
    viewport_[0] = viewport_[1] = 0;
    viewport_[2] = pixelsWide;
    viewport_[3] = pixelsHigh;
    GLStateCache::instance().enableBlending();
    setProjection(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    pixels_ = {};
}

void Renderer::popTarget() {
    assert(!targets_.empty() && "popTarget without pushTarget");
    if (targets_.empty())
        return;
    // Before the pop, so that the quads land in this target and `flush` does not take it for the
    // window.
    flush();
    Target saved = targets_.back();
    targets_.pop_back();
    ZE_GL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer)));
    ZE_GL(glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]));
    // Taken from GL's answer at the push, so a viewport set by other code comes back as well.
    std::copy(saved.viewport, saved.viewport + 4, viewport_);
    projection_ = saved.projection;
    pixels_ = saved.pixels;
    // Programs used in the target remember its stamp, so the restored matrix needs a new one to be
    // sent again.
    projectionStamp_ = nextProjectionStamp++;
}

// ---- inspection --------------------------------------------------------------------

Image Renderer::readPixels(int x, int y, int width, int height) {
    // With nothing queued `flush` would return before the clear, and the pixels read would be an
    // older frame's. Clearing changes the window, so the next frame cannot be compared with the
    // last.
    if (clearPending_ && targets_.empty() && quads_.empty()) {
        lastValid_ = false;
        clearFrame();
    }
    flush();
    Image image(width, height);
    ZE_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    ZE_GL(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data()));
    // GL delivers the bottom row first.
    image.flipVertically();
    return image;
}

// ---- lost contexts -------------------------------------------------------------------

void Renderer::willLoseContext() {
    // Draws what is queued while the context still exists, so that the saved targets contain it.
    flush();
    RenderTexture::saveAllForContextLoss();
}

void Renderer::contextRecreated() {
    // Whatever was queued refers to dead names.
    quads_.clear();
    batches_.clear();
    targets_.clear();
    // The remembered bindings describe the old context; trusting them would skip calls that the
    // new one needs.
    GLStateCache::instance().invalidate();
    GLStateCache::instance().setPendingDrawFlusher(&Renderer::flushThunk, this);
    currentRenderer = this;
    createBuffers();
    // No program has seen the new stamp, so each gets the matrix again at its next use.
    projectionStamp_ = nextProjectionStamp++;
    // The new window does not hold the last frame's pixels, so the next frame is drawn whole.
    lastValid_ = false;
    TextureCache::shared().reloadAllTextures();
    // Also marks every target as not begun, to match the stack emptied above.
    RenderTexture::restoreAllAfterContextLoss();
}

} // namespace ze
