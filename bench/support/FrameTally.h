#pragma once
// Sums of the interleaved frames of a rendering benchmark, and the counters
// every such benchmark reports from them.

#include <cstddef>

#include <benchmark/benchmark.h>

namespace zbench {

/// Adds up, frame by frame, the project's time and quads, the floor's
/// replay of the same frame and, when there is one, the peer's drawing of
/// it. `report` writes:
///   x_floor       project time / floor time
///   floor_ms      the floor's mean frame
///   frame_quads   mean quads of the measured frames
///   quads         mean quads the floor replayed (equal unless recording missed some)
///   x_sdl_peer    project time / peer time, and peer_ms, when a peer drew
class FrameTally {
public:
    /// One measured frame: the project's seconds and quads, then the floor's.
    void add(double projectSeconds, std::size_t frameQuads, double floorSeconds,
             std::size_t floorQuads) {
        project_ += projectSeconds;
        floor_ += floorSeconds;
        frameQuads_ += frameQuads;
        floorQuads_ += floorQuads;
        ++frames_;
    }
    /// The peer's seconds for the frame last added.
    void addPeer(double peerSeconds) {
        peer_ += peerSeconds;
        ++peerFrames_;
    }

    void report(benchmark::State& state) const {
        if (frames_ == 0)
            return;
        auto n = static_cast<double>(frames_);
        state.counters["x_floor"] = project_ / floor_;
        state.counters["floor_ms"] = floor_ / n * 1e3;
        state.counters["frame_quads"] = static_cast<double>(frameQuads_) / n;
        state.counters["quads"] = static_cast<double>(floorQuads_) / n;
        if (peerFrames_ == frames_ && peer_ > 0) {
            state.counters["x_sdl_peer"] = project_ / peer_;
            state.counters["peer_ms"] = peer_ / n * 1e3;
        }
    }

private:
    double project_ = 0;
    double floor_ = 0;
    double peer_ = 0;
    std::size_t frameQuads_ = 0;
    std::size_t floorQuads_ = 0;
    std::size_t frames_ = 0;
    std::size_t peerFrames_ = 0;
};

} // namespace zbench
