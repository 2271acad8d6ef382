#pragma once
// The drawing surface's geometry: frame pixels, design points, the viewport.

#include "engine/base/Geometry.h"

namespace ze {

/// How the design area is fitted into the frame.
enum class ResolutionPolicy {
    /// Uniform scale, the whole design area visible, bars where the aspect
    /// ratio of the frame differs (centred on both axes).
    ShowAll,
};

/// The frame (the drawing surface, in pixels) and the design resolution the
/// game is laid out in (points), with the mapping between them.
///
/// View coordinates are frame pixels with the origin at the top left and y
/// down, as touches arrive; GL (design) coordinates are points with the origin
/// at the bottom left of the design area and y up. The host sets the frame
/// size; the game sets the design resolution.
class GLView {
public:
    /// The process-wide view that hosts size and the director uses.
    static GLView& shared();

    /// Frame size in pixels (> 0; others are refused with a trace line).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    /// Design area in points (> 0; others are refused with a trace line).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size; the frame size until one is set.
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    /// Pixels per design point on each axis (equal under show-all).
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Where the design area lies in the frame, pixels, origin bottom left
    /// (as a GL viewport); the bars are outside it.
    Rect getViewportRect() const { return viewport_; }
    /// The visible part of the design area: all of it under show-all.
    Size getVisibleSize() const { return getDesignResolutionSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    /// A view point (pixels, origin top left) in design points (origin bottom
    /// left). Points on the bars map outside the design area.
    Vec2 convertToGL(Vec2 viewPoint) const;
    /// The inverse of convertToGL.
    Vec2 convertToView(Vec2 glPoint) const;

    /// Back to no frame and no design size (tests).
    void reset();

private:
    void update();

    Size frame_;
    Size design_;
    bool hasDesign_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
};

} // namespace ze
