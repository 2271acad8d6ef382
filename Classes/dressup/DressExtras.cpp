/*
 * Adds two buttons to the dress-up scene, one that puts together a random outfit and one that
 * opens the looks panel. An outfit goes as a list of garment ids through `wearOutfit` to the
 * flight layer, which is created with the same scene. The looks panel exists only while `looks_`
 * is set, and that pointer, together with the scene's status, decides whether the buttons take
 * touches. Both buttons act only at scene status 0.
 */
#include "dressup/DressExtras.h"

#include "core/PictureOrBlank.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "dressup/DressSelectViewScene.h"
#include "dressup/LooksPanel.h"
#include "dressup/OutfitFlight.h"
#include "dressup/SurpriseOutfit.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kDressExtrasStateKey = "screens.DressExtras";
constexpr const char* kSurpriseSound = "gfx/sound/switchmode.mp3";
constexpr const char* kSurprisePicture = "gfx/DressSelect/widget/btn_surprise.png";
constexpr const char* kLooksPicture = "gfx/DressSelect/widget/btn_looks.png";
/// The buttons' designed size, used when a picture cannot be read.
constexpr float kButtonSide = 90;
/// Centre line of the left column and the buttons' heights: above the
/// camera button (centred at 210, 60 high).
constexpr float kColumnX = 60;
// With 90-point buttons, this one spans 275 to 365, clear of the camera button's top at 240. The
// looks button starts at 380, leaving a gap of 15.
constexpr float kSurpriseY = 320;
constexpr float kLooksY = 425;

} // namespace

DressExtras* DressExtras::create(DressSelectViewScene* scene) {
    return ze::makeAutoreleased<DressExtras>(scene);
}

bool DressExtras::init(DressSelectViewScene* scene) {
    // A null scene is refused here because the button handlers use `scene_` without checking it.
    if (!ze::Layer::init() || !scene)
        return false;
    scene_ = scene;
    flight_ = OutfitFlight::create(scene);
    if (!flight_)
        return false;
    addChild(flight_.get());
    auto item = [&](const char* file, const char* name, void (DressExtras::*handler)(ze::Ref*)) {
        // The click callback copies `this` and `handler`, so it stays valid after `init` returns
        // and `item` is gone.
        ze::MenuItemSprite* button = ze::MenuItemSprite::create(
            pictureOrBlank(file, {kButtonSide, kButtonSide}),
            pictureOrBlank(file, {kButtonSide, kButtonSide}, 1.1f),
            [this, handler](ze::Node* sender) { (this->*handler)(sender); });
        if (button)
            button->setName(name);
        return button;
    };
    surpriseButton_ = item(kSurprisePicture, "surpriseOutfit", &DressExtras::surpriseOutfit);
    looksButton_ = item(kLooksPicture, "openLooks", &DressExtras::openLooks);
    if (surpriseButton_)
        surpriseButton_->setPosition(kColumnX, kSurpriseY);
    if (looksButton_)
        looksButton_->setPosition(kColumnX, kLooksY);
    menu_ = ze::Menu::createWithItems({surpriseButton_.get(), looksButton_.get()});
    if (!menu_)
        return false;
    // With the menu at the origin, the button positions above count directly in this layer's
    // coordinates.
    menu_->setPosition(0, 0);
    addChild(menu_.get());
    ze::debug::StateRegistry::shared().registerProvider(
        kDressExtrasStateKey, [this] { return describeState(); }, this);
    return true;
}

DressExtras::~DressExtras() {
    // The provider registered in `init` captures `this`, so it must not outlive the layer.
    ze::debug::StateRegistry::shared().unregisterProvider(kDressExtrasStateKey, this);
}

ze::debug::Json DressExtras::describeState() const {
    using ze::debug::Json;
    Json j = Json::object();
    j["menuTouch"] = menu_ && menu_->isTouchEnabled();
    j["flying"] = flying();
    // -1 stands for no flight layer.
    j["inAir"] = flight_ ? flight_->inAir() : -1;
    Json waiting = Json::array();
    if (flight_)
        for (const OutfitPiece& p : flight_->waiting())
            waiting.push_back(Json(p.id));
    j["waiting"] = std::move(waiting);
    Json last = Json::array();
    for (int id : lastSurprise_)
        last.push_back(Json(id));
    j["lastSurprise"] = std::move(last);
    j["looksOpen"] = looks_ != nullptr;
    return j;
}

bool DressExtras::flying() const {
    return flight_ && flight_->flying();
}

void DressExtras::settle() {
    if (flight_)
        flight_->settle();
}

bool DressExtras::holdsStage() const {
    return flying() || looks_ != nullptr;
}

// Returns true when the key was used to close the panel. `looks_` is not cleared here; that is
// left to `looksClosed`.
bool DressExtras::backKey() {
    if (!looks_)
        return false;
    looks_->close();
    return true;
}

void DressExtras::statusChanged(int status) {
    if (menu_)
        menu_->setTouchEnabled(status == 0 && !looks_);
}

// Takes over the list; without a flight layer the outfit is dropped.
void DressExtras::wearOutfit(std::vector<OutfitPiece> outfit) {
    if (flight_)
        flight_->start(std::move(outfit));
}

void DressExtras::surpriseOutfit(ze::Ref* sender) {
    (void)sender;
    ze::log("DressExtras::surpriseOutfit");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (scene_->getStatus() != 0)
        return;
    globals* g = globals::sharedGlobals();
    std::vector<int> masks;
    std::size_t n = g->dressKeys ? g->dressKeys->count() : 0;
    for (int id = 0; id < static_cast<int>(n) && id < kMaxDresses; ++id) {
        ze::Dictionary* e = g->dressDictionary(id);
        // The position in `masks` is the garment id, so a garment without a dictionary still gets
        // an entry, -1. If garment 1 of three is missing, index 2 still means garment 2.
        masks.push_back(e ? e->intValue("mask") : -1);
    }
    // Kept in a member so that the state dump can show the last choice.
    lastSurprise_ = surprise::chooseOutfit(masks, [] { return ze::random::next(); });
    std::string ids;
    for (int id : lastSurprise_)
        ids += " " + std::to_string(id);
    ze::log("DressExtras: surprise outfit%s", ids.c_str());
    SoundManager::sharedSoundManager()->playEffect(kSurpriseSound);
    std::vector<OutfitPiece> outfit;
    for (int id : lastSurprise_)
        outfit.push_back(OutfitPiece{id, {}});
    wearOutfit(std::move(outfit));
}

void DressExtras::openLooks(ze::Ref* sender) {
    (void)sender;
    ze::log("DressExtras::openLooks");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (scene_->getStatus() != 0 || looks_)
        return;
    // Settles the flight before the panel is created, so this has happened even if the panel then
    // fails to open.
    settle();
    looks_ = LooksPanel::create(scene_, this);
    if (!looks_) {
        ze::log("DressExtras: the looks cannot be shown");
        return;
    }
    addChild(looks_.get(), 10);
    // The status value stays the same, but `looks_` is now set, and `statusChanged` keeps the menu
    // off while it is.
    scene_->updateStatus(scene_->getStatus());
}

void DressExtras::looksClosed() {
    // Cleared before the status is passed on, since `statusChanged` enables the menu only when
    // `looks_` is null.
    looks_ = nullptr;
    scene_->updateStatus(scene_->getStatus());
}
