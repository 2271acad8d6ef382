/*
 * Evaluates keyframe tracks at a given time and writes the results to their nodes. Each track
 * looks up the keys around that time, eases the progress between them and hands the blended
 * numbers to the setter for its property. Nothing is remembered between calls, so times may also
 * jump backwards.
 */
#include "engine/reader/Timeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace ze {

namespace {

// Four parabolas that meet at height 1, with low points 0, 0.75, 0.9375 and 0.984375. The factor
// 7.5625 is 2.75 squared, so the first arc reaches 1 at t = 1/2.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

float applyEasing(Easing easing, float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    switch (easing) {
    case Easing::Linear:
        return p;
    case Easing::In:
        return p * p;
    case Easing::Out:
        return std::sqrt(p);
    case Easing::InOut: {
        float t = p * 2;
        return t < 1 ? 0.5f * t * t : 1 - 0.5f * (2 - t) * (2 - t);
    }
    case Easing::ElasticOut: {
        // At p = 1 the decaying sine still leaves the formula about 0.0005 off 1, so both ends are
        // returned exactly.
        if (p == 0 || p == 1)
            return p;
        constexpr double period = 0.3;
        double v =
            std::pow(2.0, -10.0 * p) * std::sin((p - period / 4) * 2 * std::numbers::pi / period) +
            1;
        return static_cast<float>(v);
    }
    case Easing::BounceOut:
        return bounceOut(p);
    case Easing::Instant:
        return p < 1 ? 0.0f : 1.0f;
    }
    return p;
}

void TimelineTrack::valueAt(float time, float out[2]) const {
    if (keys.empty()) {
        out[0] = out[1] = 0;
        return;
    }
    const Keyframe* pick = &keys.front();
    if (time > keys.front().time) {
        // The first key later than `time` ends the segment in force.
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
        if (next == keys.end()) {
            pick = &keys.back();
        } else {
            const Keyframe& a = *(next - 1);
            const Keyframe& b = *next;
            if (property == TrackProperty::Visible) {
                pick = &a;
            } else {
                // Here a.time <= time < b.time, so the divisor is above zero. With keys 10 at 1 s
                // and 20 at 3 s and Easing::In, 2 s gives p = 0.5, e = 0.25 and the value 12.5.
                float p = (time - a.time) / (b.time - a.time);
                float e = applyEasing(b.easing, p);
                out[0] = a.value[0] + (b.value[0] - a.value[0]) * e;
                out[1] = a.value[1] + (b.value[1] - a.value[1]) * e;
                return;
            }
        }
    }
    out[0] = pick->value[0];
    out[1] = pick->value[1];
}

void TimelineTrack::apply(float time) const {
    if (!node || keys.empty())
        return;
    float v[2];
    valueAt(time, v);
    switch (property) {
    case TrackProperty::Position:
        node->setPosition(v[0], v[1]);
        break;
    case TrackProperty::Scale:
        node->setScaleX(v[0]);
        node->setScaleY(v[1]);
        break;
    case TrackProperty::Rotation:
        node->setRotation(v[0]);
        break;
    case TrackProperty::Opacity:
        // ElasticOut overshoots the key values, so a blend towards 255 can exceed what the byte
        // holds.
        node->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(v[0], 0.0f, 255.0f))));
        break;
    case TrackProperty::Visible:
        node->setVisible(v[0] != 0);
        break;
    }
}

void Timeline::apply(float time) const {
    for (const TimelineTrack& track : tracks)
        track.apply(time);
}

} // namespace ze
