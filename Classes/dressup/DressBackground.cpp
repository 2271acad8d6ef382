#include "dressup/DressBackground.h"

#include <cmath>

#include "characters/MakeCharacter.h"
#include "characters/character.h"
#include "core/ScreenDirectory.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "dressup/BuiltInTables.h"
#include "dressup/Dress.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"

namespace {
constexpr const char* kDressBackgroundStateKey = "screens.DressBackground";
}

DressBackground* DressBackground::create() {
    return ze::makeAutoreleased<DressBackground>();
}

bool DressBackground::init() {
    if (!ze::Layer::init())
        return false;
    globals* g = globals::sharedGlobals();
    ze::Size win = ze::Director::instance().getWinSize();
    backdrop_ = ze::Sprite::create(backdropPictures[tableIndex(g->currentCharacter)]);
    if (backdrop_) {
        backdrop_->setPosition(win.width / 2, win.height / 2);
        addChild(backdrop_.get());
    }
    createCharacter();
    playStandbyAni();

    ze::debug::StateRegistry::shared().registerProvider(
        kDressBackgroundStateKey,
        [this] {
            ze::debug::Json j = ze::debug::Json::object();
            j["pickedSlot"] = pickedSlot_;
            j["pickedDressId"] = pickedDressId_;
            j["dragging"] = dragging_;
            j["moved"] = moved_;
            j["touchStart"] = ze::debug::Json::array(
                {ze::debug::Json(touchStart_.x), ze::debug::Json(touchStart_.y)});
            j["backdropVisible"] = backdrop_ && backdrop_->isVisible();
            return j;
        },
        this);
    return true;
}

DressBackground::~DressBackground() {
    ze::debug::StateRegistry::shared().unregisterProvider(kDressBackgroundStateKey, this);
    // The worn garments' sprites belong to the game state's records; free
    // them for the next character.
    if (character_)
        character_->removeAllChildren(true);
}

void DressBackground::createCharacter() {
    globals* g = globals::sharedGlobals();
    if (g->currentCharacter < 0 || g->currentCharacter >= kCharacterCount)
        ze::log("DressBackground: character %d is unknown; showing the girl", g->currentCharacter);
    character_ = makeCharacter(g->currentCharacter);
    if (!character_)
        return;
    character_->createCharacter();
    addChild(character_.get());
}

void DressBackground::playStandbyAni() {
    if (character_)
        character_->playStandbyAni();
}

void DressBackground::takeOnDressAni(int group) {
    if (character_)
        character_->takeOnDressAni(group);
}

void DressBackground::lookDress(ze::Vec2 point) {
    if (character_)
        character_->moveDressAni(point);
}

bool DressBackground::touchbgLayerBegan(ze::Touch* touch, ze::Event* event) {
    (void)event;
    ze::log("DressBackground::touchbgLayerBegan");
    globals* g = globals::sharedGlobals();
    // 1. Nothing picked, moved or dragged yet.
    dragging_ = false;
    moved_ = false;
    pickedSlot_ = -1;
    // 2. Where the finger came down.
    touchStart_ = touch->getLocation();
    if (!character_ || g->currentCharacter < 0 || g->currentCharacter >= kCharacterCount)
        return true;
    // 3. Whole points in the character's space.
    ze::Vec2 local = character_->convertToNodeSpace(touchStart_);
    auto x = static_cast<int>(std::trunc(local.x));
    auto y = static_cast<int>(std::trunc(local.y));
    // 4. The first worn garment in hit order whose rectangle holds the point.
    for (int k = 0; k < kSlotCount; ++k) {
        int s = g->slotHitOrder[k];
        if (s < 0 || s >= kSlotCount)
            continue;
        Dress* d = Dress::of(g->wornDress[g->currentCharacter][s]);
        if (d && d->isSelected(x, y)) {
            pickedSlot_ = s;
            break;
        }
    }
    // 5. Every touch on the stage is taken.
    return true;
}

void DressBackground::touchbglayerMoved(ze::Touch* touch, ze::Event* event) {
    (void)event;
    ze::log("DressBackground::touchbglayerMoved");
    ze::Vec2 p = touch->getLocation();
    // 1. Wobbles under 5 points are not moves.
    if (touchStart_.x - 5 < p.x && p.x < touchStart_.x + 5 && touchStart_.y - 5 < p.y &&
        p.y < touchStart_.y + 5)
        return;
    // 2. It moved.
    moved_ = true;
    // 3. Nothing picked: nothing to drag.
    if (pickedSlot_ == -1)
        return;
    // 4. A drag under way follows the finger.
    if (dragging_) {
        if (DressSelectViewScene::isRun())
            DressSelectViewScene::sharedDressSelectViewScene()->moveingDress(p);
        return;
    }
    // 5. Take the picked garment off: out of its slots and off the character.
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    GarmentRecord* d = g->wornDress[c][pickedSlot_];
    if (!d) {
        pickedSlot_ = -1;
        return;
    }
    dragging_ = true;
    pickedDressId_ = d->getId();
    if (ze::Sprite* sprite = d->getDress())
        sprite->removeFromParent(true);
    // Out of every slot that holds it; the record handed back ends
    // here, and the drag goes on with a picture of its own.
    WornGarments(*g, c).vacate(d);
    if (DressSelectViewScene::isRun())
        DressSelectViewScene::sharedDressSelectViewScene()->startMoveDress(pickedDressId_, p);
}

void DressBackground::touchbgLayerEnded(ze::Touch* touch, ze::Event* event) {
    (void)event;
    ze::log("DressBackground::touchbgLayerEnded");
    if (pickedSlot_ == -1)
        return;
    // 1. The scene decides where a dragged garment goes.
    if (dragging_) {
        if (DressSelectViewScene::isRun())
            DressSelectViewScene::sharedDressSelectViewScene()->moveEnd(pickedDressId_,
                                                                        touch->getLocation());
        return;
    }
    // 3. A touch that moved without dragging does nothing.
    if (moved_)
        return;
    // 2. A tap on a worn garment.
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/click2.mp3");
    globals* g = globals::sharedGlobals();
    GarmentRecord* d = g->wornDress[g->currentCharacter][pickedSlot_];
    ze::Dictionary* e = d ? g->dressDictionary(d->getId()) : nullptr;
    if (!e || !e->boolValue("canpaint"))
        return;
    DressSelectViewScene* scene = DressSelectViewScene::isRun()
                                      ? DressSelectViewScene::sharedDressSelectViewScene()
                                      : nullptr;
    // No touches while the painting screen opens.
    if (scene)
        scene->setTouchEnabled(false);
    // The hint is done with; the tapped slot is the one to paint.
    g->paintPromptDone = true;
    g->selectDressesIndex = pickedSlot_;
    // Unused textures go before the painting screen loads.
    ze::TextureCache::shared().removeUnusedTextures();
    // The painting screen takes over at once, without a transition.
    if (ze::Scene* paint = ScreenDirectory::make(screens::kPaintDressView)) {
        ze::Director::instance().replaceScene(paint);
        return;
    }
    ze::log("DressBackground: the painting screen for slot %d cannot open", pickedSlot_);
    if (scene)
        scene->setTouchEnabled(true);
}

void DressBackground::touchbgLayerCancelled(ze::Touch* touch, ze::Event* event) {
    ze::log("DressBackground::touchbgLayerCancelled");
    touchbgLayerEnded(touch, event);
}
