#pragma once
// A named timeline of a scene file: keyframed tracks of node properties.

#include <string>
#include <vector>

namespace ze {

class Node;

/// How a segment between two keys is shaped; the key at the segment's end
/// names it. Progress p runs 0..1 over the segment.
enum class Easing {
    Linear,     ///< p
    In,         ///< p^2
    Out,        ///< p^(1/2)
    InOut,      ///< rate 2, in for the first half, out for the second
    ElasticOut, ///< period 0.3, overshoots and settles
    BounceOut,  ///< bounces to rest
    Instant,    ///< holds the previous value, jumps at the key
};

/// The node property a track animates.
enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible };

/// One key: at `time` seconds the property has `value`.
/// Position: (x, y) points; scale: (sx, sy); rotation: degrees clockwise in
/// value[0]; opacity: 0..255 in value[0]; visible: value[0] != 0.
struct Keyframe {
    float time = 0;
    float value[2] = {0, 0};
    Easing easing = Easing::Linear;
};

/// The keys of one property of one node, in time order.
struct TimelineTrack {
    /// The animated node (a node of the scene file). Not owned.
    Node* node = nullptr;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;

    /// The value at `time`: the first key's before it, the last key's after
    /// it, between keys the eased blend (visibility does not blend: it holds
    /// the earlier key's value until the next key).
    void valueAt(float time, float out[2]) const;
    /// Sets the node's property to `valueAt(time)`.
    void apply(float time) const;
};

/// A named sequence: its length, whether it runs when the scene is built,
/// and its tracks.
struct Timeline {
    std::string name;
    float duration = 0; ///< seconds
    bool autoplay = false;
    std::vector<TimelineTrack> tracks;

    /// Sets every track's property to its value at `time`.
    void apply(float time) const;
};

/// The eased progress for `easing` at segment progress `p` (0..1).
float applyEasing(Easing easing, float p);

} // namespace ze
