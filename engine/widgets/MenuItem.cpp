/*
 * Keeps the enabled and selected flags and runs the handler on activation; the flags change no
 * drawing here, which is left to subclasses.
 */
#include "engine/widgets/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace ze {

MenuItem* MenuItem::create(Handler handler) {
    return makeAutoreleased<MenuItem>(std::move(handler));
}

bool MenuItem::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool MenuItem::init(Handler handler) {
    if (!init())
        return false;
    handler_ = std::move(handler);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !handler_)
        return;
    // The handler may remove the item: keep it alive for the call.
    RefPtr<MenuItem> keep = this;
    // Calling a copy lets the handler replace itself through setHandler without destroying the
    // function that is still running.
    Handler handler = handler_;
    handler(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

} // namespace ze
