#pragma once
// A layer of menu items that takes touches before the game's layers.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace ze {

class MenuItem;
class Touch;

/// A window-sized layer holding `MenuItem` children.
///
/// Touch: one by one, at `kMenuTouchPriority` (before every game layer),
/// swallowing: a touch that begins on an enabled, visible item belongs to
/// the menu; the item under the finger is selected while the touch moves,
/// and the item under the finger at the end is activated. A touch that
/// begins elsewhere passes on to later handlers. Touch is on from the start;
/// `setTouchEnabled(false)` unregisters the menu, `setEnabled(false)` keeps
/// it registered but ignores touches. Opacity cascades to the items. Placed
/// at (0, 0) with items positioned in its space.
class Menu : public Layer {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// An empty menu. Autoreleased.
    static Menu* create();
    /// A menu holding `items` (null entries skipped). Autoreleased.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    bool init() override;
    using Layer::init;
    bool init(const std::vector<MenuItem*>& items);

    /// While false the menu ignores touches (it stays registered).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True while a touch that began on an item is held (and the menu still
    /// takes touches).
    bool isTrackingTouch() const { return tracking_ && isTouchEnabled() && isRunning(); }
    /// The item the held touch is on, or null. Not owned.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    /// The enabled, visible item at `worldPoint` (design points), or null;
    /// the front-most wins.
    MenuItem* itemAt(Vec2 worldPoint) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    Menu();
    ~Menu() override;
    void registerWithTouchDispatcher() override;

private:
    void stopTracking();

    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool tracking_ = false;
};

} // namespace ze
