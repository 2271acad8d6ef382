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
    // Per row: first and last visible column (first > last: none), and
    // per column of the strip being cut: opaque in every row looked at.
    std::vector<int> first(static_cast<std::size_t>(height), width);
    std::vector<int> last(static_cast<std::size_t>(height), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha(x, y) != 0) {
                first[static_cast<std::size_t>(y)] =
                    std::min(first[static_cast<std::size_t>(y)], x);
                last[static_cast<std::size_t>(y)] = x;
            }
    std::vector<Cut> cuts;
    std::vector<char> solid(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += kStripRows) {
        int bottom = std::min(height, top + kStripRows);
        // Rows of the strip within one row of a visible one, and the columns
        // visible in those rows or in the rows next to them.
        int y0 = bottom, y1 = top, x0 = width, x1 = 0;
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
            x0 = std::min(x0, std::max(0, lo - 1));
            x1 = std::max(x1, std::min(width, hi + 2));
        }
        if (y1 <= y0)
            continue;
        // The longest run of columns opaque in the strip's rows and the rows
        // next to them, less one column each side that is not the picture's
        // edge (linear filtering reads one texel across).
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = std::max(0, y0 - 1); y < std::min(height, y1 + 1); ++y)
            for (int x = x0; x < x1; ++x)
                if (alpha(x, y) != 255)
                    solid[static_cast<std::size_t>(x)] = 0;
        int best0 = 0, best1 = 0;
        for (int x = x0; x < x1;) {
            if (!solid[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int run = x;
            while (x < x1 && solid[static_cast<std::size_t>(x)])
                ++x;
            if (x - run > best1 - best0) {
                best0 = run;
                best1 = x;
            }
        }
        if (best0 > 0)
            ++best0;
        if (best1 < width)
            --best1;
        if (best1 - best0 < kMinOpaqueColumns)
            best0 = best1 = 0;
        Cut cut{y0, y1, x0, x1, best0, best1};
        if (!cuts.empty() && cuts.back().y1 == y0 && cuts.back().sameColumns(cut))
            cuts.back().y1 = y1;
        else
            cuts.push_back(cut);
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
