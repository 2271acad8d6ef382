#pragma once
// How a drawn colour is combined with the target's colour.

#include "engine/render/GL.h"

namespace ze {

/// Source and destination factors for colour (`glBlendFunc` terms). Alpha
/// always blends with (ONE, ONE_MINUS_SRC_ALPHA), see `GLStateCache::blendFunc`.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
};

/// Premultiplied colour over the target (pictures, render targets, labels).
inline constexpr BlendFunc kBlendPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
/// Straight colour over the target (raw RGBA textures).
inline constexpr BlendFunc kBlendStraightAlpha{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
/// The source replaces the target: drawn with blending off. Only for
/// sources that are opaque everywhere they are drawn, where it gives the
/// same pixels as `kBlendPremultiplied` without reading the target.
inline constexpr BlendFunc kBlendReplace{GL_ONE, GL_ZERO};
/// Adds the colour weighted by its alpha (sparkles).
inline constexpr BlendFunc kBlendAdditive{GL_SRC_ALPHA, GL_ONE};

} // namespace ze
