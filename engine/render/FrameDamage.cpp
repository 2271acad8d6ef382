#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace ze {

namespace {

FrameDamage::Box joined(const FrameDamage::Box& a, const FrameDamage::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlap(const FrameDamage::Box& a, const FrameDamage::Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

} // namespace

void FrameDamage::add(std::vector<Box>& damage, const Box& box) {
    if (box.empty())
        return;
    // Joined where that costs little more than both apart (every box is
    // another pass over the frame's quads).
    auto cheap = [](const Box& a, const Box& b) {
        return overlap(a, b) || joined(a, b).area() * 4 <= (a.area() + b.area()) * 5;
    };
    Box grown = box;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < damage.size(); ++i)
            if (cheap(damage[i], grown)) {
                grown = joined(damage[i], grown);
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                break;
            }
    }
    damage.push_back(grown);
    while (damage.size() > kMostBoxes) {
        // The two whose join grows the least.
        std::size_t bestA = 0, bestB = 1;
        long long best = -1;
        for (std::size_t i = 0; i < damage.size(); ++i)
            for (std::size_t j = i + 1; j < damage.size(); ++j) {
                long long growth =
                    joined(damage[i], damage[j]).area() - damage[i].area() - damage[j].area();
                if (best < 0 || growth < best)
                    best = growth, bestA = i, bestB = j;
            }
        Box both = joined(damage[bestA], damage[bestB]);
        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(bestB));
        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(bestA));
        add(damage, both);
    }
}

bool FrameDamage::between(const std::vector<std::uint64_t>& before,
                          const std::vector<Box>& beforeBoxes,
                          const std::vector<std::uint64_t>& after,
                          const std::vector<Box>& afterBoxes, std::vector<Box>& damage) {
    damage.clear();
    // What both begin and end with is drawn alike.
    std::size_t start = 0;
    std::size_t endBefore = before.size(), endAfter = after.size();
    while (start < endBefore && start < endAfter && before[start] == after[start])
        ++start;
    while (endBefore > start && endAfter > start && before[endBefore - 1] == after[endAfter - 1])
        --endBefore, --endAfter;
    const int n = static_cast<int>(endBefore - start), m = static_cast<int>(endAfter - start);
    if (n == 0 || m == 0) {
        for (std::size_t i = start; i < endBefore; ++i)
            add(damage, beforeBoxes[i]);
        for (std::size_t i = start; i < endAfter; ++i)
            add(damage, afterBoxes[i]);
        return true;
    }
    auto a = [&](int i) { return before[start + static_cast<std::size_t>(i)]; };
    auto b = [&](int j) { return after[start + static_cast<std::size_t>(j)]; };
    // The shortest edit (greedy, furthest reaching paths): v_[k] is how far
    // along `before` the path on diagonal k = x - y has come. Before every
    // step d the values of diagonals -d..d are kept, for the way back.
    const int most = std::min(kMostEdits, n + m);
    const int offset = most + 1;
    v_.assign(static_cast<std::size_t>(2 * most + 3), 0);
    trace_.clear();
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        for (int k = -d; k <= d; ++k)
            trace_.push_back(v_[static_cast<std::size_t>(k + offset)]);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v_[static_cast<std::size_t>(k - 1 + offset)] <
                                               v_[static_cast<std::size_t>(k + 1 + offset)]))
                        ? v_[static_cast<std::size_t>(k + 1 + offset)]
                        : v_[static_cast<std::size_t>(k - 1 + offset)] + 1;
            int y = x - k;
            while (x < n && y < m && a(x) == b(y))
                ++x, ++y;
            v_[static_cast<std::size_t>(k + offset)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return false;
    // Back along the path: every step off the diagonal is a quad only one
    // frame draws.
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
        // The values before step d, diagonals -d..d, start at d * d.
        auto vAt = [&](int k) { return trace_[static_cast<std::size_t>(d * d + (k + d))]; };
        int k = x - y;
        int previousK = (k == -d || (k != d && vAt(k - 1) < vAt(k + 1))) ? k + 1 : k - 1;
        int previousX = vAt(previousK);
        int previousY = previousX - previousK;
        while (x > previousX && y > previousY)
            --x, --y;
        if (x == previousX)
            add(damage, afterBoxes[start + static_cast<std::size_t>(y - 1)]);
        else
            add(damage, beforeBoxes[start + static_cast<std::size_t>(x - 1)]);
        x = previousX;
        y = previousY;
    }
    return true;
}

} // namespace ze
