#pragma once
// Where a frame differs from the one before it.

#include <cstdint>
#include <vector>

namespace ze {

/// Compares two frames given as the sequences of what they draw (one key
/// per quad: its corners and the state it is drawn with) and finds the
/// pixels that can differ: the boxes of the quads one frame draws and the
/// other does not, where the longest run of quads both draw in the same
/// order counts as drawn by both. A pixel outside every such box is covered
/// by the same quads in the same order in both frames, so it comes out the
/// same.
///
/// The frames are compared with the shortest edit between the sequences,
/// which is cheap when they differ in few quads; past `kMostEdits` the
/// whole frame counts as changed. One per renderer: its buffers keep their
/// capacity.
class FrameDamage {
public:
    /// A rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    };
    static constexpr int kMostEdits = 256;
    /// Most boxes the damage is gathered into: changes far apart (a
    /// garment dragged, the eyes that follow it) each get their own.
    static constexpr std::size_t kMostBoxes = 4;

    /// The boxes around everything that differs between the frame drawn as
    /// `before` and the one drawn as `after` (keys and boxes per quad, in
    /// drawing order): none when they draw alike; they do not overlap. False
    /// when the frames differ in more than `kMostEdits` quads.
    bool between(const std::vector<std::uint64_t>& before, const std::vector<Box>& beforeBoxes,
                 const std::vector<std::uint64_t>& after, const std::vector<Box>& afterBoxes,
                 std::vector<Box>& damage);

private:
    /// Adds `box` to `damage`, joined to a box it overlaps or lies close to.
    static void add(std::vector<Box>& damage, const Box& box);

    std::vector<int> v_;
    std::vector<int> trace_;
};

} // namespace ze
