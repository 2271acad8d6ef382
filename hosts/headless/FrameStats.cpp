/*
 * Collects CPU time, wall time and draw calls per frame and condenses each series into median,
 * 95th percentile and maximum for a short text report. add() extends the three series together, so
 * they stay equally long. Times are kept in seconds until report() scales them to milliseconds.
 */
#include "hosts/headless/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zb::headless {

void FrameStats::add(double cpuSeconds, double wallSeconds, unsigned drawCalls) {
    cpu_.push_back(cpuSeconds);
    wall_.push_back(wallSeconds);
    drawCalls_.push_back(drawCalls);
}

FrameStats::Summary FrameStats::summarise(std::vector<double> samples) {
    Summary s;
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    // An even count averages the middle two: with 4 samples, those at indexes 1 and 2.
    s.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    // Nearest rank: the smallest sample with at least 95 % of samples at or below it.
    auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    // Ranks count from 1, hence the final - 1: 30 samples give ceil(28.5) = 29, so index 28, and
    // 10 samples give rank 10, the maximum.
    s.p95 = samples[std::clamp<std::size_t>(rank, 1, n) - 1];
    s.max = samples.back();
    return s;
}

std::string FrameStats::report() const {
    char text[512];
    Summary c = cpu(), w = wall(), d = drawCalls();
    std::snprintf(text, sizeof text,
                  "bench: frames %zu\n"
                  "bench: cpu ms     median %.3f  p95 %.3f  max %.3f\n"
                  "bench: wall ms    median %.3f  p95 %.3f  max %.3f\n"
                  "bench: draw calls median %.0f  p95 %.0f  max %.0f\n",
                  size(), c.median * 1e3, c.p95 * 1e3, c.max * 1e3, w.median * 1e3, w.p95 * 1e3,
                  w.max * 1e3, d.median, d.p95, d.max);
    return text;
}

} // namespace zb::headless
