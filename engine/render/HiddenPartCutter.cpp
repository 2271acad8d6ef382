#include "engine/render/HiddenPartCutter.h"

#include <algorithm>
#include <cmath>

namespace ze {

namespace {

/// True when `a` and `b` agree to well within what a float of the texture
/// coordinates' size can tell apart.
bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f;
}

bool sameColour(const QuadVertex& a, const QuadVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// Axis-aligned on the target: its box in points.
bool uprightBox(const Quad& q, float& x0, float& y0, float& x1, float& y1) {
    if (q.bl.y != q.br.y || q.tl.y != q.tr.y || q.bl.x != q.tl.x || q.br.x != q.tr.x)
        return false;
    x0 = std::min(q.bl.x, q.br.x);
    x1 = std::max(q.bl.x, q.br.x);
    y0 = std::min(q.bl.y, q.tl.y);
    y1 = std::max(q.bl.y, q.tl.y);
    return x1 > x0 && y1 > y0;
}

/// Every attribute varies as a plane across the quad (so any piece can be
/// drawn from its corners alone) and its colour is one.
bool plane(const Quad& q) {
    return near(q.tr.u, q.br.u + q.tl.u - q.bl.u) && near(q.tr.v, q.br.v + q.tl.v - q.bl.v) &&
           sameColour(q.bl, q.br) && sameColour(q.bl, q.tl) && sameColour(q.bl, q.tr);
}

} // namespace

void HiddenPartCutter::addOccluder(const Box& box, const PixelMap& map) {
    // The whole pixels it covers, back in points.
    float px0 = std::ceil(map.originX + box.x0 * map.scaleX);
    float px1 = std::floor(map.originX + box.x1 * map.scaleX);
    float py0 = std::ceil(map.originY + box.y0 * map.scaleY);
    float py1 = std::floor(map.originY + box.y1 * map.scaleY);
    if (px1 <= px0 || py1 <= py0 || (px1 - px0) * (py1 - py0) < kMinOccluderPixels)
        return;
    Box inner{(px0 - map.originX) / map.scaleX, (py0 - map.originY) / map.scaleY,
              (px1 - map.originX) / map.scaleX, (py1 - map.originY) / map.scaleY};
    // Converted back, the box must not reach past the quad's own edges.
    inner.x0 = std::max(inner.x0, box.x0);
    inner.y0 = std::max(inner.y0, box.y0);
    inner.x1 = std::min(inner.x1, box.x1);
    inner.y1 = std::min(inner.y1, box.y1);
    if (occluders_.empty()) {
        occluded_ = inner;
    } else {
        occluded_.x0 = std::min(occluded_.x0, inner.x0);
        occluded_.y0 = std::min(occluded_.y0, inner.y0);
        occluded_.x1 = std::max(occluded_.x1, inner.x1);
        occluded_.y1 = std::max(occluded_.y1, inner.y1);
    }
    occluders_.push_back(inner);
}

bool HiddenPartCutter::cutQuad(const Quad& quad, const Box& box, std::size_t room) {
    auto overlaps = [](const Box& a, const Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    if (!overlaps(box, occluded_))
        return false;
    pieces_.clear();
    pieces_.push_back(box);
    bool changed = false;
    const std::size_t most = std::min(room, kMaxPiecesPerQuad);
    // The latest occluders first: they are the ones drawn nearest above.
    // A piece an occluder meets is replaced by what is left of it around
    // the occluder (below, above, then left and right in the band between).
    for (auto o = occluders_.rbegin(); o != occluders_.rend() && !pieces_.empty(); ++o) {
        const Box& c = *o;
        if (!overlaps(box, c))
            continue;
        next_.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Box p = pieces_[i];
            if (!overlaps(p, c)) {
                pieces_[kept++] = p;
                continue;
            }
            float bandY0 = std::max(p.y0, c.y0), bandY1 = std::min(p.y1, c.y1);
            if (c.y0 > p.y0)
                next_.push_back({p.x0, p.y0, p.x1, c.y0});
            if (c.y1 < p.y1)
                next_.push_back({p.x0, c.y1, p.x1, p.y1});
            if (c.x0 > p.x0)
                next_.push_back({p.x0, bandY0, c.x0, bandY1});
            if (c.x1 < p.x1)
                next_.push_back({c.x1, bandY0, p.x1, bandY1});
            // The pieces met so far, to put back should the cut be too fine.
            cutAway_.push_back(p);
        }
        if (cutAway_.empty())
            continue;
        if (kept + next_.size() > most) {
            // Too fine a cut: this occluder's part is drawn.
            pieces_.resize(kept);
            pieces_.insert(pieces_.end(), cutAway_.begin(), cutAway_.end());
        } else {
            pieces_.resize(kept);
            pieces_.insert(pieces_.end(), next_.begin(), next_.end());
            changed = true;
        }
        cutAway_.clear();
    }
    if (!changed)
        return false;
    // Each piece from the quad's own plane of attributes, worked out in
    // double: a cut on a texel's edge gives that edge's coordinate exactly.
    const double dx = double(quad.br.x) - quad.bl.x, dy = double(quad.tl.y) - quad.bl.y;
    auto at = [&](float x, float y) {
        double s = (double(x) - quad.bl.x) / dx, t = (double(y) - quad.bl.y) / dy;
        QuadVertex v = quad.bl;
        v.x = x;
        v.y = y;
        v.u = static_cast<float>(quad.bl.u + s * (double(quad.br.u) - quad.bl.u) +
                                 t * (double(quad.tl.u) - quad.bl.u));
        v.v = static_cast<float>(quad.bl.v + s * (double(quad.br.v) - quad.bl.v) +
                                 t * (double(quad.tl.v) - quad.bl.v));
        return v;
    };
    for (const Box& p : pieces_)
        out_.push_back({at(p.x0, p.y0), at(p.x1, p.y0), at(p.x0, p.y1), at(p.x1, p.y1)});
    return true;
}

std::size_t HiddenPartCutter::cut(std::vector<Quad>& quads, std::vector<Run>& runs, PixelMap map,
                                  std::size_t maxQuads) {
    if (map.scaleX <= 0 || map.scaleY <= 0 || runs.empty())
        return 0;
    if (std::none_of(runs.begin(), runs.end(), [](const Run& r) { return r.occludes; }))
        return 0;
    out_.clear();
    occluders_.clear();
    std::size_t cutCount = 0;
    const float pixelArea = map.scaleX * map.scaleY;
    // Back to front: every quad meets the occluders drawn after it.
    std::size_t unseen = quads.size();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const std::size_t end = out_.size();
        for (std::uint32_t i = run->first + run->count; i-- > run->first;) {
            --unseen;
            const Quad& q = quads[i];
            Box box{};
            bool upright = uprightBox(q, box.x0, box.y0, box.x1, box.y1);
            // Room for this quad's pieces, the ones after it being placed and
            // every quad before it still to come whole.
            std::size_t used = out_.size() + unseen;
            std::size_t room = maxQuads > used ? maxQuads - used : 0;
            // (The order of one quad's pieces is free: they do not overlap.)
            if (run->cuttable && upright && !occluders_.empty() && room > 1 &&
                (box.x1 - box.x0) * (box.y1 - box.y0) * pixelArea >= kMinCutPixels && plane(q) &&
                cutQuad(q, box, room))
                ++cutCount;
            else
                out_.push_back(q);
            if (run->occludes && upright)
                addOccluder(box, map);
        }
        run->count = static_cast<std::uint32_t>(out_.size() - end);
    }
    if (cutCount == 0)
        return 0;
    std::reverse(out_.begin(), out_.end());
    std::uint32_t first = 0;
    for (Run& run : runs) {
        run.first = first;
        first += run.count;
    }
    quads.swap(out_);
    return cutCount;
}

} // namespace ze
