/*
 * Carries what the posing screens have in common: set-up, the character's loan from the stage, the
 * shared buttons and the way out. init calls the derived class's initAndRun, which runs
 * PerformInitDelayFinishEventHandle once its own needs are met, and that calls back for the
 * picture and then the menu. addBackAndShutter makes the menu but leaves it unattached, so a
 * derived class can add its own buttons before addMenu.
 */
#include "photo/PosingScreen.h"

#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/debug/GraphDump.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "photo/PanZoomLayer.h"
#include "photo/PosingParts.h"

PosingScreen::PosingScreen(const char* name, const char* stateKey)
    : name_(name), stateKey_(stateKey) {}

PosingScreen::~PosingScreen() {
    // The provider's lambda holds a bare this, so it must be gone before the screen is.
    ze::debug::StateRegistry::shared().unregisterProvider(stateKey_, this);
}

bool PosingScreen::init() {
    if (!ze::Layer::init())
        return false;
    if (!initAndRun())
        return false;
    // Registered only once the screen is built, so a screen that could not open never appears in
    // the dump.
    ze::debug::StateRegistry::shared().registerProvider(
        stateKey_,
        [this] {
            ze::debug::Json j = ze::debug::Json::object();
            j["savedCharacterPosition"] = ze::debug::pointJson(savedCharacterPosition_);
            dumpState(j);
            return j;
        },
        this);
    return true;
}

void PosingScreen::PerformInitDelayFinishEventHandle() {
    createPhotoView();
    createShareMenu();
}

void PosingScreen::poseCharacter() {
    panZoomLayer_ = PanZoomLayer::create();
    savedCharacterPosition_ = posing::borrowCharacter(panZoomLayer_.get());
    addChild(panZoomLayer_.get(), 0);
    posing::addBarsAndHints(this);
}

void PosingScreen::addBackAndShutter() {
    ze::Size win = ze::Director::instance().getWinSize();
    menu_ = ze::Menu::create();
    if (ze::MenuItemSprite* back =
            posing::button("gfx/Photo/05_btn_back.png", "backButton", [this] { backButton(); })) {
        back->setPosition(win.width / 4, 52);
        menu_->addChild(back);
    }
    if (ze::MenuItemSprite* shutter =
            posing::button("gfx/Photo/05_btn_photo.png", "photo", [this] { photo(); })) {
        shutter->setPosition(win.width / 2, 52);
        menu_->addChild(shutter);
    }
}

void PosingScreen::addMenu() {
    menu_->setPosition(0, 0);
    addChild(menu_.get(), 0);
}

void PosingScreen::enableMenu() {
    // The menu is null until addBackAndShutter has run.
    if (menu_)
        menu_->setTouchEnabled(true);
}

void PosingScreen::leave() {
    ze::log("%s::backButton", name_);
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/click2.mp3");
    // Turned off so that a second tap on back cannot start leaving again.
    menu_->setTouchEnabled(false);
    posing::returnCharacter(savedCharacterPosition_);
}

void PosingScreen::touchbgLayerBegan() {
    ze::log("%s::touchbgLayerBegan", name_);
}

void PosingScreen::touchbglayerMoved() {
    ze::log("%s::touchbglayerMoved", name_);
}

void PosingScreen::touchbgLayerEnded() {
    ze::log("%s::touchbgLayerEnded", name_);
}
