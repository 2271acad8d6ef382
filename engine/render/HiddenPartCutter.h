#pragma once
// Cuts away the parts of queued quads that later opaque quads hide.

#include <cstdint>
#include <vector>

#include "engine/render/Quad.h"

namespace ze {

/// Before a run of queued quads is drawn, takes out of each quad what a
/// quad drawn after it without blending covers: such a quad writes its
/// pixels whatever lies beneath, so nothing earlier shows through it.
///
/// Only upright quads (axis-aligned on the target, texture coordinates and
/// colour varying as a plane across them) are cut, and only by upright
/// occluders, within the whole pixels an occluder covers; a cut piece keeps
/// the original's texel-to-pixel map, so it samples what the whole quad
/// sampled at each of its pixels. A quad wholly hidden is dropped. The
/// quads that remain keep their order; the pieces of one quad do not
/// overlap. Cutting never makes a flush hold more than `maxQuads`.
///
/// One per renderer; its buffers keep their capacity, so a steady frame
/// allocates nothing.
class HiddenPartCutter {
public:
    /// A run of consecutive quads drawn alike (a batch).
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        /// Its quads may be cut (a standard program, which samples each
        /// pixel's own texture coordinate).
        bool cuttable = false;
        /// Its quads hide what is beneath them (a standard program drawing
        /// without blending).
        bool occludes = false;
    };
    /// Where the target's points fall on its pixels: pixel = origin + point * scale.
    struct PixelMap {
        float originX = 0, originY = 0;
        float scaleX = 1, scaleY = 1;
    };

    /// Occluders covering fewer whole pixels than this are not worth the
    /// pieces they cut.
    static constexpr float kMinOccluderPixels = 1024;
    /// Quads over fewer pixels than this are drawn whole: what cutting
    /// them could save costs more to find.
    static constexpr float kMinCutPixels = 1024;
    /// Most pieces one quad is cut into: an occluder that would cut it
    /// finer hides nothing of it.
    static constexpr std::size_t kMaxPiecesPerQuad = 256;

    /// Rewrites `quads` and the runs over them (first and count; a run may
    /// end up empty). Returns the quads dropped or cut.
    std::size_t cut(std::vector<Quad>& quads, std::vector<Run>& runs, PixelMap map,
                    std::size_t maxQuads);

private:
    /// A rectangle in target points, x0 < x1 and y0 < y1.
    struct Box {
        float x0, y0, x1, y1;
    };
    void addOccluder(const Box& box, const PixelMap& map);
    /// Cuts `quad` (upright, its box `box`) by the occluders into `out_`;
    /// false when it stays whole (nothing pushed).
    bool cutQuad(const Quad& quad, const Box& box, std::size_t room);

    std::vector<Quad> out_;
    std::vector<Box> occluders_;
    Box occluded_{};
    std::vector<Box> pieces_;
    std::vector<Box> next_;
    std::vector<Box> cutAway_;
};

} // namespace ze
