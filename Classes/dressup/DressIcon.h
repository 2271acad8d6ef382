#pragma once
// One cell of the tool strip: the cell frame and the garment's icon.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace ze {
class Array;
class Dictionary;
} // namespace ze

/// A cell of the tool strip (`DressLayer`).
///
/// The node stays at (0, 0) inside the strip's container, so its two sprites
/// are placed in the container's coordinates: the frame (tag 200) and the
/// icon (tag = the cell's position), both hanging from their top centre. The
/// icon is the garment's strip picture, or its painted picture fitted to the
/// icon box; it is hidden while the garment is out of the strip
/// (`globals::iconDisplay`). The garment shown at position p is
/// `globals::stripOrder[character][p]`.
class DressIcon : public ze::Node {
public:
    /// A cell for strip `position` of the current character, built from the
    /// garment list `keys` ("displayIndex") and `properties` (the whole
    /// list). `parent` is the container it will be added to. Autoreleased;
    /// null when initialisation fails.
    static DressIcon* create(ze::Node* parent, int position, ze::Array* keys,
                             ze::Dictionary* properties);

    /// Builds the cell's sprites (see `create`). A position whose garment is
    /// not in the list makes a cell without a garment (id -1) that is never hit.
    bool initWithIdAndParent(ze::Node* parent, int position, ze::Array* keys,
                             ze::Dictionary* properties);
    /// Places the cell with its top at `y` and its centre line at `x`
    /// (container coordinates).
    void updatePosition(int x, int y);
    /// True when the garment's icon is shown and (x, y), in container
    /// coordinates, lies in the cell's frame rectangle (edges included).
    bool isSelected(int x, int y) const;
    /// The garment was pulled out: its icon hides and `iconDisplay` turns false.
    void selected();
    /// The garment came back: `iconDisplay` turns true and the icon fades in
    /// over 0.5 s.
    void unSelected();

    /// The centre of the cell's frame below the icon's top edge: (icon x,
    /// icon y - half the frame height), container coordinates.
    ze::Vec2 getPosition() const override;

    /// The garment id shown, or -1 for a position without a garment.
    int getDressId() const { return dressId_; }
    /// The cell's position in the strip (0 = lowest).
    int getCellPosition() const { return position_; }
    /// The garment's "iconBottomFrameLength", points.
    int getCellHeight() const { return cellHeight_; }
    /// The frame sprite, or null. Not owned by the caller.
    ze::Sprite* getFrame() const { return frame_; }
    /// The icon sprite, or null. Not owned by the caller.
    ze::Sprite* getIcon() const { return icon_; }

private:
    DressIcon() = default;
    ~DressIcon() override = default;
    using ze::Node::init;
    bool init(ze::Node* parent, int position, ze::Array* keys, ze::Dictionary* properties) {
        return initWithIdAndParent(parent, position, keys, properties);
    }
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    /// The cell's sprites, children of this node (not owned here).
    ze::Sprite* frame_ = nullptr;
    ze::Sprite* icon_ = nullptr;
    /// The strip's container (not owned: it owns this cell).
    ze::Node* parent_ = nullptr;
    int position_ = 0;
    int iconBoxHeight_ = 0;
    int iconBoxWidth_ = 0;
    int cellHeight_ = 0;
    int dressId_ = -1;
    int character_ = 0;
    bool painted_ = false;
};
