#pragma once
// A peer of the rendering benchmarks: the frame the project just drew, drawn
// again by SDL2's own 2D renderer on its OpenGL ES 2 backend, the way an SDL
// game would draw its sprites.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace zbench {

/// SDL's renderer in a window of SDL's offscreen video driver (an EGL
/// context of its own, no display needed), beside the project's context in
/// the same process.
///
/// `prepare` turns a recorded frame into SDL copies, as a careful SDL game
/// would draw it: one `SDL_RenderCopyExF` per quad (position, size, turn and
/// mirroring from its corners, colour and alpha modulation from its vertex
/// colour), its source rectangle the texels the project drew (a picture's
/// transparent margins left out), without blending where the project drew
/// an opaque picture unblended, its blend mode from its batch otherwise.
/// Each picture is sampled nearest (SDL's default) when the frame shows it
/// texel for pixel everywhere (the project's batches say), linear
/// otherwise. Pictures are read back from the project's textures the first
/// time they are seen and uploaded to SDL textures.
///
/// `activate` makes SDL's context current and uploads new pictures; `frame`
/// then draws the prepared copies (a render target first, when there is
/// one; clear, copies, flush, glFinish), the part to time; `pixels` reads
/// its frame. Make the project's context current
/// again before the project draws:
///
///     peer.prepare(floor.capture());
///     peer.activate();
///     ... peer.frame(), timed ...
///     context->makeCurrent();
class SdlPeer final {
public:
    /// The peer, or null with the reason in `why` when SDL cannot give an
    /// OpenGL ES 2 renderer here.
    static std::unique_ptr<SdlPeer> create(int width, int height, std::string& why);
    ~SdlPeer();
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;

    /// Has copies from the project's texture `name` (RGBA, `width` x
    /// `height`) draw from an SDL texture of the peer's own, filled by
    /// `upload`, in place of a picture read back: for a picture that changes
    /// every frame, as a camera's does. Call before `prepare`; a later call
    /// names the texture the next frame draws it from.
    void stream(GLuint name, int width, int height);
    /// Uploads the streamed picture (`width` x `height` RGBA, first row
    /// first) in SDL's context: after `activate`, in the part to time.
    void upload(const void* rgba);
    /// Prepares the copies of `capture` (`width` x `height` framebuffer).
    /// The project's context must be current; it still is on return.
    void prepare(const ze::Renderer::Capture& capture);
    /// The same, after what the project drew into a render target before
    /// the frame (`target`: batches into one framebuffer): `frame` then
    /// makes a target texture of SDL's own of that size, clears it, draws
    /// those copies into it and, with `readBack`, reads it back, all in the
    /// timed part, as the project makes, draws and reads its target; the
    /// frame's copies from the project's target texture draw from SDL's.
    void prepare(const ze::Renderer::Capture& capture, const ze::Renderer::Capture& target,
                 bool readBack);
    /// Makes SDL's context current, uploads the pictures `prepare` read.
    void activate();
    /// Draws the prepared frame in SDL's context and waits for it.
    void frame();
    /// SDL's last frame, top row first, RGBA.
    [[nodiscard]] ze::Image pixels();

    /// Copy calls of the prepared frame, into its render target included.
    std::size_t copies() const;
    /// What the prepared frame draws how, on both sides.
    struct Counts {
        std::size_t nearest = 0;       ///< the project's quads sampled nearest
        std::size_t unblended = 0;     ///< the project's quads drawn without blending
        std::size_t peerNearest = 0;   ///< copies from a texture sampled nearest
        std::size_t peerUnblended = 0; ///< copies without blending
        /// GL draw calls of the peer's last `frame` (`drawCallsCounted`).
        std::uint64_t peerDrawCalls = 0;
    };
    const Counts& counts() const;
    /// Quads of the prepared frame that SDL's renderer cannot copy (a
    /// program of the project's own, an alpha-only texture, a skewed quad);
    /// the pixel check fails when there are any.
    std::size_t unsupported() const;
    /// The GL renderer string of SDL's context.
    const std::string& glRenderer() const;

private:
    struct State;
    explicit SdlPeer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

/// Mean and largest per-channel difference of two pictures of one size.
struct PixelDifference {
    double mean = 0;
    int largest = 0;
    /// Pixels with a channel more than 2 apart.
    std::size_t pixelsOver2 = 0;
};
PixelDifference compare(const ze::Image& a, const ze::Image& b);

} // namespace zbench
