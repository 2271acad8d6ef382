/*
 * Turns one touch at a time into selection and activation of child items. A touch that begins on
 * an item starts tracking, moves shift the selection, and the end activates whatever is selected
 * then. The tracking flag and the retained selected item are shared by these handlers; cancelling,
 * leaving the scene and registering again all clear both without activating anything.
 */
#include "engine/widgets/Menu.h"

#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/widgets/MenuItem.h"

namespace ze {

Menu::Menu() = default;
Menu::~Menu() = default;

Menu* Menu::create() {
    return makeAutoreleased<Menu>();
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return makeAutoreleased<Menu>(items);
}

bool Menu::init() {
    if (!Layer::init())
        return false;
    setCascadeOpacityEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setPosition(0, 0);
    return true;
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!init())
        return false;
    for (MenuItem* item : items)
        if (item)
            addChild(item);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    // A touch held when the menu stopped taking touches never ended here.
    stopTracking();
    Layer::registerWithTouchDispatcher();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Children are kept in drawing order, so walking backwards meets the front-most first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // Testing in the item's own space lets the plain content box work for rotated or scaled
        // items too.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || tracking_)
        return false;
    // The item search checks only the item's own visibility, so a hidden menu or ancestor has to
    // be ruled out here.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item)
        return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_)
        return;
    // This may be null: sliding off deselects but keeps tracking, so sliding back onto an item
    // selects it again.
    MenuItem* item = itemAt(touch->getLocation());
    if (item == selectedItem_.get())
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = item;
    if (item)
        item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    (void)touch;
    if (!tracking_)
        return;
    // The local reference keeps the item alive, and the state is cleared before activation because
    // the handler may remove the menu or leave the scene; stopTracking then finds nothing left to
    // deselect.
    RefPtr<MenuItem> item = selectedItem_;
    tracking_ = false;
    selectedItem_ = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    stopTracking();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

void Menu::stopTracking() {
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
}

} // namespace ze
