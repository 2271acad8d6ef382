/*
 * Passes one finger's touches and the back key on to the dress-up scene. `onTouchBegan` filters
 * out touches that would disturb a button press, a flying picture or a finger already down, then
 * lets the scene accept or refuse the rest. From acceptance until the end or cancel, `setTouched`
 * keeps the scene's menu from taking touches while dressing.
 */
#include "dressup/DressSelectViewControl.h"

#include "dressup/DressSelectViewScene.h"
#include "engine/base/Log.h"
#include "engine/widgets/Menu.h"

DressSelectViewControl* DressSelectViewControl::create(DressSelectViewScene* scene) {
    return ze::makeAutoreleased<DressSelectViewControl>(scene);
}

bool DressSelectViewControl::init(DressSelectViewScene* scene) {
    if (!ze::Layer::init())
        return false;
    scene_ = scene;
    setTouchMode(ze::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    return true;
}

DressSelectViewControl::~DressSelectViewControl() = default;

bool DressSelectViewControl::onTouchBegan(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewControl::onTouchBegan");
    if (!scene_)
        return false;
    // A button is being pressed.
    if (scene_->getMenu() && scene_->getMenu()->isTrackingTouch())
        return false;
    // The dragged picture is flying into the strip or onto the character.
    if (draggedPicture_ && draggedPicture_->getNumberOfRunningActions() > 0)
        return false;
    // Another finger is already down.
    if (touched_)
        return false;
    // Recorded before the scene answers, so a touch it refuses still replaces the last one.
    lastTouch_ = touch;
    if (event)
        lastEvent_ = *event;
    if (!scene_->touchBegin(touch, event))
        return false;
    // Set only after the scene has accepted, so a refused touch leaves the menu usable.
    setTouched(true);
    return true;
}

void DressSelectViewControl::onTouchMoved(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewControl::onTouchMoved");
    lastTouch_ = touch;
    if (event)
        lastEvent_ = *event;
    if (scene_)
        scene_->touchMove(touch, event);
}

void DressSelectViewControl::onTouchEnded(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewControl::onTouchEnded");
    if (scene_)
        scene_->touchEnd(touch, event);
    // Runs after the scene's own handling, so the menu is switched according to the status that
    // handling left behind.
    setTouched(false);
}

void DressSelectViewControl::onTouchCancelled(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewControl::onTouchCancelled");
    if (scene_)
        scene_->touchCancelled(touch, event);
    // A cancel must clear the flag too, or `onTouchBegan` would refuse every later touch.
    setTouched(false);
}

void DressSelectViewControl::onBackKey() {
    ze::log("DressSelectViewControl::onBackKey");
    if (scene_)
        scene_->pressKeyBack();
}

// The flag follows every call, but outside the dressing status the menu's touch state is left as
// it is.
void DressSelectViewControl::setTouched(bool on) {
    touched_ = on;
    if (scene_ && scene_->getStatus() == static_cast<int>(StageStatus::Dressing) &&
        scene_->getMenu())
        scene_->getMenu()->setTouchEnabled(!on);
}
