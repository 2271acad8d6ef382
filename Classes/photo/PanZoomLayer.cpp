/*
 * Moves, turns and scales a layer in answer to touches on it. Began events collect fingers in
 * touches_; move events then pan by one finger's step, or rotate and scale by the change between
 * the first two fingers. Pans, edge scrolling and pinches go through the setPosition and setScale
 * overrides, which is where the scale limits and pan bounds are applied. The per-frame update
 * scrolls near an edge only when the travel and time stamp kept by the touch handlers allow it.
 * Once the last finger ends, recovery closes gaps between content and bounds.
 */
#include "photo/PanZoomLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/debug/StateRegistry.h"
#include "engine/runtime/Director.h"

namespace {

/// The finger angle's divisor: a little less than pi, so a finger turn of 90
/// degrees turns the content by about 90.05.
constexpr double kAngleDivisor = 3.14;

constexpr const char* kPanZoomLayerStateKey = "screens.PanZoomLayer";

/// Whole minutes of the engine's clock.
double wholeMinutesNow() {
    return static_cast<double>(ze::clock::now().seconds / 60);
}

float distance(ze::Vec2 a, ze::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The angle of the line from `b` to `a` in the engine's rotation sense
/// (clockwise positive), degrees by the layer's divisor.
float fingerAngle(ze::Vec2 a, ze::Vec2 b) {
    // atan2 counts counter-clockwise as positive, so the negative factor flips the sense. With a
    // straight above b, atan2 gives pi/2 and the result is about -90.05. Two equal points give 0.
    return static_cast<float>(std::atan2(a.y - b.y, a.x - b.x) / kAngleDivisor * -180.0);
}

} // namespace

PanZoomLayer* PanZoomLayer::create() {
    return ze::makeAutoreleased<PanZoomLayer>();
}

PanZoomLayer::~PanZoomLayer() {
    // The registered provider captures this, so it has to be gone before the layer is.
    ze::debug::StateRegistry::shared().unregisterProvider(kPanZoomLayerStateKey, this);
}

bool PanZoomLayer::init() {
    if (!ze::Layer::init())
        return false;
    setTouchEnabled(true);
    touches_.reserve(10);
    ze::debug::StateRegistry::shared().registerProvider(
        kPanZoomLayerStateKey,
        [this] {
            using ze::debug::Json;
            // JSON has no number for infinity, and touchDistance_ is infinite after a two-finger
            // move, so that value is written as a string.
            auto number = [](float v) { return std::isinf(v) ? Json("infinity") : Json(v); };
            Json j = Json::object();
            j["scale"] = getScale();
            j["rotation"] = getRotation();
            j["position"] = Json::array({Json(getPosition().x), Json(getPosition().y)});
            j["touches"] = static_cast<int>(touches_.size());
            j["touchDistance"] = number(touchDistance_);
            j["twoFingerStarted"] = twoFingerStarted_;
            j["startAngle"] = startAngle_;
            j["recovering"] = recovering_;
            j["mode"] = getMode();
            return j;
        },
        this);
    return true;
}

void PanZoomLayer::onEnter() {
    ze::Layer::onEnter();
    scheduleUpdate();
}

void PanZoomLayer::onExit() {
    unscheduleAllSelectors();
    ze::Layer::onExit();
}

// ---- scale, bounds and position ----------------------------------------------------

void PanZoomLayer::setScale(float scale) {
    // std::clamp needs its lower limit not to exceed the upper one. Taking the larger of the two
    // as upper limit keeps that true when minScale_ is set above maxScale_; the minimum then wins.
    ze::Layer::setScale(std::clamp(scale, minScale_, std::max(minScale_, maxScale_)));
}

void PanZoomLayer::setMaxScale(float scale) {
    // Stored first because setScale clamps against the member, not against the argument.
    maxScale_ = scale;
    setScale(std::min(getScale(), scale));
}

void PanZoomLayer::setMinScale(float scale) {
    minScale_ = scale;
    setScale(std::max(getScale(), scale));
}

void PanZoomLayer::setRubberEffectRatio(float ratio) {
    if (mode_ == Mode::Frame) {
        ze::log("PanZoomLayer: the rubber effect is not supported in frame mode");
        // A ratio of zero makes setPosition use its strict covering rules instead of damping.
        rubberEffectRatio_ = 0;
        return;
    }
    rubberEffectRatio_ = ratio;
}

void PanZoomLayer::setPanBoundsRect(ze::Rect rect) {
    // The order matters: minPossibleScale and setPosition both read the stored rectangle, and the
    // position rules depend on the content's scaled size. Setting the position to itself looks
    // idle but runs those rules again. The scale is still clamped, so a small maxScale_ can leave
    // the content short of covering the bounds.
    panBoundsRect_ = rect;
    setScale(minPossibleScale());
    setPosition(getPosition());
}

bool PanZoomLayer::hasBounds() const {
    return !(panBoundsRect_ == ze::Rect());
}

float PanZoomLayer::minPossibleScale() const {
    if (!hasBounds())
        return minScale_;
    ze::Size content = getContentSize();
    // An empty content size would divide by zero below.
    if (content.width <= 0 || content.height <= 0)
        return minScale_;
    // The larger ratio covers both axes. Bounds of 640 by 960 over content of 800 by 960 give 0.8
    // and 1, so the result is 1; 0.8 would leave a gap in height.
    return std::max(panBoundsRect_.size.width / content.width,
                    panBoundsRect_.size.height / content.height);
}

void PanZoomLayer::setPosition(ze::Vec2 position) {
    ze::Vec2 previous = getPosition();
    // The move is applied in full first, because edgeDistances and the covering rules below
    // measure the layer where it now stands. The base class method is called here and below, since
    // calling this override again would recurse.
    ze::Layer::setPosition(position);
    if (!hasBounds())
        return;
    const ze::Rect& b = panBoundsRect_;
    if (rubberEffectRatio_ != 0) {
        if (recovering_)
            return;
        // Damp the part of the move that goes past the bounds.
        EdgeDistances d = edgeDistances();
        ze::Vec2 p = getPosition();
        float x = p.x;
        float y = p.y;
        // Only the axis with a gap is damped. Going from 100 to 120 with a ratio of 0.5 ends at
        // 110.
        if (d.top != 0 || d.bottom != 0)
            y = previous.y + (p.y - previous.y) * rubberEffectRatio_;
        if (d.left != 0 || d.right != 0)
            x = previous.x + (p.x - previous.x) * rubberEffectRatio_;
        ze::Layer::setPosition({x, y});
        return;
    }
    // Keep the bounds covered.
    ze::Size box = boundingBox().size;
    ze::Vec2 a = getAnchorPoint();
    ze::Vec2 p = getPosition();
    // Each test pulls one edge of the content back to the matching edge of the bounds. With a box
    // 800 wide, anchor 0.5 and bounds from 0 to 640, x stays between 240 and 400. If the box is
    // narrower than the bounds both sides cannot be met, and the later test, for the right or top
    // edge, decides.
    if (p.x - box.width * a.x > b.minX())
        p.x = box.width * a.x + b.minX();
    if (p.y - box.height * a.y > b.minY())
        p.y = box.height * a.y + b.minY();
    if (p.x + box.width * (1 - a.x) < b.maxX())
        p.x = b.maxX() - box.width * (1 - a.x);
    if (p.y + box.height * (1 - a.y) < b.maxY())
        p.y = b.maxY() - box.height * (1 - a.y);
    ze::Layer::setPosition(p);
}

PanZoomLayer::EdgeDistances PanZoomLayer::edgeDistances() const {
    const ze::Rect& b = panBoundsRect_;
    ze::Size box = boundingBox().size;
    ze::Vec2 a = getAnchorPoint();
    ze::Vec2 p = getPosition();
    // Negative means the content reaches past that side, so there is no gap. Truncation also drops
    // gaps under one point, so a rounding remainder of 0.4 does not start a recovery.
    auto open = [](float d) { return d < 0 ? 0.0f : std::trunc(d); };
    EdgeDistances d;
    d.left = open(p.x - box.width * a.x - b.minX());
    d.bottom = open(p.y - box.height * a.y - b.minY());
    d.right = open(b.maxX() - p.x - box.width * (1 - a.x));
    d.top = open(b.maxY() - p.y - box.height * (1 - a.y));
    return d;
}

void PanZoomLayer::recoverPositionAndScale() {
    if (!hasBounds())
        return;
    EdgeDistances d = edgeDistances();
    if (d.left == 0 && d.right == 0 && d.top == 0 && d.bottom == 0)
        return;
    float s = minPossibleScale();
    ze::Vec2 p = getPosition();
    float t = rubberEffectRecoveryTime_;
    // The content is large enough to cover the bounds, so sliding it suffices. A gap of 30 on the
    // left moves it 30 to the left, and a gap on the right moves it to the right.
    if (getScale() >= s) {
        recovering_ = false;
        runAction(ze::Spawn::create(
            {ze::MoveTo::create(t, {p.x + d.right - d.left, p.y + d.top - d.bottom}),
             ze::CallFunc::create([this] { recoverEnded(); })}));
        return;
    }
    recovering_ = true;
    // The content is too small to cover the bounds, so it also grows to s. The targets below are
    // computed for the size at scale s, not for the present size, so that position and scale fit
    // together at the end.
    ze::Size win = ze::Director::instance().getWinSize();
    ze::Size c = getContentSize();
    ze::Vec2 a = getAnchorPoint();
    bool r = d.right != 0, l = d.left != 0, top = d.top != 0, bot = d.bottom != 0;
    // The anchor term turns a centred picture into an anchor position. At anchor 0.5 it is zero;
    // at anchor 0, with a window 640 wide and scaled content 800 wide, x becomes 320 - 400 = -80.
    float midX = win.width / 2 + s * c.width * (a.x - 0.5f);
    float midY = win.height / 2 + s * c.height * (a.y - 0.5f);
    float rightX = win.width - s * c.width * (1 - a.x);
    float leftX = s * c.width * a.x;
    float topY = win.height - s * c.height * (1 - a.y);
    float bottomY = s * c.height * a.y;
    // Open on one side only along an axis: pinned to that side's edge; open
    // on both, or open along this axis only: centred on it.
    bool vertical = top || bot;
    bool horizontal = r || l;
    float x = p.x;
    float y = p.y;
    if (horizontal)
        x = (r && l) || !vertical ? midX : r ? rightX : leftX;
    if (vertical)
        y = (top && bot) || !horizontal ? midY : top ? topY : bottomY;
    runAction(ze::Spawn::create({ze::ScaleTo::create(t, s), ze::MoveTo::create(t, {x, y}),
                                 ze::CallFunc::create([this] { recoverEnded(); })}));
}

// ---- frame-mode edge scrolling --------------------------------------------------

PanZoomLayer::FrameEdge PanZoomLayer::frameEdgeWithPoint(ze::Vec2 p) const {
    const ze::Rect& b = panBoundsRect_;
    // The zones include their inner border and everything beyond the bounds. With a margin of 100
    // and bounds from 0 to 640, x up to 100 is left and x from 540 is right. Where zones overlap
    // in narrow bounds, left wins over right, and in the corners bottom wins over top.
    bool left = p.x <= b.minX() + leftFrameMargin_;
    bool right = p.x >= b.maxX() - rightFrameMargin_;
    bool bottom = p.y <= b.minY() + bottomFrameMargin_;
    bool top = p.y >= b.maxY() - topFrameMargin_;
    if (left)
        return bottom ? kFrameEdgeBottomLeft : top ? kFrameEdgeTopLeft : kFrameEdgeLeft;
    if (right)
        return bottom ? kFrameEdgeBottomRight : top ? kFrameEdgeTopRight : kFrameEdgeRight;
    if (top)
        return kFrameEdgeTop;
    if (bottom)
        return kFrameEdgeBottom;
    return kFrameEdgeNone;
}

float PanZoomLayer::horSpeedWithPosition(ze::Vec2 p) const {
    const ze::Rect& b = panBoundsRect_;
    float span = maxSpeed_ - minSpeed_;
    switch (frameEdgeWithPoint(p)) {
    case kFrameEdgeLeft:
        // Speed grows linearly from minSpeed_ at the zone's inner border to maxSpeed_ at the edge
        // of the bounds. With the defaults, a finger 50 points inside the left edge gives 100 +
        // 900 * 50 / 100 = 550. Positive values move the content right, bringing its hidden left
        // part into view.
        return minSpeed_ + span * (leftFrameMargin_ + b.minX() - p.x) / leftFrameMargin_;
    case kFrameEdgeTopLeft:
    case kFrameEdgeBottomLeft:
        // In a corner both axes scroll at once, so the part above minSpeed_ is divided by the
        // square root of 2. The 550 of the plain edge becomes about 418 here.
        return minSpeed_ +
               span * (leftFrameMargin_ + b.minX() - p.x) / (leftFrameMargin_ * std::sqrt(2.0f));
    case kFrameEdgeRight:
        // Mirrors the left edge with the sign turned, so the content moves left. In bounds 640
        // wide starting at 0, a finger at 590 gives -550.
        return -(minSpeed_ +
                 span * (p.x - b.minX() - b.size.width + rightFrameMargin_) / rightFrameMargin_);
    case kFrameEdgeTopRight:
    case kFrameEdgeBottomRight:
        return -(minSpeed_ + span * (p.x - b.minX() - b.size.width + rightFrameMargin_) /
                                 (rightFrameMargin_ * std::sqrt(2.0f)));
    default:
        return 0;
    }
}

float PanZoomLayer::vertSpeedWithPosition(ze::Vec2 p) const {
    const ze::Rect& b = panBoundsRect_;
    float span = maxSpeed_ - minSpeed_;
    switch (frameEdgeWithPoint(p)) {
    case kFrameEdgeBottom:
        // Same ramp as in horSpeedWithPosition, measured along y: positive at the bottom edge,
        // negative at the top, and reduced in the corners.
        return minSpeed_ + span * (bottomFrameMargin_ + b.minY() - p.y) / bottomFrameMargin_;
    case kFrameEdgeBottomLeft:
    case kFrameEdgeBottomRight:
        return minSpeed_ + span * (bottomFrameMargin_ + b.minY() - p.y) /
                               (bottomFrameMargin_ * std::sqrt(2.0f));
    case kFrameEdgeTop:
        return -(minSpeed_ +
                 span * (p.y - b.minY() - b.size.height + topFrameMargin_) / topFrameMargin_);
    case kFrameEdgeTopLeft:
    case kFrameEdgeTopRight:
        return -(minSpeed_ + span * (p.y - b.minY() - b.size.height + topFrameMargin_) /
                                 (topFrameMargin_ * std::sqrt(2.0f)));
    default:
        return 0;
    }
}

void PanZoomLayer::update(float dt) {
    // Without bounds there is no edge to scroll from: every point would lie
    // in a corner zone and the content would be thrown off the screen at
    // thousands of points per second.
    if (mode_ != Mode::Frame || !hasBounds() || touches_.size() != 1)
        return;
    // The finger must have travelled more than maxTouchDistanceToClick_ in total. An infinite
    // stamp makes the time difference minus infinity, which also stops scrolling; that is the
    // state after a second finger has landed or any finger has ended.
    if (!(touchDistance_ > maxTouchDistanceToClick_) || wholeMinutesNow() - singleTouchStamp_ < 0.5)
        return;
    ze::Vec2 p = touches_.front()->getLocation();
    if (frameEdgeWithPoint(p) == kFrameEdgeNone)
        return;
    ze::Vec2 here = getPosition();
    // The speeds are per second, so dt makes the step independent of the frame rate. setPosition
    // then limits the step, which ends the scroll when the content's edge meets the bounds.
    setPosition({here.x + horSpeedWithPosition(p) * dt, here.y + vertSpeedWithPosition(p) * dt});
}

// ---- gestures ---------------------------------------------------------------------

void PanZoomLayer::GTGestureRotation(float angle, int id) {
    (void)id;
    ze::log("PanZoomLayer::GTGestureRotation");
    ze::log("rotation is:%f", angle);
}

void PanZoomLayer::GTGesturePinch(float scale, int id) {
    (void)scale;
    (void)id;
    ze::log("PanZoomLayer::GTGesturePinch");
}

void PanZoomLayer::onTouchesBegan(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    touched_ = true;
    for (ze::Touch* t : touches) {
        ze::log("touch id %d begin", t->getId());
        // The move handler reads positions from these stored touches and not from its argument, so
        // the first two entries remain the gesture's pair while other fingers come and go.
        touches_.emplace_back(t);
    }
    if (touches_.size() == 1) {
        singleTouchStamp_ = wholeMinutesNow();
    } else {
        singleTouchStamp_ = std::numeric_limits<double>::infinity();
        twoFingerStarted_ = false;
    }
    // Each landing finger restarts the rotation baseline from the present angle, so the content
    // does not jump when the pair of fingers changes.
    rotationAtBegin_ = getRotation();
    startAngle_ = 360;
}

void PanZoomLayer::onTouchesMoved(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    if (!touched_)
        return;
    for (ze::Touch* t : touches)
        ze::log("touch id %d move", t->getId());
    if (touches_.size() == 1) {
        ze::Touch* t = touches_.front().get();
        ze::Vec2 c = t->getLocation();
        ze::Vec2 v = t->getPreviousLocation();
        ze::Vec2 here = getPosition();
        setPosition({here.x + c.x - v.x, here.y + c.y - v.y});
        // Adds up the path, not the net offset: 10 points right and 10 back count as 20.
        touchDistance_ += distance(c, v);
        return;
    }
    if (touches_.size() < 2)
        return;
    // The first two-finger move after a finger landed only arms the gesture:
    // the fingers' previous points may still be those of one finger alone.
    if (!twoFingerStarted_) {
        twoFingerStarted_ = true;
        return;
    }
    ze::Vec2 a = touches_[0]->getLocation();
    ze::Vec2 b = touches_[1]->getLocation();
    ze::Vec2 pa = touches_[0]->getPreviousLocation();
    ze::Vec2 pb = touches_[1]->getPreviousLocation();
    float current = fingerAngle(a, b);
    float previous = fingerAngle(pa, pb);
    ze::log("rotation is: %f", current);
    ze::log("old_rotation is: %f", previous);
    // Takes whichever angle is larger in size, compared in whole degrees, with ties going to the
    // current one. With 30.4 now and 31.2 before, 31.2 is used.
    float chosen =
        std::abs(std::trunc(current)) < std::abs(std::trunc(previous)) ? previous : current;
    // 360 marks a start angle not yet taken. fingerAngle stays within about 180.1 either way, so
    // no real angle can equal it.
    if (startAngle_ == 360)
        startAngle_ = chosen;
    // Only the turn since the start counts. With a start of -40, a chosen angle of -25 and a layer
    // that stood at 10, the rotation becomes 25.
    setRotation(chosen - startAngle_ + rotationAtBegin_);
    ze::log("rotation is: %f", getRotation());
    float prevScale = getScale();
    ze::log("prev scale is: %f", prevScale);
    float before = distance(pa, pb);
    // Fingers that were on one point have no ratio and would divide by zero. Otherwise a spread
    // from 100 to 110 points multiplies the scale by 1.1.
    if (before > 0)
        setScale(getScale() * distance(a, b) / before);
    // Without the rubber effect a pinch may not shrink the content below the size that covers the
    // bounds.
    if (rubberEffectRatio_ == 0)
        setScale(std::max(getScale(), minPossibleScale()));
    // Adding later travel leaves infinity unchanged, so this lasts until no finger is left.
    touchDistance_ = kInfinity;
}

void PanZoomLayer::removeTouches(const std::vector<ze::Touch*>& ended) {
    std::erase_if(touches_, [&](const ze::RefPtr<ze::Touch>& t) {
        // Matching by id as well as by pointer removes a finger even when its end arrives in a
        // different Touch object.
        return std::any_of(ended.begin(), ended.end(),
                           [&](ze::Touch* e) { return e == t.get() || e->getId() == t->getId(); });
    });
}

void PanZoomLayer::onTouchesEnded(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    if (!touched_)
        return;
    for (ze::Touch* t : touches)
        ze::log("touch id %d end", t->getId());
    // Reset even if a finger stays down: it can still pan, but it no longer starts edge scrolling.
    singleTouchStamp_ = std::numeric_limits<double>::infinity();
    removeTouches(touches);
    if (touches_.empty()) {
        touchDistance_ = 0;
        if (!recovering_)
            recoverPositionAndScale();
    }
}

void PanZoomLayer::onTouchesCancelled(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    if (!touched_)
        return;
    removeTouches(touches);
    // Unlike an ended touch, a cancelled one starts no recovery.
    if (touches_.empty())
        touchDistance_ = 0;
}
