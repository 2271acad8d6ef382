#pragma once
// Per-frame measurements of a run, summarised for `--bench`.

#include <string>
#include <vector>

namespace zb::headless {

/// Collects one sample per frame and summarises them.
class FrameStats {
public:
    /// One frame: CPU seconds of the whole process (the rasterizer's threads
    /// included), wall-clock seconds, and the renderer's draw calls.
    void add(double cpuSeconds, double wallSeconds, unsigned drawCalls);
    /// Number of frames recorded.
    std::size_t size() const { return cpu_.size(); }

    /// Median, 95th percentile (nearest rank) and maximum of some samples.
    struct Summary {
        double median = 0;
        double p95 = 0;
        double max = 0;
    };
    /// Summaries of CPU time, wall time (seconds) and draw calls; zeros
    /// without samples.
    Summary cpu() const { return summarise(cpu_); }
    Summary wall() const { return summarise(wall_); }
    Summary drawCalls() const { return summarise(drawCalls_); }

    /// The `--bench` report: frames, then CPU and wall milliseconds and draw
    /// calls as median / p95 / max, one line each.
    std::string report() const;

    /// Median, nearest-rank 95th percentile and maximum of `samples`.
    static Summary summarise(std::vector<double> samples);

private:
    std::vector<double> cpu_;
    std::vector<double> wall_;
    std::vector<double> drawCalls_;
};

} // namespace zb::headless
