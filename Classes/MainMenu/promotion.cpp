/*
 * Flies a picture in over the main menu, waits for a touch in one of two areas, flies it out and
 * tells the menu which was hit. Creation hangs a dimming layer, a picture layer and this layer on
 * the menu as siblings; the picture layer moves, while this one stays put and takes the deciding
 * touches. The menu must call appear() after creation, since the end of that flight is what turns
 * those touches on.
 */
#include "MainMenu/promotion.h"

#include "MainMenu/MainMenu.h"
#include "core/globals.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

namespace {

constexpr int kStateCreated = 1;
constexpr int kStateReady = 2;
constexpr int kStateClosing = 4;

constexpr float kFlyTime = 0.2f;

// Exclusive bounds: a point on an area's border is outside it.
bool inside(ze::Vec2 p, float x0, float x1, float y0, float y1) {
    // For the range 223 to 537, x = 223 misses and x = 224 hits.
    return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1;
}

} // namespace

promotion* promotion::create(MainMenu* menu) {
    return ze::makeAutoreleased<promotion>(menu);
}

promotion::~promotion() {
    ze::debug::StateRegistry::shared().unregisterProvider("screens.promotion", this);
}

// A null menu fails before anything is attached; parent_ must be set before createScene(), which
// adds the layers to it.
bool promotion::initWithParent(MainMenu* menu) {
    if (!menu)
        return false;
    parent_ = menu;
    createScene();
    ze::debug::StateRegistry::shared().registerProvider(
        "screens.promotion",
        [this] {
            ze::debug::Json s = ze::debug::Json::object();
            s["state"] = state_;
            s["choice"] = choice_;
            s["touch"] = isTouchEnabled();
            s["pictureTouch"] = objectLayer_ && objectLayer_->isTouchEnabled();
            return s;
        },
        this);
    return true;
}

void promotion::createScene() {
    ze::Size win = ze::Director::instance().getWinSize();
    // 1. A dimming layer behind the overlay, clear at first.
    backgroundLayer_ = ze::LayerColor::create(ze::Color4B{0, 0, 0, 0});
    parent_->addChild(backgroundLayer_, 210);
    // 2. The layer that carries the overlay's pictures and buttons.
    objectLayer_ = ze::Layer::create();
    parent_->addChild(objectLayer_, 215);
    objectLayer_->setTouchEnabled(true);
    // Without a picture the overlay still works, because touches are tested against fixed areas,
    // not the sprite.
    ze::Sprite* picture = ze::Sprite::create(globals::sharedGlobals()->promotionBackgroundFile);
    if (picture) {
        picture->setPosition(win.width / 2, win.height / 2);
        objectLayer_->addChild(picture);
    }
    // 3. No touches until the overlay has flown in.
    updateCurState(kStateCreated);
    // 4. Every finger at once, above the main menu.
    setTouchMode(ze::TouchMode::AllAtOnce);
    // The menu keeps only a raw pointer to the overlay, so being its child is what keeps this
    // object alive.
    parent_->addChild(this, 210);
}

void promotion::appear() {
    ze::log("promotion::appear");
    // The resting place is read before the shift, as it is the target of the flight.
    ze::Vec2 p = objectLayer_->getPosition();
    // 1. Start shrunk to nothing one window below its place.
    objectLayer_->setPosition(p - ze::Vec2(0, 960));
    objectLayer_->setScale(0);
    // 2. Fly up while growing to full size, then take touches.
    objectLayer_->runAction(ze::Spawn::create(
        {ze::Sequence::create({ze::MoveTo::create(kFlyTime, p), ze::CallFunc::create([this] {
                                   PerformInitDelayFinishEventHandle();
                               })}),
         ze::ScaleTo::create(kFlyTime, 1)}));
}

// The menu is told only when the 0.2 s flight ends, so its buttons stay blocked until then.
void promotion::disAppear() {
    ze::log("promotion::disAppear");
    ze::Vec2 p = objectLayer_->getPosition();
    objectLayer_->runAction(
        ze::Sequence::create({ze::MoveTo::create(kFlyTime, p - ze::Vec2(0, 1024)),
                              ze::CallFunc::create([this] { GoBackMainMenuFromHelpScene(); })}));
}

// Any other state is stored but leaves touch as it was.
void promotion::updateCurState(int state) {
    state_ = state;
    if (state == kStateCreated || state == kStateClosing)
        setTouchEnabled(false);
    else if (state == kStateReady)
        setTouchEnabled(true);
}

void promotion::PerformInitDelayFinishEventHandle() {
    ze::log("promotion::PerformInitDelayFinishEventHandle");
    updateCurState(kStateReady);
}

void promotion::OpenMainMenuEventHandle() {
    ze::log("promotion::OpenMainMenuEventHandle");
    updateCurState(kStateClosing);
    disAppear();
}

void promotion::GoBackMainMenuFromHelpScene() {
    ze::log("promotion::GoBackMainMenuFromHelpScene");
    // Flown out: the overlay stays in the tree, out of sight and deaf.
    objectLayer_->setTouchEnabled(false);
    if (choice_ == 1)
        parent_->clickPlayButton();
    else
        parent_->clickCloseButton();
}

void promotion::onTouchesBegan(const std::vector<ze::Touch*>& touches, ze::Event*) {
    ze::log("promotion::onTouchesBegan");
    for (ze::Touch* touch : touches) {
        // Checked for each finger: once one has closed the overlay, the rest of the same batch
        // must not start a second flight and report.
        if (state_ != kStateReady)
            return;
        ze::Vec2 p = ze::Director::instance().convertToGL(touch->getLocationInView());
        // A converted point (300, 150) lies in this area: 223 < 300 < 537 and 116 < 150 < 200.
        if (inside(p, 223, 537, 116, 200)) {
            // Set before closing starts, because the end of the flight reads it.
            choice_ = 1;
            OpenMainMenuEventHandle();
        } else if (inside(p, 649, 736, 887, 974)) {
            choice_ = 0;
            OpenMainMenuEventHandle();
        }
    }
}
