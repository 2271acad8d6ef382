/*
 * Shows one of up to three child nodes according to the item's state. Each image sits in a
 * retained slot and is also a child; replaceImage keeps the two in step, and updateImages then
 * makes a single image visible. Every state change calls the base first, because updateImages
 * reads the flags the base has just set.
 */
#include "engine/widgets/MenuItemSprite.h"

namespace ze {

MenuItemSprite::~MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Handler handler) {
    return makeAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(handler));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Handler handler) {
    return create(normal, selected, nullptr, std::move(handler));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Handler handler) {
    if (!normal || !MenuItem::init(std::move(handler)))
        return false;
    setCascadeOpacityEnabled(true);
    // The normal image goes first: it sets the content size on which the other two are centred.
    replaceImage(normal_, normal);
    replaceImage(selected_, selected);
    replaceImage(disabled_, disabled);
    updateImages();
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot = image;
    if (!image)
        return;
    // addChild refuses a node that still has a parent. Detaching without cleanup keeps the image's
    // actions and schedules.
    if (image->getParent())
        image->removeFromParent(false);
    addChild(image);
    // Comparing addresses tells which slot was passed; only the normal image sizes the item. With
    // a 100 x 40 normal image, every image is centred at (50, 20), and a larger selected one
    // overhangs without widening the touch area.
    if (&slot == &normal_)
        setContentSize(image->getContentSize());
    // Centred in the item: scaling an image keeps it over the item's middle.
    Size box = getContentSize();
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    image->setPosition(box.width * 0.5f, box.height * 0.5f);
    // A new normal image may have changed the size, so the images already in place move to the new
    // centre.
    if (&slot == &normal_) {
        for (Node* other : {selected_.get(), disabled_.get()})
            if (other)
                other->setPosition(box.width * 0.5f, box.height * 0.5f);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image)
        return;
    replaceImage(normal_, image);
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    // Disabled takes precedence over selected, and a state without its own image falls back to the
    // normal one.
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image)
            image->setColor(color);
}

std::string MenuItemSprite::describePicture() const {
    return normal_ ? normal_->describePicture() : std::string();
}

} // namespace ze
