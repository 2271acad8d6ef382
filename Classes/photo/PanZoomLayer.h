#pragma once
// A layer whose content one finger moves and two fingers turn and scale.

#include <limits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"

/// Holds content (on the photo screens: the dressed character) and lets the
/// player move it with one finger and scale and rotate it with two.
///
/// The layer itself is transformed: it covers the window, so it turns and
/// scales about the window centre, and the fingers' midpoint does not move
/// it. Pan bounds are optional; with bounds set, the layer keeps them
/// covered, can damp moves past them (the rubber effect, mode 0 only),
/// scrolls by itself while a finger rests near their edge (frame mode) and
/// brings content that left them back when the fingers lift. Without
/// bounds (the photo screens never set any) one finger moves the content
/// freely and nothing scrolls or recovers.
///
/// Times are read from the engine's clock, so a fixed-step host repeats a
/// run exactly. Rendering thread only.
class PanZoomLayer : public ze::Layer {
public:
    /// Which edge zone of the pan bounds a point lies in.
    enum FrameEdge {
        kFrameEdgeNone = 0,
        kFrameEdgeTop = 1,
        kFrameEdgeBottom = 2,
        kFrameEdgeLeft = 3,
        kFrameEdgeRight = 4,
        kFrameEdgeTopLeft = 5,
        kFrameEdgeBottomLeft = 6,
        kFrameEdgeTopRight = 7,
        kFrameEdgeBottomRight = 8,
    };

    /// A layer with the defaults: frame mode, no bounds, scale 0.3 to 3.0.
    /// Autoreleased; null when initialisation fails.
    static PanZoomLayer* create();
    /// Same as `create()`.
    static PanZoomLayer* layer() { return create(); }

    /// Schedules the per-frame update after the layer's own entry.
    void onEnter() override;
    /// Unschedules everything of the layer, then the layer's own exit.
    void onExit() override;
    /// Frame-mode edge scrolling while one finger rests near an edge.
    void update(float dt) override;

    /// Applies `scale` limited to [minScale, maxScale].
    void setScale(float scale) override;
    float maxScale() const { return maxScale_; }
    float minScale() const { return minScale_; }
    /// Stores the upper limit and applies it to the current scale.
    void setMaxScale(float scale);
    /// Stores the lower limit and applies it to the current scale.
    void setMinScale(float scale);
    /// The fraction of a move applied past the bounds (mode 0 only: frame
    /// mode traces that it is not supported and stores 0).
    void setRubberEffectRatio(float ratio);
    float rubberEffectRatio() const { return rubberEffectRatio_; }
    /// The area the content must cover; the zero rectangle means no bounds.
    /// Applies the smallest scale that covers it and the position rules.
    void setPanBoundsRect(ze::Rect rect);
    const ze::Rect& panBoundsRect() const { return panBoundsRect_; }
    /// Moves the layer, then keeps the bounds covered or damps the move
    /// past them (nothing more without bounds).
    void setPosition(ze::Vec2 position) override;
    using ze::Node::setPosition;
    /// Brings content that left the bounds back over the recovery time.
    void recoverPositionAndScale();
    /// End of a recovery.
    void recoverEnded() { recovering_ = false; }
    /// The smallest scale at which the content covers the bounds (minScale
    /// without bounds).
    float minPossibleScale() const;
    /// The edge zone of `point` (window coordinates).
    FrameEdge frameEdgeWithPoint(ze::Vec2 point) const;
    /// Edge scrolling speed along x for a finger at `point`, points per second.
    float horSpeedWithPosition(ze::Vec2 point) const;
    /// Edge scrolling speed along y for a finger at `point`, points per second.
    float vertSpeedWithPosition(ze::Vec2 point) const;

    // Property accessors.
    float getmaxTouchDistanceToClick() const { return maxTouchDistanceToClick_; }
    void setmaxTouchDistanceToClick(float d) { maxTouchDistanceToClick_ = d; }
    /// The touches down on the layer, in arrival order.
    const std::vector<ze::RefPtr<ze::Touch>>& gettouches() const { return touches_; }
    void settouches(std::vector<ze::RefPtr<ze::Touch>> touches) { touches_ = std::move(touches); }
    /// Travel of the single finger since all fingers lifted; infinite after
    /// any two-finger move.
    float gettouchDistance() const { return touchDistance_; }
    void settouchDistance(float d) { touchDistance_ = d; }
    float getminSpeed() const { return minSpeed_; }
    void setminSpeed(float s) { minSpeed_ = s; }
    float getmaxSpeed() const { return maxSpeed_; }
    void setmaxSpeed(float s) { maxSpeed_ = s; }
    float gettopFrameMargin() const { return topFrameMargin_; }
    void settopFrameMargin(float m) { topFrameMargin_ = m; }
    float getbottomFrameMargin() const { return bottomFrameMargin_; }
    void setbottomFrameMargin(float m) { bottomFrameMargin_ = m; }
    float getleftFrameMargin() const { return leftFrameMargin_; }
    void setleftFrameMargin(float m) { leftFrameMargin_ = m; }
    float getrightFrameMargin() const { return rightFrameMargin_; }
    void setrightFrameMargin(float m) { rightFrameMargin_ = m; }
    float getrubberEffectRecoveryTime() const { return rubberEffectRecoveryTime_; }
    void setrubberEffectRecoveryTime(float t) { rubberEffectRecoveryTime_ = t; }
    /// How the layer treats its bounds; fixed at frame mode (no setter).
    enum class Mode : int {
        /// The mode that allows the rubber effect past the bounds.
        Rubber = 0,
        /// Frame mode: edge scrolling, no rubber effect.
        Frame = 1,
    };
    /// 1 frame mode, 0 the mode that allows the rubber effect.
    int getMode() const { return static_cast<int>(mode_); }
    bool isRecovering() const { return recovering_; }
    bool isTwoFingerStarted() const { return twoFingerStarted_; }
    float getStartAngle() const { return startAngle_; }

    /// Traces a rotation gesture; nothing calls it.
    void GTGestureRotation(float angle, int id);
    /// Traces a pinch gesture; nothing calls it.
    void GTGesturePinch(float scale, int id);

    void onTouchesBegan(const std::vector<ze::Touch*>& touches, ze::Event* event) override;
    void onTouchesMoved(const std::vector<ze::Touch*>& touches, ze::Event* event) override;
    void onTouchesEnded(const std::vector<ze::Touch*>& touches, ze::Event* event) override;
    void onTouchesCancelled(const std::vector<ze::Touch*>& touches, ze::Event* event) override;

    ~PanZoomLayer() override;

protected:
    PanZoomLayer() = default;
    bool init() override;

private:
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    /// The distances from the content's edges to the bounds' edges, each 0
    /// when the content covers that side, in whole points.
    struct EdgeDistances {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    EdgeDistances edgeDistances() const;
    bool hasBounds() const;
    void removeTouches(const std::vector<ze::Touch*>& ended);

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    float maxScale_ = 3.0f;
    float minScale_ = 0.3f;
    std::vector<ze::RefPtr<ze::Touch>> touches_;
    ze::Rect panBoundsRect_;
    float touchDistance_ = 0;
    float maxTouchDistanceToClick_ = 315;
    Mode mode_ = Mode::Frame;
    float minSpeed_ = 100;
    float maxSpeed_ = 1000;
    float topFrameMargin_ = 100;
    float bottomFrameMargin_ = 100;
    float leftFrameMargin_ = 100;
    float rightFrameMargin_ = 100;
    float rubberEffectRatio_ = 0;
    float rubberEffectRecoveryTime_ = 0.2f;
    bool recovering_ = false;
    bool touched_ = false;
    /// Whole minutes of the clock when a single touch began; infinite otherwise.
    double singleTouchStamp_ = std::numeric_limits<double>::infinity();
    bool twoFingerStarted_ = false;
    float rotationAtBegin_ = 0;
    float startAngle_ = 360;
};
