#pragma once
// The review shown after a photo: flash, framed photo with a watermark, and
// the buttons that save, mail and share it.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "photo/SharePicture.h"

namespace ze {
class LayerColor;
class Menu;
class MenuItemSprite;
class RenderTexture;
class Sprite;
} // namespace ze

/// The photo review: a white flash (0.7 s), then the photo framed on a
/// background with the watermark in its bottom-right corner, written as
/// "shareImage.png" in the writable directory, with five buttons: save to
/// the gallery, e-mail, trophy e-mail, share (Weibo for Chinese, Facebook
/// otherwise) and close.
///
/// The review keeps its photo alive itself: whichever screen took it may go
/// away first. The picture file is encoded off the rendering thread; every
/// save, mail or share waits until it is complete before handing its path to
/// the Java side. While a share waits for its outcome the four share buttons
/// are off and the loading layer is up; close stays usable, so a Java side
/// that never answers cannot trap the player.
class imagereview : public ze::Layer {
public:
    /// What the review shows.
    enum class State { Flash, Shown, Sharing };

    /// An empty review. Autoreleased; null when initialisation fails.
    static imagereview* create();
    /// Keeps `sprite` (retained) as the photo and starts the flash; the view
    /// and the buttons follow after 0.7 s.
    void initAndRun(ze::Sprite* sprite);

    /// The close button: back to whatever the photo was taken from.
    void close();
    /// Copies the picture into the device gallery and shows the saved
    /// message, once per photo: later taps do nothing.
    void saveToPhoto();
    /// Attaches the picture to a new e-mail.
    void sendEmail();
    /// Attaches the picture to the trophy e-mail.
    void shareTrophy();
    /// Shares the picture on Facebook; the loading layer stays up until an
    /// outcome arrives.
    void shareFB();
    /// Shares the picture on Sina Weibo, as `shareFB`.
    void shareSina();
    /// Share outcomes (through the dress-up scene): the loading layer goes and
    /// every button takes touches again.
    void ShareContentSucceeded();
    void ShareContentFailed();
    void ShareContentCancelled();

    /// Builds the waiting overlay (a stepping spinner over a dimmed window
    /// with `text` below it) and adds it at z-order `z`.
    void createLoadingIconwithText(const std::string& text, int z);

    State getState() const { return state_; }
    /// Full path of the framed picture: writable path + "shareImage.png".
    static std::string sharePath();
    /// Waits until the framed picture is written; true when it was.
    bool waitForPicture();

    ~imagereview() override;

private:
    imagereview() = default;
    bool init() override;
    void createPhotoView();
    void createShareMenu();
    void shareWith(void (*share)(const std::string&));
    void endSharing();
    void removeLoadingLayer();
    /// Switches the four share buttons (not close).
    void setShareButtonsEnabled(bool on);
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<ze::LayerColor> flashLayer_;
    ze::RefPtr<ze::Sprite> photo_;
    ze::RefPtr<ze::Menu> shareMenu_;
    ze::RefPtr<ze::LayerColor> loadingLayer_;
    ze::RefPtr<ze::RenderTexture> framed_;
    ze::RefPtr<ze::MenuItemSprite> buttons_[5];
    State state_ = State::Flash;
    float photoScale_ = 0;
    /// "shareImage.png", written off the rendering thread.
    SharePicture picture_;
    /// The photo went to the gallery: it is not saved again.
    bool savedToGallery_ = false;
};
