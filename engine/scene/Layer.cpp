/*
 * Keeps a layer's entries in the director's touch and back key dispatchers in step with its
 * settings and running state. Setters store a value and, where it matters, refresh the
 * registration; onEnter() and onExit() do so as the node starts and stops running.
 * touchRegistered_ and backKeyRegistered_ record what the dispatchers hold, so that a removal is
 * made only for an existing entry.
 */
#include "engine/scene/Layer.h"

#include "engine/runtime/Director.h"

namespace ze {

namespace {
TouchDispatcher& touches() {
    return Director::instance().getTouchDispatcher();
}
BackKeyDispatcher& backKeys() {
    return Director::instance().getBackKeyDispatcher();
}
} // namespace

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

Layer::~Layer() {
    // A layer normally unregisters on exit; this covers one freed while
    // registered (an over-release), so that the dispatchers never call a
    // dead handler.
    if (touchRegistered_)
        touches().removeHandler(this);
    if (backKeyRegistered_)
        backKeys().removeHandler(this);
}

bool Layer::init() {
    if (!Node::init())
        return false;
    // The position then places the layer's corner, while scale and rotation still work about its
    // centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::onEnter() {
    // Must come first: both updates below test isRunning(), which would still be false before it.
    Node::onEnter();
    updateTouchRegistration();
    updateBackKeyRegistration();
}

void Layer::onExit() {
    if (touchRegistered_) {
        touches().removeHandler(this);
        touchRegistered_ = false;
    }
    if (backKeyRegistered_) {
        backKeys().removeHandler(this);
        backKeyRegistered_ = false;
    }
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::OneByOne)
        touches().addTargetedHandler(this, touchPriority_, swallowsTouches_);
    else
        touches().addStandardHandler(this, touchPriority_);
}

void Layer::updateTouchRegistration() {
    bool want = touchEnabled_ && isRunning();
    // An existing entry is removed and added anew, because mode and swallowing are fixed when
    // registering. If this happens inside a touch callback, the new entry applies only when that
    // dispatch ends.
    if (touchRegistered_) {
        touches().removeHandler(this);
        touchRegistered_ = false;
    }
    if (want) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
}

void Layer::updateBackKeyRegistration() {
    bool want = backKeyEnabled_ && isRunning();
    if (want == backKeyRegistered_)
        return;
    if (want)
        backKeys().addHandler(this);
    else
        backKeys().removeHandler(this);
    backKeyRegistered_ = want;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    updateTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_)
        return;
    touchMode_ = mode;
    if (touchRegistered_)
        updateTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_)
        return;
    touchPriority_ = priority;
    if (touchRegistered_)
        touches().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_)
        return;
    swallowsTouches_ = swallows;
    // A standard registration carries no swallow flag, so in that mode the value is just stored
    // for later.
    if (touchRegistered_ && touchMode_ == TouchMode::OneByOne)
        updateTouchRegistration();
}

void Layer::setBackKeyEnabled(bool enabled) {
    if (enabled == backKeyEnabled_)
        return;
    backKeyEnabled_ = enabled;
    updateBackKeyRegistration();
}

} // namespace ze
