#include "dressup/DressSelectViewScene.h"

#include <algorithm>
#include <cmath>

#include "bridge/OFJNIFunctions.h"
#include "characters/character.h"
#include "core/ScreenDirectory.h"
#include "core/SoundManager.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressBackground.h"
#include "dressup/DressExtras.h"
#include "dressup/DressLayer.h"
#include "dressup/DressSelectViewControl.h"
#include "engine/actions/Actions.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/debug/GraphDump.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "photo/cameragraph.h"
#include "photo/imagereview.h"
#include "photo/photograph.h"

namespace {

constexpr const char* kDressSelectViewSceneStateKey = "screens.DressSelectViewScene";
constexpr const char* kHintAtlas = "gfx/DressSelect/widget/Prompt_1.plist";
constexpr const char* kTakeSound = "gfx/sound/take.mp3";
/// The dragged picture is shown this far above the finger.
constexpr float kPictureLift = 150;
/// Flights into the strip and onto the character, and displaced fades, seconds.
constexpr float kFlightSeconds = 0.2f;
/// The additions' layer lies over the paint hint.
constexpr int kExtrasZ = 20;

/// The one scene that exists, or null (not owned: the director owns it).
DressSelectViewScene* sharedScene = nullptr;

/// The sprite of `file` for a button: the normal picture, or the same picture
/// scaled 1.1 for the pressed one.
// The back button's picture as designed: the layout's unit when the
// picture itself cannot be read.
constexpr float kDesignedBackWidth = 90;
constexpr float kDesignedBackHeight = 60;

// A missing picture leaves a blank of the designed size, so the button is
// still there to be pressed.
ze::Sprite* buttonPicture(const char* file, float scale) {
    ze::Sprite* sprite = ze::Sprite::create(file);
    if (!sprite && (sprite = ze::Sprite::create()))
        sprite->setContentSize(ze::Size{kDesignedBackWidth, kDesignedBackHeight});
    if (sprite)
        sprite->setScale(scale);
    return sprite;
}

} // namespace

// ---- creation -------------------------------------------------------------------

DressSelectViewScene* DressSelectViewScene::create() {
    return ze::makeAutoreleased<DressSelectViewScene>();
}

DressSelectViewScene* DressSelectViewScene::sharedDressSelectViewScene() {
    if (!sharedScene) {
        ze::log("sharedDressSelectViewScene error!");
        create();
    }
    return sharedScene;
}

bool DressSelectViewScene::isRun() {
    return sharedScene != nullptr;
}

bool DressSelectViewScene::init() {
    if (!ze::Scene::init())
        return false;
    // 1. This scene is the one the others reach: the photo screens over it
    // and the Java side's answers.
    sharedScene = this;
    Current<PhotoStage>::attach(this);
    Current<JavaAnswers>::attach(this);
    // 2. The strip loads the garment list the character needs.
    toolLayer_ = DressLayer::create();
    addChild(toolLayer_.get());
    // 3. Behind everything.
    stage_ = DressBackground::create();
    addChild(stage_.get(), -1);
    // 4. The four buttons.
    createMenu();
    // 5. Over the strip and the menu.
    control_ = DressSelectViewControl::create(this);
    addChild(control_.get());
    // The surprise outfit and the looks, with buttons of their own, over
    // everything but a flying garment.
    extras_ = DressExtras::create(this);
    if (extras_)
        addChild(extras_.get(), kExtrasZ);
    // 6. Where the character stands, to come back to after a photo.
    if (character* c = getCharacter())
        characterHome_ = c->getPosition();
    // 7. Buttons and touches on.
    updateStatus(StageStatus::Dressing);
    // 8. The paint hint's frames; no hint yet.
    ze::SpriteFrameCache::shared().addSpriteFramesWithFile(kHintAtlas);

    ze::debug::StateRegistry::shared().registerProvider(
        kDressSelectViewSceneStateKey, [this] { return describeState(); }, this);
    return true;
}

ze::debug::Json DressSelectViewScene::describeState() const {
    using ze::debug::Json;
    Json j = Json::object();
    j["status"] = getStatus();
    j["stripTouch"] = stripTouch_;
    j["draggedDressId"] = draggedDressId_;
    j["displacedCount"] = static_cast<int>(displacedDresses_.size());
    j["hintShown"] = paintHint_ != nullptr;
    j["hintPosition"] = ze::debug::pointJson(paintHint_ ? paintHint_->getPosition() : ze::Vec2());
    ze::Sprite* picture = control_ ? control_->getDraggedPicture() : nullptr;
    j["dragging"] = picture != nullptr;
    j["draggedPicture"] = ze::debug::pointJson(picture ? picture->getPosition() : ze::Vec2());
    j["menuTouch"] = menu_ && menu_->isTouchEnabled();
    j["controlTouch"] = control_ && control_->isTouchEnabled();
    j["touched"] = control_ && control_->isTouched();
    j["characterHome"] = ze::debug::pointJson(characterHome_);
    j["galleryPicture"] = galleryPicture_ != nullptr;
    j["cameraOpen"] = cameraGraph_ != nullptr;
    j["photoViewOpen"] = photoView_ != nullptr;
    j["photoGraphOpen"] = photoGraph_ != nullptr;
    // The photo screens turn and scale their own layer, never the character.
    character* c = getCharacter();
    j["characterScale"] = c ? c->getScale() : 0.0f;
    j["characterRotation"] = c ? c->getRotation() : 0.0f;
    j["characterOnStage"] = c && c->getParent() == stage_.get();
    j["galleryAsked"] = galleryAsked_;
    j["controlBackKey"] = control_ && control_->isBackKeyEnabled();
    Json buttons = Json::object();
    for (ze::MenuItemSprite* b :
         {backButton_.get(), photoButton_.get(), galleryButton_.get(), cameraButton_.get()})
        if (b)
            buttons[b->getName()] = ze::debug::pointJson(b->getPosition());
    j["buttons"] = std::move(buttons);
    j["stagePhoto"] =
        stagePhoto_
            ? Json::array({Json(stagePhoto_->getPixelsWide()), Json(stagePhoto_->getPixelsHigh())})
            : Json();
    return j;
}

DressSelectViewScene::~DressSelectViewScene() {
    ze::debug::StateRegistry::shared().unregisterProvider(kDressSelectViewSceneStateKey, this);
    if (sharedScene == this)
        sharedScene = nullptr;
    Current<PhotoStage>::detach(this);
    Current<JavaAnswers>::detach(this);
    // Garments still fading out when the scene goes are displaced for good.
    displacedDresses_.clear();
    ze::TextureCache::shared().removeUnusedTextures();
}

void DressSelectViewScene::onExit() {
    settleDraggedDress();
    ze::Scene::onExit();
}

void DressSelectViewScene::createMenu() {
    ze::Size win = ze::Director::instance().getWinSize();
    // Every button is placed by the back picture's size.
    ze::Size b;
    if (ze::Sprite* back = ze::Sprite::create("gfx/DressSelect/widget/btn_back_02.png"))
        b = back->getContentSize();
    if (b.width <= 0 || b.height <= 0) {
        ze::log("DressSelectViewScene: no back button picture; the buttons are placed by its "
                "designed size %gx%g",
                kDesignedBackWidth, kDesignedBackHeight);
        b = ze::Size{kDesignedBackWidth, kDesignedBackHeight};
    }
    float x = 2 * b.width / 3;
    auto item = [&](const char* file, const char* name,
                    void (DressSelectViewScene::*handler)(ze::Ref*)) -> ze::MenuItemSprite* {
        ze::MenuItemSprite* button = ze::MenuItemSprite::create(
            buttonPicture(file, 1.0f), buttonPicture(file, 1.1f),
            [this, handler](ze::Node* sender) { (this->*handler)(sender); });
        if (button)
            button->setName(name);
        return button;
    };
    backButton_ = item("gfx/DressSelect/widget/btn_back_02.png", "backButtonClick",
                       &DressSelectViewScene::backButtonClick);
    photoButton_ = item("gfx/DressSelect/widget/btn_photo_01.png", "photoWithBackground",
                        &DressSelectViewScene::photoWithBackground);
    galleryButton_ = item("gfx/DressSelect/widget/btn_photo_03.png", "photographs",
                          &DressSelectViewScene::photographs);
    cameraButton_ = item("gfx/DressSelect/widget/btn_photo_02.png", "photoWithCamera",
                         &DressSelectViewScene::photoWithCamera);
    if (backButton_)
        backButton_->setPosition(x, win.height - 2 * b.height / 3);
    if (photoButton_)
        photoButton_->setPosition(x, 0.5f * b.height);
    if (galleryButton_)
        galleryButton_->setPosition(x, 2 * b.height);
    if (cameraButton_)
        cameraButton_->setPosition(x, 3.5f * b.height);
    menu_ = ze::Menu::createWithItems(
        {backButton_.get(), photoButton_.get(), galleryButton_.get(), cameraButton_.get()});
    menu_->setPosition(0, 0);
    addChild(menu_.get());
}

// ---- status and touch switches ----------------------------------------------------

void DressSelectViewScene::updateStatus(int status) {
    status_ = static_cast<StageStatus>(status);
    if (extras_)
        extras_->statusChanged(status);
    switch (status_) {
    case StageStatus::Dressing: {
        // An outfit flying on keeps the buttons and drags off until it lands.
        bool free = !extras_ || !extras_->holdsStage();
        if (menu_)
            menu_->setTouchEnabled(free);
        if (control_)
            control_->setTouchEnabled(free);
        break;
    }
    case StageStatus::Posing:
    case StageStatus::Reviewing:
        if (menu_)
            menu_->setTouchEnabled(false);
        if (control_)
            control_->setTouchEnabled(false);
        break;
    case StageStatus::Dragging:
        if (menu_)
            menu_->setTouchEnabled(false);
        break;
    default:
        break;
    }
}

void DressSelectViewScene::setTouchEnabled(bool on) {
    if (control_) {
        control_->setTouchEnabled(on);
        control_->setBackKeyEnabled(on);
    }
    if (menu_)
        menu_->setTouchEnabled(on);
}

character* DressSelectViewScene::getCharacter() const {
    return stage_ ? stage_->getCharacter() : nullptr;
}

void DressSelectViewScene::startStandByAni() {
    if (character* c = getCharacter())
        c->playStandbyAni();
}

// ---- menu callbacks -----------------------------------------------------------------

void DressSelectViewScene::photoWithBackground(ze::Ref* sender) {
    (void)sender;
    ze::log("DressSelectViewScene::photoWithBackground");
    // 1. Buttons and touches off while the photo is taken, with the shutter sound.
    updateStatus(StageStatus::Reviewing);
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/photo.wav");
    // 2. A target of the window size, transparent.
    ze::Size win = ze::Director::instance().getWinSize();
    ze::Renderer* renderer = ze::Renderer::current();
    ze::RenderTexture* target = renderer ? ze::RenderTexture::create(static_cast<int>(win.width),
                                                                     static_cast<int>(win.height))
                                         : nullptr;
    if (!target) {
        ze::log("DressSelectViewScene: no render target for the stage photo");
        updateStatus(StageStatus::Dressing);
        return;
    }
    target->beginWithClear(0, 0, 0, 0);
    // 3. The backdrop at the window centre, then the character with its
    // garments where it stands; buttons, strip and hint stay out.
    if (ze::Sprite* backdrop = stage_->getBackdrop()) {
        backdrop->setPosition(win.width / 2, win.height / 2);
        backdrop->visit(*renderer, ze::AffineTransform::identity());
    }
    if (character* c = getCharacter())
        c->visit(*renderer, ze::AffineTransform::identity());
    // 4. Kept, so that its sprite stays valid for the review.
    target->end();
    stagePhoto_ = target;
    createPhotoLayer(target->getSprite());
}

void DressSelectViewScene::photographs(ze::Ref* sender) {
    (void)sender;
    ze::log("DressSelectViewScene::photographs");
    updateStatus(StageStatus::Posing);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    // The answer comes back as createPhotographLayer() or returnFrameGallery().
    galleryAsked_ = true;
    if (!OFJNIFunctions::openGrellary()) {
        // No answer will come: waiting would leave the buttons and touches off.
        ze::log("DressSelectViewScene: the gallery could not be opened; back to dressing");
        galleryAsked_ = false;
        updateStatus(StageStatus::Dressing);
    }
}

void DressSelectViewScene::photoWithCamera(ze::Ref* sender) {
    (void)sender;
    ze::log("DressSelectViewScene::photoWithCamera");
    updateStatus(StageStatus::Posing);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (stage_ && stage_->getBackdrop())
        stage_->getBackdrop()->setVisible(false);
    showDressingParts(false);
    OFJNIFunctions::startCamera();
    cameraGraph_ = cameragraph::create();
    if (!cameraGraph_) {
        ze::log("DressSelectViewScene: the camera photo screen cannot be built; back to dressing");
        OFJNIFunctions::finishCamera();
        if (stage_ && stage_->getBackdrop())
            stage_->getBackdrop()->setVisible(true);
        showDressingParts(true);
        updateStatus(StageStatus::Dressing);
        return;
    }
    addChild(cameraGraph_.get());
}

void DressSelectViewScene::backButtonClick(ze::Ref* sender) {
    (void)sender;
    ze::log("DressSelectViewScene::backButtonClick");
    if (menu_)
        menu_->setTouchEnabled(false);
    if (control_)
        control_->setTouchEnabled(false);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    settleDraggedDress();
    globals::sharedGlobals()->save();
    ze::Director::instance().replaceScene(ScreenDirectory::make(screens::kCharacterSelectView));
}

void DressSelectViewScene::pressKeyBack() {
    ze::log("DressSelectViewScene::pressKeyBack");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    // The looks close first.
    if (extras_ && extras_->backKey())
        return;
    // The photo screens and the review are left through their own buttons.
    if (status_ == StageStatus::Posing || status_ == StageStatus::Reviewing)
        return;
    // No save here; a garment in the middle of a drag is settled first so
    // that it is not lost.
    settleDraggedDress();
    setTouchEnabled(false);
    ze::Director::instance().replaceScene(ScreenDirectory::make(screens::kCharacterSelectView));
}

void DressSelectViewScene::showDressingParts(bool visible) {
    if (toolLayer_)
        toolLayer_->setVisible(visible);
    if (control_)
        control_->setVisible(visible);
    if (menu_)
        menu_->setVisible(visible);
    if (extras_)
        extras_->setVisible(visible);
}

// ---- photo screens and the Java side ---------------------------------------------------

ze::Vec2 DressSelectViewScene::lendCharacter(ze::Node* holder) {
    character* c = getCharacter();
    if (!c || !holder)
        return {};
    ze::Vec2 saved = c->getPosition();
    ze::Size win = ze::Director::instance().getWinSize();
    c->setPosition(win.width / 2, saved.y);
    // Detaching stops the character's actions; its idle chain restarts below.
    ze::RefPtr<character> keep(c);
    c->removeFromParent(true);
    holder->addChild(c);
    startStandByAni();
    return saved;
}

void DressSelectViewScene::takeCharacterBack(ze::Vec2 saved) {
    character* c = getCharacter();
    if (!c || !stage_)
        return;
    ze::RefPtr<character> keep(c);
    c->removeFromParent(true);
    stage_->addChild(c);
    c->setPosition(saved);
}

void DressSelectViewScene::createPhotographLayer() {
    ze::log("DressSelectViewScene::createPhotographLayer");
    galleryAsked_ = false;
    // Without a picture there is nothing to pose on: back to dressing.
    photoGraph_ = galleryPicture_ ? photograph::create() : nullptr;
    if (!photoGraph_) {
        ze::log("DressSelectViewScene: no gallery picture to pose on; back to dressing");
        returnFrameGallery();
        return;
    }
    addChild(photoGraph_.get());
    updateStatus(StageStatus::Posing);
}

void DressSelectViewScene::returnFrameGallery() {
    ze::log("DressSelectViewScene::returnFrameGallery");
    galleryAsked_ = false;
    updateStatus(StageStatus::Dressing);
}

void DressSelectViewScene::createPhotoLayer(ze::Sprite* sprite) {
    ze::log("DressSelectViewScene::createPhotoLayer");
    if (photoView_) {
        photoView_->removeFromParent(true);
        photoView_ = nullptr;
    }
    photoView_ = imagereview::create();
    if (!photoView_) {
        ze::log("DressSelectViewScene: the photo review cannot be built");
        closePhotoView();
        return;
    }
    photoView_->initAndRun(sprite);
    addChild(photoView_.get());
    updateStatus(StageStatus::Reviewing);
}

void DressSelectViewScene::closePhotoView() {
    ze::log("DressSelectViewScene::closePhotoView");
    // 1. No finger is down any more.
    if (control_)
        control_->setTouched(false);
    // 2. Back to the photo screen underneath, or to dressing.
    if (photoGraph_) {
        photoGraph_->enableMenu();
        updateStatus(StageStatus::Posing);
    } else if (cameraGraph_) {
        updateStatus(StageStatus::Posing);
        cameraGraph_->enableMenu();
    } else {
        if (character* c = getCharacter())
            c->setPosition(characterHome_);
        updateStatus(StageStatus::Dressing);
    }
    // 3. The photo view goes.
    if (photoView_) {
        photoView_->removeFromParent(true);
        photoView_ = nullptr;
    }
}

void DressSelectViewScene::closePhotoGraphView() {
    ze::log("DressSelectViewScene::closePhotoGraphView");
    if (photoGraph_)
        photoGraph_->removeFromParent(true);
    if (character* c = getCharacter()) {
        // Detaching stops the character's actions; the idle chain restarts below.
        ze::RefPtr<character> keep(c);
        c->removeFromParent(true);
        stage_->addChild(c);
        c->setScale(1);
    }
    startStandByAni();
    photoGraph_ = nullptr;
    updateStatus(StageStatus::Dressing);
}

void DressSelectViewScene::closeCameraGraphView() {
    ze::log("DressSelectViewScene::closeCameraGraphView");
    if (stage_ && stage_->getBackdrop())
        stage_->getBackdrop()->setVisible(true);
    if (character* c = getCharacter()) {
        ze::RefPtr<character> keep(c);
        c->removeFromParent(true);
        stage_->addChild(c);
        c->setScale(1);
    }
    showDressingParts(true);
    if (cameraGraph_)
        cameraGraph_->removeFromParent(true);
    startStandByAni();
    cameraGraph_ = nullptr;
    updateStatus(StageStatus::Dressing);
}

void DressSelectViewScene::ShareContentSucceeded() {
    ze::log("DressSelectViewScene::ShareContentSucceeded");
    if (photoView_)
        photoView_->ShareContentSucceeded();
    else
        ze::log("DressSelectViewScene: no photo review is open for the share outcome");
}

void DressSelectViewScene::ShareContentFailed() {
    ze::log("DressSelectViewScene::ShareContentFailed");
    if (photoView_)
        photoView_->ShareContentFailed();
    else
        ze::log("DressSelectViewScene: no photo review is open for the share outcome");
}

void DressSelectViewScene::ShareContentCancelled() {
    ze::log("DressSelectViewScene::ShareContentCancelled");
    if (photoView_)
        photoView_->ShareContentCancelled();
    else
        ze::log("DressSelectViewScene: no photo review is open for the share outcome");
}

void DressSelectViewScene::setGalleryPicture(ze::Sprite* sprite) {
    galleryPicture_ = sprite;
}

// ---- touch routing ---------------------------------------------------------------------

bool DressSelectViewScene::touchBegin(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewScene::touchBegin");
    stripTouch_ = false;
    if (status_ == StageStatus::Posing)
        return false;
    if (status_ == StageStatus::Reviewing)
        return true;
    float w = ze::Director::instance().getWinSize().width;
    ze::Vec2 p = touch->getLocation();
    if (w - p.x < toolLayer_->getContainer()->getContentSize().width) {
        stripTouch_ = true;
        return toolLayer_->touchToolLayerBegan(touch, event);
    }
    return stage_->touchbgLayerBegan(touch, event);
}

void DressSelectViewScene::touchMove(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewScene::touchMove");
    if (status_ == StageStatus::Posing || status_ == StageStatus::Reviewing)
        return;
    if (stripTouch_)
        toolLayer_->touchToollayerMoved(touch, event);
    else
        stage_->touchbglayerMoved(touch, event);
}

void DressSelectViewScene::touchEnd(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewScene::touchEnd");
    if (status_ == StageStatus::Posing || status_ == StageStatus::Reviewing)
        return;
    if (stripTouch_)
        toolLayer_->touchtoolLayerEnded(touch, event);
    else
        stage_->touchbgLayerEnded(touch, event);
}

void DressSelectViewScene::touchCancelled(ze::Touch* touch, ze::Event* event) {
    ze::log("DressSelectViewScene::touchCancelled");
    if (status_ == StageStatus::Posing || status_ == StageStatus::Reviewing)
        return;
    if (stripTouch_)
        toolLayer_->touchtoolLayerCancelled(touch, event);
    else
        stage_->touchbgLayerCancelled(touch, event);
}

// ---- drag operations -----------------------------------------------------------------------

ze::Sprite* DressSelectViewScene::buildDraggedPicture(int garmentId) {
    pictureMissing_ = false;
    ze::Sprite* picture = createDressSprite(globals::sharedGlobals()->currentCharacter, garmentId);
    if (!picture) {
        // The drag goes on with an empty picture; the garment can only go
        // back into the strip.
        ze::log("DressSelectViewScene: garment %d has no picture", garmentId);
        pictureMissing_ = true;
        picture = ze::Sprite::create();
    }
    return picture;
}

void DressSelectViewScene::startMoveIcon(int garmentId, ze::Vec2 point) {
    ze::log("DressSelectViewScene::startMoveIcon %d", garmentId);
    // 1. The take sound, the character's drag pose, the buttons off.
    SoundManager::sharedSoundManager()->playEffect(kTakeSound);
    if (character* c = getCharacter())
        c->startMoveDressAni();
    updateStatus(StageStatus::Dragging);
    // The garment of this drag, so that it can be settled before it ends.
    draggedDressId_ = garmentId;
    flight_ = Flight::None;
    // 2. The dragged picture, over everything.
    ze::Sprite* picture = buildDraggedPicture(garmentId);
    control_->addChild(picture, 255);
    control_->setDraggedPicture(picture);
    // 3. Lifted above the finger.
    ze::Vec2 p = convertToNodeSpace(point);
    picture->setPosition(p.x, p.y + kPictureLift);
}

void DressSelectViewScene::startMoveDress(int garmentId, ze::Vec2 point) {
    ze::log("DressSelectViewScene::startMoveDress %d", garmentId);
    globals* g = globals::sharedGlobals();
    character* c = getCharacter();
    // 1. The take sound, the character's drag pose, the buttons off.
    SoundManager::sharedSoundManager()->playEffect(kTakeSound);
    if (c)
        c->startMoveDressAni();
    updateStatus(StageStatus::Dragging);
    draggedDressId_ = garmentId;
    flight_ = Flight::None;
    // 2. No paint hint while a garment is dragged.
    if (paintHint_) {
        paintHint_->removeFromParent(true);
        paintHint_ = nullptr;
    }
    // 3. Uncovered underwear shows at once.
    ze::Dictionary* e = g->dressDictionary(garmentId);
    int mask = e ? e->intValue("mask") : 0;
    if (c)
        c->showUnderwearUnder(mask, true);
    // 4. The dragged picture, over the strip.
    ze::Sprite* picture = buildDraggedPicture(garmentId);
    control_->addChild(picture);
    control_->setDraggedPicture(picture);
    // 5. Lifted above the finger.
    ze::Vec2 p = control_->convertToNodeSpace(point);
    picture->setPosition(p.x, p.y + kPictureLift);
}

void DressSelectViewScene::moveingDress(ze::Vec2 point) {
    ze::log("DressSelectViewScene::moveingDress");
    ze::Sprite* picture = control_->getDraggedPicture();
    if (!picture)
        return;
    ze::Vec2 p = control_->convertToNodeSpace(point);
    picture->setPosition(p.x, p.y + kPictureLift);
    stage_->lookDress(point);
}

void DressSelectViewScene::moveEnd(int garmentId, ze::Vec2 point) {
    ze::log("DressSelectViewScene::moveEnd %d", garmentId);
    globals* g = globals::sharedGlobals();
    ze::Sprite* picture = control_->getDraggedPicture();
    // 1. The garment of the drop.
    draggedDressId_ = garmentId;
    float w = ze::Director::instance().getWinSize().width;
    ze::Dictionary* e = g->dressDictionary(garmentId);
    if (!picture) {
        // Nothing is being dragged; give the garment back to the strip.
        toolLayer_->unSelectedDress(garmentId);
        updateStatus(StageStatus::Dressing);
    } else if (w - point.x < toolLayer_->getContainer()->getContentSize().width || !e ||
               pictureMissing_) {
        // 2. Dropped on the strip (or not wearable): back into its cell.
        takeOffDress(picture, garmentId);
    } else {
        // 3. On the stage: onto the character.
        flyOntoCharacter(picture, *e);
    }
    // 4. The character back to rest.
    if (character* c = getCharacter())
        c->stopMoveDressAni();
}

void DressSelectViewScene::flyOntoCharacter(ze::Sprite* picture, ze::Dictionary& entry) {
    // To the character's position plus the garment's own place.
    ze::Dictionary* pos = entry.dictionaryForKey("pos");
    ze::Vec2 offset(static_cast<float>(pos ? pos->intValue("x") : 0),
                    static_cast<float>(pos ? pos->intValue("y") : 0));
    character* c = getCharacter();
    flightTarget_ = (c ? c->getPosition() : ze::Vec2()) + offset;
    flight_ = Flight::ToCharacter;
    picture->runAction(
        ze::Sequence::create({ze::MoveTo::create(kFlightSeconds, flightTarget_),
                              ze::CallFunc::create([this] { addDressToCharacter(); })}));
}

void DressSelectViewScene::takeOffDress(ze::Sprite* picture, int garmentId) {
    ze::log("DressSelectViewScene::takeOffDress %d", garmentId);
    // The cell's point on the screen: getIconPoint() is the cell point minus
    // the container's offset.
    ze::Vec2 offset = toolLayer_->getContainer()->getPosition();
    flightTarget_ = toolLayer_->getIconPoint(garmentId) + offset * 2;
    flight_ = Flight::ToStrip;
    picture->runAction(
        ze::Sequence::create({ze::Spawn::create({ze::MoveTo::create(kFlightSeconds, flightTarget_),
                                                 ze::ScaleTo::create(kFlightSeconds, 0.2f)}),
                              ze::CallFunc::create([this] { displayDressIcon(); })}));
}

void DressSelectViewScene::displayDressIcon() {
    ze::log("DressSelectViewScene::displayDressIcon");
    updateStatus(StageStatus::Dressing);
    flight_ = Flight::None;
    if (ze::Sprite* picture = control_->getDraggedPicture())
        picture->removeFromParent(true);
    control_->setDraggedPicture(nullptr);
    toolLayer_->unSelectedDress(draggedDressId_);
}

void DressSelectViewScene::addDressToCharacter() {
    ze::log("DressSelectViewScene::addDressToCharacter");
    flight_ = Flight::None;
    ze::RefPtr<ze::Sprite> picture(control_->getDraggedPicture());
    if (!picture)
        return;
    picture->removeFromParent(true);
    takeOnDress(picture.get(), draggedDressId_);
    control_->setDraggedPicture(nullptr);
}

void DressSelectViewScene::takeOnDress(ze::Sprite* picture, int garmentId) {
    ze::log("DressSelectViewScene::takeOnDress %d", garmentId);
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    character* wearer = getCharacter();
    ze::Dictionary* e = g->dressDictionary(garmentId);
    if (!wearer || !e || c < 0 || c >= kCharacterCount) {
        ze::log("DressSelectViewScene: garment %d cannot be put on; back to the strip", garmentId);
        toolLayer_->unSelectedDress(garmentId);
        updateStatus(StageStatus::Dressing);
        return;
    }
    int mask = e->intValue("mask");
    ze::Vec2 dropPoint = picture->getPosition();
    attachToWearer(*wearer, picture, garmentId, *e);
    Wearing outcome = wearRecord(c, picture, garmentId, mask);
    wearer->showUnderwearUnder(mask, false);
    // The first paintable garments show how to paint them.
    if (outcome != Wearing::NotWorn && e->boolValue("canpaint") && !g->paintPromptDone)
        showPaintHint({dropPoint.x, dropPoint.y - 110});
    // A displaced garment's fade ends with the status back to 0.
    if (outcome != Wearing::Displacing)
        updateStatus(StageStatus::Dressing);
}

void DressSelectViewScene::attachToWearer(character& wearer, ze::Sprite* picture, int garmentId,
                                          ze::Dictionary& entry) {
    SoundManager::sharedSoundManager()->playEffect(kTakeSound);
    // The dropped picture keeps its place on the screen as it joins the
    // character, at the garment's layer, tagged with its id.
    ze::Vec2 onCharacter = wearer.convertToNodeSpace(picture->getPosition());
    wearer.addChild(picture, entry.intValue("layerIndex"), garmentId);
    stage_->takeOnDressAni(entry.intValue("actionindex"));
    // The reaction stops every action on the character's pictures, the fades
    // of garments still leaving it too: those fade on, or their records
    // would never go.
    for (const OwnedDress& d : displacedDresses_)
        if (ze::Sprite* old = d->getDress(); old && old->getNumberOfRunningActions() == 0)
            fadeOut(*old);
    picture->setPosition(onCharacter);
    picture->setRotation(wearer.getRotation());
}

DressSelectViewScene::Wearing DressSelectViewScene::wearRecord(int c, ze::Sprite* picture,
                                                               int garmentId, int mask) {
    if (WornGarments::slotsIn(mask) == 0) {
        // A mask without slots cannot be worn: the garment goes back.
        ze::log("DressSelectViewScene: garment %d occupies no slot", garmentId);
        picture->removeFromParent(true);
        toolLayer_->unSelectedDress(garmentId);
        return Wearing::NotWorn;
    }
    OwnedDress record = Dress::createOwned();
    record->initWithIdAndParent(garmentId);
    record->setDress(picture);
    std::vector<OwnedDress> displaced =
        WornGarments(*globals::sharedGlobals(), c).occupy(std::move(record), mask);
    for (OwnedDress& held : displaced)
        fadeOutDisplaced(std::move(held));
    return displaced.empty() ? Wearing::Worn : Wearing::Displacing;
}

void DressSelectViewScene::fadeOutDisplaced(OwnedDress held) {
    ze::Dictionary* entry = globals::sharedGlobals()->dressDictionary(held->getId());
    if (character* wearer = getCharacter())
        wearer->showUnderwearUnder(entry ? entry->intValue("mask") : 0, true);
    toolLayer_->unSelectedDress(held->getId());
    // The record lives until its picture has faded out.
    if (ze::Sprite* old = held->getDress())
        fadeOut(*old);
    displacedDresses_.push_back(std::move(held));
}

void DressSelectViewScene::fadeOut(ze::Sprite& picture) {
    picture.runAction(ze::Sequence::create(
        {ze::FadeTo::create(kFlightSeconds, 0),
         ze::CallFuncN::create([this](ze::Node* node) { dressDisappearAni(node); })}));
}

void DressSelectViewScene::showPaintHint(ze::Vec2 point) {
    if (paintHint_) {
        paintHint_->removeFromParent(true);
        paintHint_ = nullptr;
    }
    ze::Sprite* hint = ze::Sprite::createWithSpriteFrameName("1.png");
    if (!hint)
        return;
    addChild(hint);
    hint->setPosition(point);
    ze::Animation* animation = globals::sharedGlobals()->animationWithFrameNameAlias(
        {"1.png", "2.png", "3.png", "4.png", "5.png", "6.png"}, true, 6);
    if (animation) {
        animation->setDelayPerUnit(0.1f);
        if (ze::Animate* animate = ze::Animate::create(animation))
            hint->runAction(ze::RepeatForever::create(animate));
    }
    paintHint_ = hint;
}

void DressSelectViewScene::dressDisappearAni(ze::Node* node) {
    ze::log("DressSelectViewScene::dressDisappearAni");
    auto it = std::find_if(displacedDresses_.begin(), displacedDresses_.end(),
                           [node](const OwnedDress& d) { return d->getDress() == node; });
    if (node)
        node->removeFromParent(true);
    if (it != displacedDresses_.end())
        displacedDresses_.erase(it);
    // A new drag may have begun meanwhile; it ends with its own status.
    if (control_->getDraggedPicture())
        return;
    updateStatus(StageStatus::Dressing);
    // A finger down on the stage or the strip keeps the buttons off; the
    // touch layer turns them on when it lifts.
    if (control_->isTouched() && menu_) {
        ze::log("DressSelectViewScene: a finger is down; the buttons stay off until it lifts");
        menu_->setTouchEnabled(false);
    }
}

void DressSelectViewScene::takeOffWorn(GarmentRecord* record) {
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    if (!record || c < 0 || c >= kCharacterCount)
        return;
    if (OwnedDress held = WornGarments(*g, c).vacate(record))
        fadeOutDisplaced(std::move(held));
}

void DressSelectViewScene::settleDraggedDress() {
    if (extras_)
        extras_->settle();
    ze::Sprite* picture = control_ ? control_->getDraggedPicture() : nullptr;
    if (!picture)
        return;
    ze::log("DressSelectViewScene: settling garment %d before leaving", draggedDressId_);
    toolLayer_->abandonTouch();
    picture->stopAllActions();
    if (flight_ == Flight::ToCharacter) {
        // Dropped on the character already: complete the drop.
        picture->setPosition(flightTarget_);
        addDressToCharacter();
    } else {
        // Still under the finger or on its way back: into the strip.
        displayDressIcon();
    }
    if (character* c = getCharacter())
        c->stopMoveDressAni();
}
