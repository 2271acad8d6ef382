#pragma once
// The base of menu items: an enabled flag, a selected state and a handler.

#include <functional>

#include "engine/scene/Node.h"

namespace ze {

/// A node that a `Menu` can select and activate.
///
/// The handler receives the item as the sender. Items carry the name of
/// their handler (`setName("startGame:")`, `setName("backButtonClick")`) so
/// that hosts and dumps can find them. Anchor (0.5, 0.5); the touch area is
/// the content box.
class MenuItem : public Node {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// Called with the item when it is activated.
    using Handler = std::function<void(Node* sender)>;

    /// An item without a picture. Autoreleased.
    static MenuItem* create(Handler handler);

    bool init() override;
    using Node::init;
    bool init(Handler handler);

    /// Calls the handler (only while enabled).
    virtual void activate();
    /// The menu's touch went down on (or moved onto) the item.
    virtual void selected();
    /// The touch left the item, ended or was cancelled.
    virtual void unselected();
    bool isSelected() const { return selected_; }

    /// A disabled item ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    /// The item's touch area in its parent's space.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;
    ~MenuItem() override = default;

private:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace ze
