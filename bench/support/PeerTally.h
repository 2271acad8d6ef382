#pragma once
// The SDL peer's side of a rendering benchmark: its copy calls, the quads it
// could not copy, and its pixels against the project's on the frames checked.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/SdlPeer.h"
#include "engine/render/Image.h"

namespace zbench {

class PeerTally {
public:
    /// After each measured frame the peer drew; `drawCalls` are the GL draw
    /// calls of the project's frame, counted as the peer's are
    /// (`drawCallsCounted`).
    void add(const SdlPeer& peer, std::uint64_t drawCalls) {
        unsupported_ += peer.unsupported();
        copies_ = std::max(copies_, peer.copies());
        const SdlPeer::Counts& c = peer.counts();
        nearest_ += c.nearest;
        unblended_ += c.unblended;
        peerNearest_ += c.peerNearest;
        peerUnblended_ += c.peerUnblended;
        peerDrawCalls_ += c.peerDrawCalls;
        drawCalls_ += drawCalls;
        ++frames_;
    }
    /// The peer's last frame against the project's pixels of the same frame.
    /// ZB_BENCH_PEER_DUMP=DIR keeps the first pair that differs there.
    void compare(const ze::Image& project, SdlPeer& peer) {
        ze::Image seen = peer.pixels();
        PixelDifference d = zbench::compare(project, seen);
        const char* dump = std::getenv("ZB_BENCH_PEER_DUMP");
        if (dump && d.pixelsOver2 > 0 && worst_.pixelsOver2 == 0) {
            (void)project.savePng(std::string(dump) + "/project.png");
            (void)seen.savePng(std::string(dump) + "/sdl_peer.png");
        }
        worst_.mean = std::max(worst_.mean, d.mean);
        worst_.largest = std::max(worst_.largest, d.largest);
        worst_.pixelsOver2 = std::max(worst_.pixelsOver2, d.pixelsOver2);
    }
    /// peer_copies, peer_unsupported, peer_mean_diff, peer_max_diff,
    /// peer_pixels_over2 and the label, and per frame (means): the project's
    /// quads sampled nearest and drawn unblended (`nearest`, `unblended`),
    /// the peer's copies so (`peer_nearest`, `peer_unblended`), and both
    /// sides' GL draw calls (`draw_calls`, `peer_draw_calls`). The benchmark
    /// fails when the peer could not draw the frame or drew other pixels.
    void report(benchmark::State& state, const SdlPeer& peer) const {
        if (frames_ > 0) {
            auto n = static_cast<double>(frames_);
            state.counters["nearest"] = static_cast<double>(nearest_) / n;
            state.counters["unblended"] = static_cast<double>(unblended_) / n;
            state.counters["peer_nearest"] = static_cast<double>(peerNearest_) / n;
            state.counters["peer_unblended"] = static_cast<double>(peerUnblended_) / n;
            state.counters["draw_calls"] = static_cast<double>(drawCalls_) / n;
            state.counters["peer_draw_calls"] = static_cast<double>(peerDrawCalls_) / n;
        }
        state.counters["peer_copies"] = static_cast<double>(copies_);
        state.counters["peer_unsupported"] = static_cast<double>(unsupported_);
        state.counters["peer_mean_diff"] = worst_.mean;
        state.counters["peer_max_diff"] = worst_.largest;
        state.counters["peer_pixels_over2"] = static_cast<double>(worst_.pixelsOver2);
        // Both must rasterize alike for the ratio to mean anything.
        state.SetLabel("SDL on " + peer.glRenderer());
        if (unsupported_ > 0 || worst_.mean > 0.5)
            state.SkipWithError("the SDL peer's frame differs from the project's");
    }

private:
    PixelDifference worst_;
    std::size_t unsupported_ = 0;
    std::size_t copies_ = 0;
    std::size_t nearest_ = 0, unblended_ = 0, peerNearest_ = 0, peerUnblended_ = 0;
    std::uint64_t drawCalls_ = 0, peerDrawCalls_ = 0;
    std::size_t frames_ = 0;
};

} // namespace zbench
