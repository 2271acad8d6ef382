#pragma once
// The tool strip: a scrolling column of garment cells along the right edge.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace ze {
struct AffineTransform;
class Array;
class Renderer;
class Dictionary;
class Touch;
struct Event;
} // namespace ze

class DressIcon;

/// The dress-up scene's tool strip: one cell per garment of the current
/// character, stacked in a container 150 points wide at the right edge.
///
/// The player scrolls the container (rubber band half a window past either
/// end, a 2 s decelerating glide after a fling) and pulls a garment out by a
/// half-second long press on its icon or by moving sideways out of the
/// column; the pull is handed to the scene (`startMoveIcon`). The scene
/// routes to it every touch that began inside the column. Built once per
/// scene; `globals::stripOffset` carries the scroll position across rebuilds
/// while `globals::keepStripOffset` is set.
class DressLayer : public ze::Layer {
public:
    /// Width of the strip column, points.
    static constexpr float kColumnWidth = 150;
    /// Deceleration of a glide, points per second squared.
    static constexpr double kDeceleration = 6000;
    /// Duration of every glide, seconds.
    static constexpr float kGlideSeconds = 2;
    /// Duration of the spring-back after the rubber band, seconds.
    static constexpr float kSpringBackSeconds = 0.4f;
    /// Hold time that pulls a garment out, seconds.
    static constexpr float kLongPressSeconds = 0.5f;

    /// A strip for `globals::currentCharacter`; loads its property list into
    /// the game state first. Autoreleased; null on failure.
    static DressLayer* create();
    /// Loads the current character's property list, then `createTool`.
    bool init() override;
    /// Builds the container and its cells from the garment list.
    void createTool(ze::Array* keys, ze::Dictionary* properties);

    /// The garment came back: the first cell showing `garmentId` fades its icon in.
    void unSelectedDress(int garmentId);
    /// The garment leaves the strip without a drag: its icon hides.
    void takeOutDress(int garmentId);
    /// The point of the cell showing `garmentId` minus the container's offset;
    /// (0, 0) when no cell shows it.
    ze::Vec2 getIconPoint(int garmentId) const;

    /// A touch began inside the strip column (design points); always claims it.
    bool touchToolLayerBegan(ze::Touch* touch, ze::Event* event);
    void touchToollayerMoved(ze::Touch* touch, ze::Event* event);
    void touchtoolLayerEnded(ze::Touch* touch, ze::Event* event);
    void touchtoolLayerCancelled(ze::Touch* touch, ze::Event* event);
    /// The long press: half a second after a touch began without moving.
    void selectedDress(float dt);

    /// Draws only the cells that reach into the window: the others are
    /// skipped before the container is drawn (the container moves by touches
    /// and actions before every frame is drawn, so this is exact).
    void visit(ze::Renderer& renderer, const ze::AffineTransform& parentTransform) override;

    /// Ends a pull in progress without telling the scene (the scene settles
    /// the garment itself, e.g. before it is left).
    void abandonTouch();

    /// The container of the cells. Not owned by the caller.
    ze::Layer* getContainer() const { return container_.get(); }
    /// The cells by position. Do not store.
    const std::vector<DressIcon*>& getCells() const { return cells_; }
    /// The latest measured scroll speed, points per second (positive upward).
    float getSpeed() const { return speed_; }
    bool isDecided() const { return decided_; }
    bool isDraggingIcon() const { return draggingIcon_; }
    ze::Vec2 getBeginPoint() const { return beginPoint_; }

    ~DressLayer() override;

private:
    DressLayer() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    DressIcon* iconUnder(ze::Vec2 point) const;
    DressIcon* cellShowing(int garmentId) const;
    void glide();
    void scrollStep();
    void pullOut(DressIcon* cell, ze::Vec2 point);
    static std::int64_t now();

    ze::RefPtr<ze::Layer> container_;
    ze::Vec2 beginPoint_;
    ze::Vec2 previousPoint_;
    ze::Vec2 currentPoint_;
    /// Milliseconds of the engine clock (64 bits: a wall-clock reading).
    std::int64_t lastTime_ = 0;
    float speed_ = 0;
    bool decided_ = false;
    bool draggingIcon_ = false;
    int draggedDressId_ = -1;
    /// The cells, children of the container (not owned here).
    std::vector<DressIcon*> cells_;
    /// The last glide, for state dumps: distance and target offset.
    double lastGlideDistance_ = 0;
    float lastGlideTarget_ = 0;
};
