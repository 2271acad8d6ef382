#pragma once
// A menu item shown by up to three nodes: normal, selected, disabled.

#include "engine/base/RefPtr.h"
#include "engine/widgets/MenuItem.h"

namespace ze {

/// A menu item that shows its normal image, its selected image while the
/// touch is on it, or its disabled image while it is disabled (each falls
/// back to the normal image when absent).
///
/// The images (usually sprites) become children centred in the item, whose
/// content size is the normal image's, so an image scaled by 1.2 grows about
/// the item's centre. Opacity cascades from the item to its images, and the
/// item's colour tints them all.
class MenuItemSprite : public MenuItem {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// An item with `normal` (required), `selected` and `disabled` (may be
    /// null) images and a handler. Null when `normal` is null. Autoreleased.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Handler handler);
    static MenuItemSprite* create(Node* normal, Node* selected, Handler handler);

    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Handler handler);

    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    /// Replace an image (null removes it; the normal image cannot be removed).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(Color3B color) override;
    /// The normal image's picture.
    std::string describePicture() const override;

protected:
    MenuItemSprite() = default;
    ~MenuItemSprite() override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

} // namespace ze
