/*
 * Shows a character's kept looks as a grid of cards over the dress-up scene and lets the player
 * save, wear or delete them. The places live in the looks store, and the menu is only a picture of
 * that store and of the place waiting for a delete confirmation, so a change to either is followed
 * by a full rebuild of the menu. Saving asks the store for the current look, draws the character
 * into a small picture file and stores both. Wearing copies the pieces out, closes the panel and
 * hands them to the extras, in that order, because closing may destroy the panel.
 */
#include "dressup/LooksPanel.h"

#include <string>

#include "characters/character.h"
#include "core/LooksStore.h"
#include "core/PictureOrBlank.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "dressup/DressExtras.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kLooksPanelStateKey = "screens.LooksPanel";
constexpr const char* kSavedSound = "gfx/sound/particleEffects.mp3";
constexpr const char* kPanelPicture = "gfx/Looks/looks_panel.png";
constexpr const char* kCardPicture = "gfx/Looks/look_card.png";
constexpr const char* kAddPicture = "gfx/Looks/look_add.png";
constexpr const char* kFailedPicture = "gfx/Looks/look_failed.png";
constexpr const char* kDeletePicture = "gfx/Looks/btn_delete.png";
constexpr const char* kSurePicture = "gfx/Looks/btn_delete_sure.png";
constexpr const char* kClosePicture = "gfx/Looks/btn_close.png";
/// The panel's centre: the middle of the stage beside the strip.
constexpr float kCentreX = 309;
constexpr float kCentreY = 512;
// Used both for the card and for the render target of its picture, so a saved picture covers its
// card unscaled.
constexpr float kCardWidth = 150;
constexpr float kCardHeight = 190;
// Centre to centre: with 150 by 190 cards this leaves gaps of 30 across and 25 down.
constexpr float kColumnStep = 180;
constexpr float kRowStep = 215;
/// What of the stage a card shows: the character from its feet up, scaled.
constexpr float kCardScale = 0.2f;
// The stage height that lands 4 points above the card's lower edge in `drawCardPicture`.
constexpr float kStageBottom = 110;
constexpr int kFailureTag = 77;
constexpr int kSureTimerTag = 78;

} // namespace

LooksPanel* LooksPanel::create(DressSelectViewScene* scene, DressExtras* extras) {
    return ze::makeAutoreleased<LooksPanel>(scene, extras);
}

bool LooksPanel::init(DressSelectViewScene* scene, DressExtras* extras) {
    if (!ze::Layer::init() || !scene || !extras)
        return false;
    scene_ = scene;
    extras_ = extras;
    int c = globals::sharedGlobals()->currentCharacter;
    // The index picks whose looks the store holds, so one out of range ends the set-up before a
    // store is made.
    if (c < 0 || c >= kCharacterCount)
        return false;
    // Must exist before `buildCards` and before the state provider is registered, as both read it.
    store_ = std::make_unique<LooksStore>(c);
    // A translucent sheet, added first so that the panel and the cards lie over it.
    if (ze::LayerColor* dim = ze::LayerColor::create(ze::Color4B{40, 20, 60, 110}))
        addChild(dim);
    if (ze::Sprite* panel = pictureOrBlank(kPanelPicture, {520, 700})) {
        panel->setPosition(kCentreX, kCentreY);
        addChild(panel);
    }
    buildCards();
    ze::debug::StateRegistry::shared().registerProvider(
        kLooksPanelStateKey, [this] { return describeState(); }, this);
    return true;
}

LooksPanel::~LooksPanel() {
    // The provider captures `this`, so it must not outlive the panel.
    ze::debug::StateRegistry::shared().unregisterProvider(kLooksPanelStateKey, this);
}

// Two columns, filled left to right and then downwards, with the second row at the panel's centre.
// Place 0 gives (309 - 90, 512 + 215) = (219, 727), and place 3 gives (399, 512).
ze::Vec2 LooksPanel::cardCentre(int place) {
    float x = kCentreX + (place % 2 == 0 ? -0.5f : 0.5f) * kColumnStep;
    float y = kCentreY + static_cast<float>(1 - place / 2) * kRowStep;
    return {x, y};
}

// Replaces the whole menu with one built from `store_` and `asking_`. Each handler keeps its place
// number by value and looks the place up again when pressed, so it holds no reference into the
// store.
void LooksPanel::buildCards() {
    if (menu_)
        menu_->removeFromParent(true);
    std::vector<ze::MenuItem*> items;
    std::vector<ze::MenuItem*> bins;
    for (int n = 0; n < LooksStore::kLooks; ++n) {
        const std::optional<SavedLook>& look = store_->at(n);
        ze::Vec2 at = cardCentre(n);
        // Called twice per card, since the normal and the pressed face each need a sprite of their
        // own.
        auto card = [&](bool pressed) -> ze::Node* {
            ze::Sprite* base =
                pictureOrBlank(look ? kCardPicture : kAddPicture, {kCardWidth, kCardHeight});
            if (!base)
                return nullptr;
            // A look without a picture, or whose file is gone, still gets its card and can be worn
            // and deleted.
            if (look && !look->picture.empty()) {
                std::string path = ze::FileUtils::shared().getWritablePath() + look->picture;
                if (ze::FileUtils::shared().isFileExist(path))
                    if (ze::Sprite* shot = ze::Sprite::create(path)) {
                        shot->setPosition(kCardWidth / 2, kCardHeight / 2);
                        base->addChild(shot);
                    }
            }
            if (pressed)
                base->setScale(1.06f);
            return base;
        };
        // `saveLook` finds the card to shake by this name, so the two spellings must stay the
        // same.
        std::string name = (look ? "wearLook" : "saveLook") + std::to_string(n);
        ze::MenuItemSprite* item =
            look ? ze::MenuItemSprite::create(card(false), card(true),
                                              [this, n](ze::Node*) { wearLook(n); })
                 : ze::MenuItemSprite::create(card(false), card(true),
                                              [this, n](ze::Node*) { saveLook(n); });
        if (!item)
            continue;
        item->setName(name);
        item->setPosition(at);
        items.push_back(item);
        // An empty place has nothing to delete and gets no bin.
        if (!look)
            continue;
        // The bin on the card's top right corner; its tick in the same place.
        ze::Vec2 corner{at.x + kCardWidth / 2 - 18, at.y + kCardHeight / 2 - 18};
        // Fixed into the bin's handler below: a bin asks or deletes according to the state at
        // build time, so a change of `asking_` shows and acts only after a rebuild.
        bool asking = asking_ == n;
        const char* file = asking ? kSurePicture : kDeletePicture;
        ze::Sprite* normal = pictureOrBlank(file, {56, 56});
        ze::Sprite* pressed = pictureOrBlank(file, {56, 56});
        if (pressed)
            pressed->setScale(1.1f);
        ze::MenuItemSprite* bin =
            ze::MenuItemSprite::create(normal, pressed, [this, n, asking](ze::Node*) {
                asking ? sureDeleteLook(n) : deleteLook(n);
            });
        if (bin) {
            bin->setName((asking ? "sureDeleteLook" : "deleteLook") + std::to_string(n));
            bin->setPosition(corner);
            bins.push_back(bin);
        }
    }
    ze::Sprite* close = pictureOrBlank(kClosePicture, {72, 72});
    ze::Sprite* closePressed = pictureOrBlank(kClosePicture, {72, 72});
    if (closePressed)
        closePressed->setScale(1.1f);
    ze::MenuItemSprite* closeItem =
        ze::MenuItemSprite::create(close, closePressed, [this](ze::Node*) { closeLooks(); });
    if (closeItem) {
        closeItem->setName("closeLooks");
        // 30 points in from the top right corner of the 520 by 700 panel: (539, 832).
        closeItem->setPosition(kCentreX + 260 - 30, kCentreY + 350 - 30);
        bins.push_back(closeItem);
    }
    // Bins after the cards: the menu tries its last items first.
    items.insert(items.end(), bins.begin(), bins.end());
    menu_ = ze::Menu::createWithItems(items);
    if (menu_) {
        // With the menu at the origin, item positions are in the panel's own coordinates, which
        // `showFailure` also uses for its picture.
        menu_->setPosition(0, 0);
        addChild(menu_.get());
    }
}

// Returns the new file's name relative to the writable path, which `buildCards` puts in front
// again. An empty string means no picture, and `saveLook` keeps the look all the same.
std::string LooksPanel::drawCardPicture() {
    character* wearer = scene_->getCharacter();
    if (!wearer || !ze::Renderer::current())
        return {};
    ze::RenderTexture* target =
        ze::RenderTexture::create(static_cast<int>(kCardWidth), static_cast<int>(kCardHeight));
    if (!target)
        return {};
    // The character's stage, scaled into the card with its feet at the bottom.
    ze::Vec2 home =
        wearer->getParent() ? wearer->getParent()->convertToWorldSpace(ze::Vec2()) : ze::Vec2();
    ze::AffineTransform t;
    t.a = t.d = kCardScale;
    t.tx = kCardWidth / 2 - kCardScale * (home.x + wearer->getPosition().x);
    // Gives 4 - 0.2 * 110 = -18, so stage height 110 lands at 0.2 * 110 - 18 = 4 on the card.
    t.ty = 4 - kCardScale * kStageBottom;
    // Cleared to transparent, so the card's own artwork shows around the character.
    target->beginWithClear(0, 0, 0, 0);
    wearer->visit(*ze::Renderer::current(), t);
    target->end();
    std::string name = LooksStore::newFileName("card");
    if (!target->saveToFile(name)) {
        ze::log("LooksPanel: the card picture could not be written");
        return {};
    }
    // A file of this name is new; nothing cached may stand for it.
    ze::TextureCache::shared().removeTextureForKey(ze::FileUtils::shared().getWritablePath() +
                                                   name);
    return name;
}

// Three outcomes of `currentLook` are told apart: no value is a failure, a value without pieces
// shakes the card, and a value with pieces is drawn and stored.
void LooksPanel::saveLook(int place) {
    ze::log("LooksPanel::saveLook %d", place);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    std::optional<SavedLook> look = store_->currentLook();
    if (look && look->pieces.empty()) {
        // Nothing worn: nothing to keep. The card shakes its head.
        ze::log("LooksPanel: nothing is worn; no look to keep");
        if (ze::Node* card =
                menu_ ? menu_->getChildByName("saveLook" + std::to_string(place)) : nullptr)
            card->runAction(ze::Sequence::create({ze::RotateTo::create(0.08f, 8),
                                                  ze::RotateTo::create(0.16f, -8),
                                                  ze::RotateTo::create(0.08f, 0)}));
        return;
    }
    if (!look) {
        showFailure(place);
        return;
    }
    // Drawn only once there is something to keep, and before the save, because the file name is
    // stored as part of the look.
    look->picture = drawCardPicture();
    if (!store_->save(place, std::move(*look))) {
        showFailure(place);
        return;
    }
    SoundManager::sharedSoundManager()->playEffect(kSavedSound);
    // Drops a pending delete question, so the rebuilt cards all show the plain bin again.
    asking_ = -1;
    buildCards();
}

void LooksPanel::showFailure(int place) {
    failed_ = place;
    if (ze::Sprite* grey = pictureOrBlank(kFailedPicture, {kCardWidth, kCardHeight})) {
        grey->setPosition(cardCentre(place));
        // Added to the panel and not to the menu, so a rebuild of the cards leaves it alone; order
        // 5 puts it above them. It removes itself after 1.5 + 0.3 = 1.8 seconds.
        addChild(grey, 5, kFailureTag);
        grey->runAction(ze::Sequence::create(
            {ze::DelayTime::create(1.5f), ze::FadeTo::create(0.3f, 0),
             ze::CallFuncN::create([](ze::Node* node) { node->removeFromParent(true); })}));
    }
    ze::MessageBox::show("The look could not be kept.", "Save failed");
}

void LooksPanel::wearLook(int place) {
    ze::log("LooksPanel::wearLook %d", place);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    const std::optional<SavedLook>& look = store_->at(place);
    if (!look)
        return;
    // Both copies are needed: `look` refers into the store this panel owns, and `extras_` is a
    // member, so neither may be read after `close()`.
    std::vector<OutfitPiece> pieces = look->pieces;
    DressExtras* extras = extras_;
    close();
    // This panel may be gone now; only the extras remain.
    extras->wearOutfit(std::move(pieces));
}

// First of two presses: nothing is removed yet, the bin only turns into its confirming form.
// Asking about another place moves the question there, as `asking_` holds a single place.
void LooksPanel::deleteLook(int place) {
    ze::log("LooksPanel::deleteLook %d", place);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    asking_ = place;
    buildCards();
    // Without this, the timer of an earlier question would run out during the new one and cut its
    // time short.
    stopActionByTag(kSureTimerTag);
    ze::Action* wait =
        ze::Sequence::create({ze::DelayTime::create(kSureSeconds), ze::CallFunc::create([this] {
                                  asking_ = -1;
                                  buildCards();
                              })});
    wait->setTag(kSureTimerTag);
    runAction(wait);
}

void LooksPanel::sureDeleteLook(int place) {
    ze::log("LooksPanel::sureDeleteLook %d", place);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    // The question is answered, so its timer must not rebuild the cards once more later.
    stopActionByTag(kSureTimerTag);
    asking_ = -1;
    store_->remove(place);
    buildCards();
}

void LooksPanel::closeLooks() {
    ze::log("LooksPanel::closeLooks");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    close();
}

void LooksPanel::close() {
    // Removal from the parent may release the last other reference; this one keeps `extras_`
    // readable for the call after it. Once `close()` returns the panel may be destroyed, so
    // callers must not touch members afterwards.
    ze::RefPtr<LooksPanel> keep(this);
    removeFromParent(true);
    extras_->looksClosed();
}

ze::debug::Json LooksPanel::describeState() const {
    using ze::debug::Json;
    Json j = Json::object();
    Json looks = Json::array();
    for (int n = 0; n < LooksStore::kLooks; ++n) {
        const std::optional<SavedLook>& look = store_->at(n);
        if (!look) {
            // An empty place still gets an entry, so an index in the array equals the place
            // number.
            looks.push_back(Json());
            continue;
        }
        Json l = Json::object();
        Json ids = Json::array();
        // Runs parallel to `ids`: entry i of both describes the same piece.
        Json painted = Json::array();
        for (const OutfitPiece& p : look->pieces) {
            ids.push_back(Json(p.id));
            painted.push_back(Json(p.painted));
        }
        l["garments"] = std::move(ids);
        l["painted"] = std::move(painted);
        l["picture"] = look->picture;
        looks.push_back(std::move(l));
    }
    j["looks"] = std::move(looks);
    j["asking"] = asking_;
    j["failed"] = failed_;
    return j;
}
