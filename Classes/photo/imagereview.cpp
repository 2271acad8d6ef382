#include "photo/imagereview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bridge/OFJNIFunctions.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "engine/actions/Actions.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/debug/GraphDump.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Language.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "photo/PhotoStage.h"
#include "photo/PosingParts.h"
#include "photo/SharePicture.h"

namespace {

constexpr const char* kImagereviewStateKey = "screens.imagereview";
/// The flash: fade in, then hold, before the view is built.
constexpr float kFlashIn = 0.2f;
constexpr float kFlashHold = 0.5f;
/// The loading layer lies over the view and its buttons; the flash over all.
constexpr int kLoadingZ = 30;
constexpr int kFlashZ = 255;
/// The framed photo is shown at this scale, its centre this much above the
/// window's (the file is the whole window at scale 1).
constexpr float kFramedScale = 0.7f;
constexpr float kFramedLift = 50;
/// The four share buttons stand in a row at this height, a fifth of the
/// window apart; close sits near the top-right corner, this fraction of the
/// window's width and height in from it.
constexpr float kShareRowY = 72;
constexpr float kShareSpacingParts = 5;
constexpr double kCloseInsetX = 1 / 8.5;
constexpr double kCloseInsetY = 1 / 12.5;
/// The loading layer: the window dimmed by half, a spinner stepping a
/// twelfth of a turn every tenth of a second, its text below it.
constexpr std::uint8_t kLoadingDim = 128;
constexpr float kSpinnerStep = 0.1f;
constexpr float kSpinnerTurn = 30;
constexpr float kLoadingFontSize = 24;

const char* stateName(imagereview::State s) {
    // There is no default case, so a compiler can warn when a new state lacks a name here.
    switch (s) {
    case imagereview::State::Flash:
        return "flash";
    case imagereview::State::Shown:
        return "shown";
    case imagereview::State::Sharing:
        return "sharing";
    }
    return "";
}

} // namespace

imagereview* imagereview::create() {
    return ze::makeAutoreleased<imagereview>();
}

imagereview::~imagereview() {
    // The encoder reads only its own copy of the picture; it is joined so
    // that the file is whole before anyone else may write it.
    // The picture's writing (joined by its own destructor) ends first.
    ze::debug::StateRegistry::shared().unregisterProvider(kImagereviewStateKey, this);
}

bool imagereview::init() {
    if (!ze::Layer::init())
        return false;
    ze::debug::StateRegistry::shared().registerProvider(
        kImagereviewStateKey,
        [this] {
            using ze::debug::Json;
            Json j = Json::object();
            j["state"] = stateName(state_);
            bool shareOn = buttons_[0] && buttons_[0]->isEnabled();
            j["menuEnabled"] = shareMenu_ && shareMenu_->isTouchEnabled() && shareOn;
            j["closeEnabled"] = shareMenu_ && shareMenu_->isTouchEnabled() && buttons_[4] &&
                                buttons_[4]->isEnabled();
            j["loadingLayer"] = loadingLayer_ != nullptr;
            j["photoScale"] = photoScale_;
            j["photoRetained"] = photo_ != nullptr;
            j["sharePath"] = sharePath();
            Json buttons = Json::object();
            for (const auto& b : buttons_) {
                if (b)
                    buttons[b->getName()] = ze::debug::pointJson(b->getPosition());
            }
            j["buttons"] = buttons;
            return j;
        },
        this);
    return true;
}

std::string imagereview::sharePath() {
    return SharePicture::path();
}

void imagereview::initAndRun(ze::Sprite* sprite) {
    photo_ = sprite;
    ze::Size win = ze::Director::instance().getWinSize();
    flashLayer_ = ze::LayerColor::create({255, 255, 255, 0}, win.width, win.height);
    if (!flashLayer_) {
        createPhotoView();
        createShareMenu();
        return;
    }
    addChild(flashLayer_.get(), kFlashZ);
    flashLayer_->runAction(
        ze::Sequence::create({ze::FadeIn::create(kFlashIn), ze::DelayTime::create(kFlashHold),
                              ze::CallFunc::create([this] {
                                  createPhotoView();
                                  createShareMenu();
                              })}));
}

void imagereview::createPhotoView() {
    ze::Size win = ze::Director::instance().getWinSize();
    if (flashLayer_) {
        flashLayer_->removeFromParent(true);
        flashLayer_ = nullptr;
    }
    state_ = State::Shown;
    if (ze::Sprite* bg = ze::Sprite::create("gfx/Photo/photo_bg_1024.jpg")) {
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, 0);
    }
    ze::Renderer* renderer = ze::Renderer::current();
    framed_ = renderer ? posing::windowTarget("the framed photo") : nullptr;
    if (!framed_)
        return;
    framed_->begin();
    if (photo_) {
        ze::Size size = photo_->getContentSize();
        photoScale_ = posing::coverScale(size, win);
        photo_->setPosition(win.width / 2, win.height / 2);
        // A render target's picture is stored upside down; the flag (set,
        // not toggled) keeps it upright.
        photo_->setFlipY(true);
        photo_->setScale(photoScale_);
        photo_->visit(*renderer, ze::AffineTransform::identity());
    }
    if (ze::Sprite* mark = ze::Sprite::create(globals::sharedGlobals()->photoWatermarkFile)) {
        ze::Size m = mark->getContentSize();
        mark->setPosition(win.width - m.width / 2, m.height / 2);
        mark->visit(*renderer, ze::AffineTransform::identity());
    } else {
        ze::log("imagereview: the watermark '%s' is missing",
                globals::sharedGlobals()->photoWatermarkFile.c_str());
    }
    framed_->end();
    framed_->setPosition(win.width / 2, win.height / 2 + kFramedLift);
    // The file is the full-window picture at scale 1; only its display is
    // reduced.
    picture_.write(framed_->newImage());
    framed_->setScale(kFramedScale);
    addChild(framed_.get(), 0);
}

bool imagereview::waitForPicture() {
    return picture_.wait();
}

void imagereview::createShareMenu() {
    ze::Size win = ze::Director::instance().getWinSize();
    bool chinese = ze::Language::current() == ze::LanguageType::Chinese;
    struct Entry {
        const char* file;
        const char* name;
        void (imagereview::*handler)();
    };
    const Entry entries[5] = {
        {"gfx/Photo/05_btn_save.png", "saveToPhoto", &imagereview::saveToPhoto},
        {"gfx/Photo/05_btn_email.png", "sendEmail", &imagereview::sendEmail},
        {"gfx/Photo/05_btn_jiangbei.png", "shareTrophy", &imagereview::shareTrophy},
        chinese ? Entry{"gfx/Photo/05_btn_sina.png", "shareSina", &imagereview::shareSina}
                : Entry{"gfx/Photo/05_btn_facebook.png", "shareFB", &imagereview::shareFB},
        {"gfx/Photo/05_btn_close.png", "close", &imagereview::close},
    };
    shareMenu_ = ze::Menu::create();
    // Four in a row, a fifth of the width apart, each truncated.
    float x = std::trunc(win.width / kShareSpacingParts);
    for (int i = 0; i < 5; ++i) {
        auto handler = entries[i].handler;
        buttons_[i] = posing::button(entries[i].file, entries[i].name,
                                     [this, handler] { (this->*handler)(); });
        if (!buttons_[i])
            continue;
        if (i < 4) {
            buttons_[i]->setPosition(x, kShareRowY);
        } else {
            double w = win.width;
            double h = win.height;
            buttons_[i]->setPosition(static_cast<float>(w - w * kCloseInsetX),
                                     static_cast<float>(h - h * kCloseInsetY));
        }
        shareMenu_->addChild(buttons_[i].get());
        if (i < 3)
            x = std::trunc(x + win.width / kShareSpacingParts);
    }
    shareMenu_->setPosition(0, 0);
    addChild(shareMenu_.get(), 0);
}

void imagereview::close() {
    ze::log("imagereview::close");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    waitForPicture();
    // The scene removes this layer; keep it alive until the call returns.
    ze::RefPtr<imagereview> keep(this);
    if (PhotoStage* stage = photoStage())
        stage->closePhotoView();
}

void imagereview::setShareButtonsEnabled(bool on) {
    for (int i = 0; i < 4; ++i) {
        if (buttons_[i])
            buttons_[i]->setEnabled(on);
    }
}

void imagereview::saveToPhoto() {
    ze::log("imagereview::saveToPhoto");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (savedToGallery_) {
        // One photo, one copy in the gallery and one message.
        ze::log("imagereview: this photo is saved already");
        return;
    }
    shareMenu_->setTouchEnabled(false);
    createLoadingIconwithText("", kLoadingZ);
    bool written = waitForPicture();
    if (written) {
        OFJNIFunctions::saveToGallry(sharePath());
        savedToGallery_ = true;
    }
    removeLoadingLayer();
    shareMenu_->setTouchEnabled(true);
    // Saved is said only of a picture that was there to save.
    if (written)
        OFJNIFunctions::saveGalleryOkDialog();
}

void imagereview::shareWith(void (*share)(const std::string&)) {
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (!waitForPicture()) {
        // Nothing to share: no outcome would come for a call never made.
        return;
    }
    // The share buttons wait for the outcome; close stays usable, drawn
    // above the loading layer, in case the outcome never comes.
    setShareButtonsEnabled(false);
    createLoadingIconwithText("", kLoadingZ);
    reorderChild(shareMenu_.get(), kLoadingZ + 1);
    for (int i = 0; i < 4; ++i) {
        if (buttons_[i])
            buttons_[i]->setVisible(false);
    }
    state_ = State::Sharing;
    share(sharePath());
}

void imagereview::shareFB() {
    ze::log("imagereview::shareFB");
    shareWith(&OFJNIFunctions::sharedFB);
}

void imagereview::shareSina() {
    ze::log("imagereview::shareSina");
    shareWith(&OFJNIFunctions::sharedWeiBo);
}

void imagereview::sendEmail() {
    ze::log("imagereview::sendEmail");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (waitForPicture())
        OFJNIFunctions::sendEmail(sharePath());
}

void imagereview::shareTrophy() {
    ze::log("imagereview::shareTrophy");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (waitForPicture())
        OFJNIFunctions::sendTrophyEmail(sharePath());
}

void imagereview::removeLoadingLayer() {
    if (loadingLayer_) {
        loadingLayer_->removeFromParent(true);
        loadingLayer_ = nullptr;
    }
}

// Reverses `shareWith` for all three outcomes. Only `Sharing` turns into `Shown`, so an outcome
// arriving during the flash does not end that state early.
void imagereview::endSharing() {
    removeLoadingLayer();
    if (shareMenu_) {
        reorderChild(shareMenu_.get(), 0);
        shareMenu_->setTouchEnabled(true);
    }
    for (int i = 0; i < 4; ++i) {
        if (buttons_[i])
            buttons_[i]->setVisible(true);
    }
    setShareButtonsEnabled(true);
    if (state_ == State::Sharing)
        state_ = State::Shown;
}

void imagereview::ShareContentSucceeded() {
    ze::log("imagereview::ShareContentSucceeded");
    endSharing();
}

void imagereview::ShareContentFailed() {
    ze::log("imagereview::ShareContentFailed");
    endSharing();
}

void imagereview::ShareContentCancelled() {
    ze::log("imagereview::ShareContentCancelled");
    endSharing();
}

void imagereview::createLoadingIconwithText(const std::string& text, int z) {
    ze::Size win = ze::Director::instance().getWinSize();
    removeLoadingLayer();
    loadingLayer_ = ze::LayerColor::create({0, 0, 0, kLoadingDim}, win.width, win.height);
    if (!loadingLayer_)
        return;
    float spinnerHeight = 0;
    if (ze::Sprite* spinner = ze::Sprite::create("gfx/Loading/logo_loading.png")) {
        spinner->setFlipX(true);
        spinner->setPosition(win.width / 2, win.height / 2);
        spinner->runAction(ze::RepeatForever::create(ze::Sequence::create(
            {ze::DelayTime::create(kSpinnerStep), ze::RotateBy::create(0, kSpinnerTurn)})));
        loadingLayer_->addChild(spinner, 1);
        spinnerHeight = spinner->getContentSize().height;
    }
    addChild(loadingLayer_.get(), z);
    if (ze::Label* label = ze::Label::create(text, "Arial", kLoadingFontSize)) {
        label->setPosition(win.width / 2, win.height / 2 - spinnerHeight);
        loadingLayer_->addChild(label, 3);
    }
}
