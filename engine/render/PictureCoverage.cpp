#include "engine/render/PictureCoverage.h"

#include <algorithm>

namespace ze {

namespace {

/// One strip's cut: rows [y0, y1); columns [x0, x1) drawn, of which
/// [o0, o1) opaque (empty when o0 == o1).
struct Cut {
    int y0, y1, x0, x1, o0, o1;
    bool sameColumns(const Cut& other) const {
        return x0 == other.x0 && x1 == other.x1 && o0 == other.o0 && o1 == other.o1;
    }
};

Rect rect(int x0, int y0, int x1, int y1) {
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
            static_cast<float>(y1 - y0)};
}

} // namespace

PictureCoverage PictureCoverage::of(const std::uint8_t* rgba, int width, int height) {
    auto alpha = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    };
    // Per row: first and last visible column (first > last: none).
    std::vector<int> first(static_cast<std::size_t>(height), width);
    std::vector<int> last(static_cast<std::size_t>(height), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha(x, y) != 0) {
                first[static_cast<std::size_t>(y)] =
                    std::min(first[static_cast<std::size_t>(y)], x);
                last[static_cast<std::size_t>(y)] = x;
            }
    std::vector<Cut> cuts, strip;
    std::size_t previous = 0; // the first cut of the last strip
    std::vector<char> visible(static_cast<std::size_t>(width));
    std::vector<char> solid(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += kStripRows) {
        int bottom = std::min(height, top + kStripRows);
        // Rows of the strip within one row of a visible one.
        int y0 = bottom, y1 = top;
        for (int y = top; y < bottom; ++y) {
            int lo = width, hi = -1;
            for (int n = std::max(0, y - 1); n <= std::min(height - 1, y + 1); ++n) {
                lo = std::min(lo, first[static_cast<std::size_t>(n)]);
                hi = std::max(hi, last[static_cast<std::size_t>(n)]);
            }
            if (hi < lo)
                continue;
            y0 = std::min(y0, y);
            y1 = y + 1;
        }
        if (y1 <= y0)
            continue;
        // Per column, over those rows and the rows next to them: a texel
        // that is not transparent, and none that is not opaque.
        int rowsFrom = std::max(0, y0 - 1), rowsTo = std::min(height, y1 + 1);
        std::fill(visible.begin(), visible.end(), 0);
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = rowsFrom; y < rowsTo; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t a = alpha(x, y);
                visible[static_cast<std::size_t>(x)] |= a != 0;
                solid[static_cast<std::size_t>(x)] &= a == 255;
            }
        // Runs of columns within one column of a visible one; gaps too
        // narrow to be worth a quad's edges are kept.
        strip.clear();
        auto near = [&](int x) {
            for (int n = std::max(0, x - 1); n <= std::min(width - 1, x + 1); ++n)
                if (visible[static_cast<std::size_t>(n)])
                    return true;
            return false;
        };
        for (int x = 0; x < width;) {
            if (!near(x)) {
                ++x;
                continue;
            }
            int from = x;
            while (x < width && near(x))
                ++x;
            if (!strip.empty() && from - strip.back().x1 < kMinGapColumns)
                strip.back().x1 = x;
            else
                strip.push_back({y0, y1, from, x, 0, 0});
        }
        for (Cut& run : strip) {
            // The run's longest opaque stretch, less one column each side
            // that is not the picture's edge (linear filtering reads one
            // texel across).
            int best0 = 0, best1 = 0;
            for (int x = run.x0; x < run.x1;) {
                if (!solid[static_cast<std::size_t>(x)]) {
                    ++x;
                    continue;
                }
                int from = x;
                while (x < run.x1 && solid[static_cast<std::size_t>(x)])
                    ++x;
                if (x - from > best1 - best0) {
                    best0 = from;
                    best1 = x;
                }
            }
            if (best0 > 0)
                ++best0;
            if (best1 < width)
                --best1;
            if (best1 - best0 >= kMinOpaqueColumns) {
                run.o0 = best0;
                run.o1 = best1;
            }
        }
        // Joined to the strip above when cut alike.
        bool alike =
            !cuts.empty() && cuts.size() - previous == strip.size() && cuts[previous].y1 == y0;
        for (std::size_t i = 0; alike && i < strip.size(); ++i)
            alike = cuts[previous + i].sameColumns(strip[i]);
        if (alike) {
            for (std::size_t i = previous; i < cuts.size(); ++i)
                cuts[i].y1 = y1;
        } else {
            previous = cuts.size();
            cuts.insert(cuts.end(), strip.begin(), strip.end());
        }
    }
    PictureCoverage coverage;
    for (const Cut& c : cuts) {
        if (c.o0 == c.o1) {
            coverage.blended.push_back(rect(c.x0, c.y0, c.x1, c.y1));
            continue;
        }
        if (c.x0 < c.o0)
            coverage.blended.push_back(rect(c.x0, c.y0, c.o0, c.y1));
        coverage.opaque.push_back(rect(c.o0, c.y0, c.o1, c.y1));
        if (c.o1 < c.x1)
            coverage.blended.push_back(rect(c.o1, c.y0, c.x1, c.y1));
    }
    return coverage;
}

} // namespace ze
