#include "bench/support/SdlPeer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include "bench/support/GLDrawCounter.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace zbench {

namespace {

/// One copy call: a rectangle of a texture onto a turned rectangle.
struct Copy {
    GLuint name = 0;                // the project's texture; 0: a filled rectangle
    SDL_Texture* texture = nullptr; // its SDL texture, found by `activate`
    // In texels of the texture; stays empty for a filled rectangle.
    SDL_Rect source{};
    // In pixels, as it lies before the turn by `angle` about its own centre.
    SDL_FRect target{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool fromTarget = false; // draws from the peer's render target
};

// GL_ONE_MINUS_DST_ALPHA is reached through the default, so another factor needs a case of its own
// above it.
SDL_BlendFactor factor(GLenum gl) {
    switch (gl) {
    case GL_ZERO:
        return SDL_BLENDFACTOR_ZERO;
    case GL_ONE:
        return SDL_BLENDFACTOR_ONE;
    case GL_SRC_COLOR:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case GL_ONE_MINUS_SRC_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case GL_SRC_ALPHA:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case GL_ONE_MINUS_SRC_ALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case GL_DST_COLOR:
        return SDL_BLENDFACTOR_DST_COLOR;
    case GL_ONE_MINUS_DST_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case GL_DST_ALPHA:
        return SDL_BLENDFACTOR_DST_ALPHA;
    default:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
}

/// The sprite's blend: colour by its factors, alpha always
/// (ONE, ONE_MINUS_SRC_ALPHA).
SDL_BlendMode blendMode(ze::BlendFunc blend) {
    // An opaque picture is copied without blending, as the engine draws it.
    if (blend == ze::kBlendReplace)
        return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(factor(blend.src), factor(blend.dst), SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

// Serves for design points, pixels and steps per texel alike; the place of use tells which.
struct Point {
    float x, y;
};

/// Joins `next` into `last` when both are parts of one picture drawn in one
/// place (the project draws an upright picture as a mesh of its visible
/// texels): the same texture, colour, flips and texel-to-pixel map, parts
/// that do not overlap. A game copies such a picture once, its source
/// rectangle the box of the parts; blended when any part was. `parts` are
/// the source rectangles joined into `last` so far.
bool join(Copy& last, std::vector<SDL_Rect>& parts, const Copy& next) {
    if (!last.name || last.name != next.name || last.fromTarget != next.fromTarget ||
        last.angle != 0 || next.angle != 0 || last.flip != next.flip || last.r != next.r ||
        last.g != next.g || last.b != next.b || last.a != next.a)
        return false;
    const SDL_Rect& a = last.source;
    const SDL_Rect& b = next.source;
    for (const SDL_Rect& p : parts)
        if (p.x < b.x + b.w && b.x < p.x + p.w && p.y < b.y + b.h && b.y < p.y + p.h)
            return false; // overlapping: two pictures
    // Pixels per texel and where texel 0 falls, along one axis.
    struct Map {
        float scale, origin;
    };
    auto map = [](int from, int size, float to, float length, bool flipped) {
        float scale = length / static_cast<float>(size);
        return flipped ? Map{scale, to + length + static_cast<float>(from) * scale}
                       : Map{scale, to - static_cast<float>(from) * scale};
    };
    bool flipX = (last.flip & SDL_FLIP_HORIZONTAL) != 0;
    bool flipY = (last.flip & SDL_FLIP_VERTICAL) != 0;
    Map ax = map(a.x, a.w, last.target.x, last.target.w, flipX);
    Map bx = map(b.x, b.w, next.target.x, next.target.w, flipX);
    Map ay = map(a.y, a.h, last.target.y, last.target.h, flipY);
    Map by = map(b.y, b.h, next.target.y, next.target.h, flipY);
    // One map: the next part's edges land, by either map, within a
    // hundredth of a pixel of each other (a part a texel wide tells its
    // scale only roughly).
    auto same = [](Map p, Map q, int from, int size, bool flipped) {
        for (int t : {from, from + size}) {
            float sign = flipped ? -1.0f : 1.0f;
            float at = static_cast<float>(t) * sign;
            if (std::abs(p.origin + at * p.scale - (q.origin + at * q.scale)) >= 1e-2f)
                return false;
        }
        return true;
    };
    if (!same(ax, bx, b.x, b.w, flipX) || !same(ay, by, b.y, b.h, flipY))
        return false;
    SDL_Rect box;
    box.x = std::min(a.x, b.x);
    box.y = std::min(a.y, b.y);
    box.w = std::max(a.x + a.w, b.x + b.w) - box.x;
    box.h = std::max(a.y + a.h, b.y + b.h) - box.y;
    auto place = [](Map m, int from, int size, bool flipped) {
        float length = static_cast<float>(size) * m.scale;
        float start = flipped ? m.origin - static_cast<float>(from + size) * m.scale
                              : m.origin + static_cast<float>(from) * m.scale;
        return std::pair{start, length};
    };
    auto [x, w] = place(ax, box.x, box.w, flipX);
    auto [y, h] = place(ay, box.y, box.h, flipY);
    parts.push_back(b);
    last.source = box;
    last.target = {x, y, w, h};
    if (last.blend == SDL_BLENDMODE_NONE)
        last.blend = next.blend;
    // Opaque parts that do not tile their box leave texels between them
    // that must not be copied over what is beneath.
    long covered = 0;
    for (const SDL_Rect& p : parts)
        covered += static_cast<long>(p.w) * p.h;
    if (last.blend == SDL_BLENDMODE_NONE && covered < static_cast<long>(box.w) * box.h)
        last.blend = blendMode(ze::kBlendPremultiplied);
    return true;
}

/// A texture's texels (RGBA, first row first), read through a framebuffer.
std::vector<std::uint8_t> readTexels(GLuint texture, int width, int height) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    // The caller's framebuffer binding is put back at the end; other GL state touched here is not,
    // so callers invalidate the state cache.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // OpenGL ES has no glGetTexImage, so the texture is attached to a short-lived framebuffer and
    // read from there.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Rows without padding: under an alignment of 8, a 3-texel row of 12 bytes would take 16 and
    // the read would run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return texels;
}

} // namespace

struct SdlPeer::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    std::string glRenderer;
    // SDL textures by the project's texture name, made on first sight.
    std::unordered_map<GLuint, SDL_Texture*> textures;
    struct Upload {
        GLuint name;
        int width, height;
        std::vector<std::uint8_t> texels;
    };
    std::vector<Upload> uploads;
    std::vector<Copy> copies;
    std::vector<SDL_Rect> parts; // of the last copy (`join`)
    std::size_t unsupported = 0;
    // How the prepared frame samples each picture by the project's texture
    // name: nearest when every quad the project drew from it put its texels
    // one to one on pixels (the project's batches say), linear otherwise.
    std::unordered_map<GLuint, bool> nearest;
    Counts counts;
    // The streamed picture: the project's texture it stands for, its SDL
    // texture (made by `activate`) and that texture's size.
    GLuint streamedName = 0;
    int streamWidth = 0, streamHeight = 0;
    SDL_Texture* streamed = nullptr;
    int streamedWidth = 0, streamedHeight = 0;
    // The render target drawn before the frame: the project's texture it
    // stands for, its size, its copies, whether it is read back, and SDL's
    // texture of the last frame (made in `frame`, gone at the next `activate`).
    GLuint targetName = 0;
    int targetWidth = 0, targetHeight = 0;
    std::vector<Copy> targetCopies;
    bool targetReadBack = false;
    std::vector<std::uint8_t> targetPixels;
    SDL_Texture* target = nullptr;

    /// Forgets the previous frame: its copies, target, sampling and counts.
    void forgetFrame() {
        nearest.clear();
        counts = {};
        targetName = 0;
        targetCopies.clear();
        copies.clear();
        unsupported = 0;
    }
    /// Appends the copies of `capture`, drawn into `wide` x `high` pixels.
    void convert(const ze::Renderer::Capture& capture, int wide, int high, std::vector<Copy>& out);
    void draw(const std::vector<Copy>& list);

    void makeCurrent() {
        // SDL skips a MakeCurrent it believes redundant; the project's EGL
        // calls in between make it necessary.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
    }
    void uploadPending() {
        for (Upload& u : uploads) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                               SDL_TEXTUREACCESS_STATIC, u.width, u.height);
            if (!t)
                std::abort();
            SDL_UpdateTexture(t, nullptr, u.texels.data(), u.width * 4);
            textures[u.name] = t;
        }
        uploads.clear();
    }
};

std::unique_ptr<SdlPeer> SdlPeer::create(int width, int height, std::string& why) {
    // The offscreen driver gives SDL an EGL pbuffer of its own: no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    state->window = SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!state->window) {
        why = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!state->renderer || SDL_GetRendererInfo(state->renderer, &info) != 0 ||
        std::string(info.name) != "opengles2") {
        why = std::string("SDL renderer: no opengles2 renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    state->context = SDL_GL_GetCurrentContext();
    if (!countDrawCalls()) {
        why = "SDL renderer: its GL draw calls cannot be counted here";
        return nullptr;
    }
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        state->glRenderer = name;
    return std::unique_ptr<SdlPeer>(new SdlPeer(std::move(state)));
}

SdlPeer::SdlPeer(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlPeer::~SdlPeer() {
    // Tearing SDL down leaves no context current; give the caller's back, so
    // a benchmark that ran after this peer still draws into its own.
    EGLDisplay display = eglGetCurrentDisplay();
    // Read before `makeCurrent` below replaces them.
    EGLContext context = eglGetCurrentContext();
    EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface read = eglGetCurrentSurface(EGL_READ);
    state_->makeCurrent();
    // Textures go before the renderer: SDL_DestroyRenderer frees those still left, and their
    // handles would then be dangling.
    for (auto& [name, texture] : state_->textures)
        SDL_DestroyTexture(texture);
    if (state_->streamed)
        SDL_DestroyTexture(state_->streamed);
    if (state_->target)
        SDL_DestroyTexture(state_->target);
    SDL_DestroyRenderer(state_->renderer);
    SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // If the peer's own context was the current one, it is gone by now and there is nothing to
    // give back.
    if (context != EGL_NO_CONTEXT && context != state_->context)
        eglMakeCurrent(display, draw, read, context);
}

std::size_t SdlPeer::copies() const {
    return state_->targetCopies.size() + state_->copies.size();
}
const SdlPeer::Counts& SdlPeer::counts() const {
    return state_->counts;
}
std::size_t SdlPeer::unsupported() const {
    return state_->unsupported;
}
const std::string& SdlPeer::glRenderer() const {
    return state_->glRenderer;
}

void SdlPeer::State::convert(const ze::Renderer::Capture& capture, int wide, int high,
                             std::vector<Copy>& out) {
    State& s = *this;
    const GLuint textured =
        ze::GLProgram::standard(ze::StandardProgram::PositionTextureColor)->getProgram();
    const GLuint plain =
        ze::GLProgram::standard(ze::StandardProgram::PositionTexture)->getProgram();
    const GLuint coloured =
        ze::GLProgram::standard(ze::StandardProgram::PositionColor)->getProgram();
    const auto& m = capture.projection;
    // Design points to SDL's pixels (origin top left, y down).
    auto toPixels = [&](float x, float y) {
        return Point{(m[0] * x + m[12] + 1) * 0.5f * static_cast<float>(wide),
                     (1 - (m[5] * y + m[13])) * 0.5f * static_cast<float>(high)};
    };
    for (const ze::Renderer::CapturedBatch& batch : capture.batches) {
        const ze::Texture2D* source = batch.source;
        bool isTextured = (batch.program == textured || batch.program == plain) && source &&
                          source->getPixelFormat() == ze::PixelFormat::RGBA8888;
        if (!isTextured && batch.program != coloured) {
            s.unsupported += batch.quadCount;
            continue;
        }
        int texW = 1, texH = 1;
        if (isTextured) {
            texW = source->getPixelsWide();
            texH = source->getPixelsHigh();
            bool fromTarget = s.targetName && batch.texture == s.targetName;
            if (fromTarget && (texW != s.targetWidth || texH != s.targetHeight)) {
                s.unsupported += batch.quadCount; // not the target drawn
                continue;
            }
            if (s.streamedName && batch.texture == s.streamedName &&
                (texW != s.streamWidth || texH != s.streamHeight)) {
                s.unsupported += batch.quadCount; // not the picture uploaded
                continue;
            }
            auto [sampled, fresh] = s.nearest.try_emplace(batch.texture, batch.nearest);
            if (!fresh)
                sampled->second = sampled->second && batch.nearest;
            auto found = s.textures.find(batch.texture);
            bool pending =
                std::any_of(s.uploads.begin(), s.uploads.end(),
                            [&](const State::Upload& u) { return u.name == batch.texture; });
            if (batch.texture != s.streamedName && !fromTarget && found == s.textures.end() &&
                !pending) {
                s.uploads.push_back(
                    {batch.texture, texW, texH, readTexels(batch.texture, texW, texH)});
                ze::GLStateCache::instance().invalidate();
            }
        }
        SDL_BlendMode mode = blendMode(batch.blend);
        // The project's own quads, those it drew; the peer copies the
        // ones it culled too, as a game that draws its whole scene would.
        if (isTextured && batch.nearest && !batch.culled)
            s.counts.nearest += batch.quadCount;
        if (batch.blend == ze::kBlendReplace && !batch.culled)
            s.counts.unblended += batch.quadCount;
        for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            const ze::Quad& quad = capture.quads[q];
            const ze::QuadVertex* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
            // Texels of each corner.
            float sx[4], ty[4];
            for (int c = 0; c < 4; ++c) {
                sx[c] = corners[c]->u * static_cast<float>(texW);
                ty[c] = corners[c]->v * static_cast<float>(texH);
            }
            float s0 = std::min(sx[0], sx[1]), s1 = std::max(sx[0], sx[1]);
            float t0 = std::min(ty[0], ty[2]), t1 = std::max(ty[0], ty[2]);
            Point p[4];
            for (int c = 0; c < 4; ++c)
                p[c] = {corners[c]->x, corners[c]->y};
            Point bl = toPixels(p[0].x, p[0].y), br = toPixels(p[1].x, p[1].y),
                  tl = toPixels(p[2].x, p[2].y), tr = toPixels(p[3].x, p[3].y);
            Point right{br.x - bl.x, br.y - bl.y}, up{tl.x - bl.x, tl.y - bl.y};
            // A rectangle only: the fourth corner where the other three say.
            if (std::abs(tr.x - (br.x + up.x)) > 0.05f || std::abs(tr.y - (br.y + up.y)) > 0.05f ||
                std::abs(right.x * up.x + right.y * up.y) >
                    1e-3f * std::hypot(right.x, right.y) * std::hypot(up.x, up.y)) {
                ++s.unsupported;
                continue;
            }
            Copy copy;
            copy.blend = mode;
            copy.r = quad.bl.r;
            copy.g = quad.bl.g;
            copy.b = quad.bl.b;
            copy.a = quad.bl.a;
            int flip = 0;
            if (sx[0] > sx[1])
                flip ^= SDL_FLIP_HORIZONTAL;
            if (ty[2] > ty[0])
                flip ^= SDL_FLIP_VERTICAL;
            // Upright, "up" turns counter-clockwise from "right" on screen;
            // otherwise the quad is mirrored.
            if (right.x * up.y - right.y * up.x > 0) {
                flip ^= SDL_FLIP_HORIZONTAL;
                right = {-right.x, -right.y};
            }
            copy.flip = static_cast<SDL_RendererFlip>(flip);
            float w = std::hypot(right.x, right.y), h = std::hypot(up.x, up.y);
            float cx = (bl.x + br.x + tl.x + tr.x) * 0.25f,
                  cy = (bl.y + br.y + tl.y + tr.y) * 0.25f;
            copy.target = {cx - w * 0.5f, cy - h * 0.5f, w, h};
            copy.angle = std::atan2(right.y, right.x) * 180.0 / M_PI;
            if (isTextured) {
                copy.name = batch.texture;
                copy.source = {static_cast<int>(std::lround(s0)), static_cast<int>(std::lround(t0)),
                               static_cast<int>(std::lround(s1 - s0)),
                               static_cast<int>(std::lround(t1 - t0))};
                if (s.targetName && batch.texture == s.targetName) {
                    // SDL's target holds its rows top first, the project's
                    // bottom first: the same picture, upside down in memory.
                    copy.fromTarget = true;
                    copy.flip = static_cast<SDL_RendererFlip>(flip ^ SDL_FLIP_VERTICAL);
                    copy.source.y = texH - copy.source.y - copy.source.h;
                }
            } else if (std::abs(copy.angle) > 0.01) {
                ++s.unsupported; // a turned filled rectangle
                continue;
            }
            if (out.empty() || !join(out.back(), s.parts, copy)) {
                out.push_back(copy);
                s.parts.assign(1, copy.source);
            }
        }
    }
}

void SdlPeer::prepare(const ze::Renderer::Capture& capture) {
    State& s = *state_;
    s.forgetFrame();
    s.convert(capture, s.width, s.height, s.copies);
}

void SdlPeer::prepare(const ze::Renderer::Capture& capture, const ze::Renderer::Capture& target,
                      bool readBack) {
    State& s = *state_;
    s.forgetFrame();
    // The project's target: the texture attached to the framebuffer its
    // batches drew into, sized by the projection they were drawn with.
    GLuint framebuffer = target.batches.empty() ? 0 : target.batches.front().framebuffer;
    bool oneTarget = framebuffer != 0 && glIsFramebuffer(framebuffer);
    for (const ze::Renderer::CapturedBatch& batch : target.batches)
        oneTarget = oneTarget && batch.framebuffer == framebuffer;
    GLint name = 0;
    if (oneTarget) {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        ze::GLStateCache::instance().invalidate();
    }
    if (!oneTarget || name == 0 || target.projection[0] <= 0 || target.projection[5] <= 0) {
        for (const ze::Renderer::CapturedBatch& batch : target.batches)
            s.unsupported += batch.quadCount;
        s.convert(capture, s.width, s.height, s.copies);
        return;
    }
    s.targetName = static_cast<GLuint>(name);
    s.targetWidth = static_cast<int>(std::lround(2.0f / target.projection[0]));
    s.targetHeight = static_cast<int>(std::lround(2.0f / target.projection[5]));
    s.targetReadBack = readBack;
    s.targetPixels.resize(static_cast<std::size_t>(s.targetWidth) * s.targetHeight * 4);
    s.convert(target, s.targetWidth, s.targetHeight, s.targetCopies);
    s.convert(capture, s.width, s.height, s.copies);
}

// Only notes the name and size. Call it before `prepare`, which would otherwise read the texture
// back like an ordinary one.
void SdlPeer::stream(GLuint name, int width, int height) {
    state_->streamedName = name;
    state_->streamWidth = width;
    state_->streamHeight = height;
}

// Needs `activate` to have made the streamed texture. `rgba` holds its full size, four bytes a
// pixel, with no gaps between rows.
void SdlPeer::upload(const void* rgba) {
    State& s = *state_;
    SDL_UpdateTexture(s.streamed, nullptr, rgba, s.streamedWidth * 4);
}

void SdlPeer::activate() {
    State& s = *state_;
    s.makeCurrent();
    s.uploadPending();
    if (s.streamedName &&
        (!s.streamed || s.streamedWidth != s.streamWidth || s.streamedHeight != s.streamHeight)) {
        if (s.streamed)
            SDL_DestroyTexture(s.streamed);
        s.streamed = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STREAMING, s.streamWidth, s.streamHeight);
        if (!s.streamed)
            std::abort();
        s.streamedWidth = s.streamWidth;
        s.streamedHeight = s.streamHeight;
    }
    for (auto [name, nearest] : s.nearest) {
        SDL_Texture* t = name == s.streamedName ? s.streamed
                         : name == s.targetName ? nullptr // made by `frame`
                                                : s.textures.at(name);
        if (t)
            SDL_SetTextureScaleMode(t, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (s.target) {
        SDL_DestroyTexture(s.target);
        s.target = nullptr;
    }
    s.counts.peerNearest = 0;
    s.counts.peerUnblended = 0;
    for (std::vector<Copy>* list : {&s.targetCopies, &s.copies})
        for (Copy& c : *list) {
            c.texture = !c.name || c.fromTarget    ? nullptr
                        : c.name == s.streamedName ? s.streamed
                                                   : s.textures.at(c.name);
            if (c.name && s.nearest.at(c.name))
                ++s.counts.peerNearest;
            if (c.blend == SDL_BLENDMODE_NONE)
                ++s.counts.peerUnblended;
        }
}

// Needs the pointers `activate` set. Blend mode and tint are set for every copy, because they stay
// on the texture and the next copy from it may want others.
void SdlPeer::State::draw(const std::vector<Copy>& list) {
    for (const Copy& c : list) {
        SDL_Texture* from = c.fromTarget ? target : c.texture;
        if (from) {
            SDL_SetTextureBlendMode(from, c.blend);
            SDL_SetTextureColorMod(from, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(from, c.a);
            // The null centre makes SDL turn about the middle of the target rectangle, as
            // `convert` assumed.
            SDL_RenderCopyExF(renderer, from, &c.source, &c.target, c.angle, nullptr, c.flip);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &c.target);
        }
    }
}

void SdlPeer::frame() {
    State& s = *state_;
    std::uint64_t drawsBefore = drawCallsCounted();
    if (s.targetName) {
        s.target = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                     s.targetWidth, s.targetHeight);
        if (!s.target || SDL_SetRenderTarget(s.renderer, s.target) != 0)
            std::abort();
        // Sampled as the frame's copies of the project's target were.
        auto sampled = s.nearest.find(s.targetName);
        bool nearest = sampled != s.nearest.end() && sampled->second;
        SDL_SetTextureScaleMode(s.target, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
        SDL_RenderClear(s.renderer);
        s.draw(s.targetCopies);
        if (s.targetReadBack)
            SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                 s.targetPixels.data(), s.targetWidth * 4);
        SDL_SetRenderTarget(s.renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    s.draw(s.copies);
    SDL_RenderFlush(s.renderer);
    glFinish();
    s.counts.peerDrawCalls = drawCallsCounted() - drawsBefore;
}

// Needs SDL's context current and a frame drawn; the top row comes first.
ze::Image SdlPeer::pixels() {
    State& s = *state_;
    ze::Image image(s.width, s.height);
    SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.data(), s.width * 4);
    return image;
}

// Images of different sizes get the largest difference at once, which PeerTally::report turns into
// an error.
PixelDifference compare(const ze::Image& a, const ze::Image& b) {
    PixelDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        d.mean = 255;
        d.largest = 255;
        return d;
    }
    std::size_t n = static_cast<std::size_t>(a.width()) * a.height();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The largest channel difference of this pixel. Differences of 0, 3, 0 and 1 add 4 to the
        // sum but count the pixel once as over 2.
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int diff = std::abs(int(a.data()[i * 4 + c]) - int(b.data()[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        d.largest = std::max(d.largest, worst);
        if (worst > 2)
            ++d.pixelsOver2;
    }
    // The mean is per channel, not per pixel, hence the 4.
    d.mean = sum / static_cast<double>(n * 4);
    return d;
}

} // namespace zbench
