#pragma once
// The scene graph's node: transform, children, actions, schedules, drawing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace ze {

class Action;
class Renderer;
class Touch;

/// A node of the scene graph.
///
/// Transform: the node's local space is placed in its parent by position,
/// anchor point (a fraction of the content size, rotated and scaled about),
/// scale per axis and rotation in degrees, positive clockwise. Children draw
/// in z-order; among equal z-orders in the order they were added (stable).
/// Children are retained by their parent. Opacity and colour are kept on every
/// node; a node passes its opacity on to its children only when cascading is
/// on (off by default; menus turn it on).
class Node : public Ref {
    // create() functions build nodes through makeAutoreleased(); subclasses
    // with protected constructors declare the same friendship.
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// A plain node; null when `init()` fails.
    static Node* create();
    /// Initialises the node; subclasses call their parent's `init()` first.
    virtual bool init() { return true; }

    // ---- transform -------------------------------------------------------

    /// Position of the anchor point in the parent's space, points.
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    /// The position as set. Subclasses may override to report another point.
    virtual Vec2 getPosition() const { return position_; }
    /// Anchor point as a fraction of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    /// The anchor point in points: anchor x content size.
    Vec2 getAnchorPointInPoints() const;
    /// When true the node's position places its bottom-left corner, not its
    /// anchor (layers and scenes set this); rotation and scale still use the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    /// Untransformed size of the node's content, points.
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    /// Uniform scale (sets both axes). `getScale()` reports the x scale.
    virtual void setScale(float scale);
    float getScale() const { return scaleX_; }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, positive clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    /// Maps the node's space into its parent's space.
    AffineTransform nodeToParentTransform() const;
    /// Maps the node's space into world (scene, design-point) space.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    /// A world point in this node's space (origin bottom left of the content).
    Vec2 convertToNodeSpace(Vec2 world) const;
    /// A point of this node's space in world space.
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// As convertToNodeSpace, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    /// A touch's location (view space) in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The content rectangle in the parent's space.
    Rect boundingBox() const;

    // ---- appearance --------------------------------------------------------

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// Opacity 0..255.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    /// Opacity after cascading from the parents, 0..255.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Tint colour multiplied into what the node draws.
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // ---- hierarchy ---------------------------------------------------------

    /// Adds a child (retained) with its own z-order and tag (0 and -1 unless
    /// set), or with `z` and `tag`. It enters at once when this node runs.
    /// A child that already has a parent must be removed first (asserts;
    /// ignored with a trace line in release builds). Null is ignored.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    /// Removes a child; with `cleanup` its actions and schedules (and those of
    /// its subtree) are stopped. Safe during the child's own action or callback.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent, if any.
    void removeFromParent(bool cleanup = true);
    /// The first child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// The first child named `name`, or null.
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (z-order, then insertion order). Do not store.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    /// The parent, or null. Not owned.
    Node* getParent() const { return parent_; }
    /// Moves a child to another z-order (it goes last among its new equals).
    void reorderChild(Node* child, int z);

    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    /// A free-form name (scene files and menu items set it; dumps show it).
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // ---- life cycle --------------------------------------------------------

    /// True between onEnter and onExit (the node is in the running scene).
    bool isRunning() const { return running_; }
    /// Called when the node (or an ancestor) enters the running scene; resumes
    /// its actions and schedules. Overrides call the base first.
    virtual void onEnter();
    /// Called when the node leaves the running scene; pauses its actions and
    /// schedules. Overrides call the base last.
    virtual void onExit();
    /// Stops all actions and schedules of this node and its subtree.
    virtual void cleanup();

    // ---- actions -----------------------------------------------------------

    /// Starts `action` on this node (retained while it runs); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    /// Number of actions running on this node.
    std::size_t getNumberOfRunningActions() const;

    // ---- scheduling --------------------------------------------------------

    /// Calls `update(dt)` every frame, at priority 0.
    void scheduleUpdate();
    /// Calls `update(dt)` every frame; lower priorities run first, equal
    /// priorities in the order they were scheduled.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Per-frame hook for `scheduleUpdate()`; dt in seconds.
    virtual void update(float dt) { (void)dt; }
    /// Calls `fn(dt)` every `interval` seconds (0: every frame), `repeat` more
    /// times after the first (kRepeatForever: without end), starting after
    /// `delay`. `key` names the schedule for unscheduling; scheduling an
    /// existing key again only changes its interval.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    /// Calls `fn(dt)` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Removes every schedule of this node, the update included.
    void unscheduleAllSelectors();

    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // ---- drawing -----------------------------------------------------------

    /// Draws the subtree: children with negative z-order, the node itself,
    /// then the others. `parentTransform` maps the parent's space into the
    /// target's space (identity draws the node by its own transform only, as
    /// into a render target).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws the node's own content; `transform` maps its space to the target.
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {
        (void)renderer;
        (void)transform;
    }
    /// What the node shows, for state dumps: a picture file or frame name.
    virtual std::string describePicture() const { return {}; }

protected:
    Node();
    ~Node() override;

private:
    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    /// Insertion stamp: breaks ties between equal z-orders.
    std::uint64_t orderOfArrival_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

} // namespace ze
