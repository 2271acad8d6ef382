#pragma once
// One colour swatch of the painting screen's palette.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

class PaintDressView;

/// A swatch: a crayon look (line brush) or a paint-pot look (area fill) of
/// palette colour `index`, and a highlight while it is the chosen colour.
///
/// The node stays at the palette's origin; its three sprites share one
/// position, set by `updatePosition`. The swatch's index is also its tag in
/// the palette.
class BrushColor : public ze::Node {
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

public:
    /// A new swatch of colour `index` (0..63) for `view` (not retained: the
    /// view owns the palette that owns the swatch). Autoreleased; null when
    /// initialisation fails.
    static BrushColor* create(PaintDressView* view, int index);

    /// Stores index and parent and builds the three sprites: highlight and
    /// crayon hidden, paint pot shown.
    bool initWithIdAndParent(PaintDressView* view, int index);
    /// Moves the three sprites to (x, y).
    void updatePosition(int x, int y);
    /// Shows the highlight and makes this the paint colour.
    void selected();
    /// Hides the highlight.
    void unSelected();
    /// The crayon look (line brush).
    void linePaint();
    /// The paint-pot look (area fill).
    void areaPaint();

    int getIndex() const { return index_; }
    bool isHighlighted() const { return highlight_ && highlight_->isVisible(); }

    /// The frame name of swatch picture `n` (1..64) of `prefix` ("brush" or
    /// "color"): "paint_<prefix>_<nn>.png"; writes it as a trace line.
    static std::string brushColorName(const std::string& prefix, int n);

protected:
    BrushColor() = default;

private:
    void initData(int index, PaintDressView* view);

    ze::RefPtr<ze::Sprite> highlight_;
    ze::RefPtr<ze::Sprite> brushLook_;
    ze::RefPtr<ze::Sprite> colourLook_;
    PaintDressView* parent_ = nullptr; // not owned
    int index_ = 0;
};
