#pragma once
// The painting screen's palette strip: dragged, flung and tapped.

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class BrushColor;
class PaintDressView;

/// The strip of 64 swatches below the garment (see `palette` for its
/// geometry). A finger that lands on it drags it sideways, stopping any
/// glide; past half a window beyond either end the drag is dropped and the
/// strip springs back into range (the rubber band); a finger that lifts
/// after moving flings it, gliding for a distance that grows with its speed;
/// one that stays within the tap slop chooses the swatch under it.
///
/// Points are the window's design points (origin bottom left), as touches
/// report them.
class PaletteStrip {
public:
    /// Builds the backing picture, the strip layer and its swatches into
    /// `screen`, for a window `windowWidth` points wide. The swatches tell
    /// `screen` their colour when chosen.
    void build(PaintDressView* screen, float windowWidth);

    /// A finger landed at `p`: a drag starts when it is on the strip.
    void touchBegin(ze::Vec2 p);
    /// The finger of the drag moved to `p`.
    void touchMove(ze::Vec2 p);
    /// The finger of the drag lifted: a tap chooses a swatch, a move flings.
    void touchEnd();
    /// The drag is dropped without a tap or a fling (a cancelled touch).
    void dropDrag() { dragging_ = false; }

    /// Chooses swatch `index` (highlight and paint colour); the previous one
    /// loses its highlight. Nothing for an index outside the swatches.
    void select(int index);
    /// Every swatch's look for the line brush (`line`) or the area fill.
    void showLooks(bool line);

    /// The chosen swatch.
    int selectedIndex() const { return selected_; }
    /// The swatches, in index order. Owned by the strip layer.
    const std::vector<BrushColor*>& swatches() const { return swatches_; }
    /// The strip layer, or null before `build`. Not owned by the caller.
    ze::Layer* layer() const { return strip_.get(); }
    /// True while a finger drags the strip.
    bool isDragging() const { return dragging_; }
    /// Where the drag's finger landed; zero while no drag is going on.
    ze::Vec2 beginPoint() const { return dragging_ ? begin_ : ze::Vec2(); }
    /// The drag's latest speed, points per second (signed).
    float speed() const { return speed_; }

private:
    ze::RefPtr<ze::Layer> strip_;
    std::vector<BrushColor*> swatches_; // owned by the strip layer
    float windowWidth_ = 0;
    bool dragging_ = false;
    ze::Vec2 begin_;
    /// Where the strip last followed the finger.
    ze::Vec2 anchor_;
    float speed_ = 0;
    std::int64_t lastTime_ = 0;
    int selected_ = 0;
};

namespace palette {
/// The paint colour of palette entry `index` (0..63; any other reads entry
/// 0), alpha 1.
ze::Color4F colour(int index);
} // namespace palette
