#pragma once
// The Java side's services in a browser: the picture picker, the camera,
// downloads and the browser's photo store, the share sheet, mail links and
// outside pages. The page's half is browser-java.js.

#include "hosts/common/JavaSide.h"

namespace zb::web {

/// What a browser does when the game calls its Java side.
///
/// - gallery: the browser's file picker for pictures; the picture is drawn
///   upright (as the browser shows it, phone photos' turn included), scaled
///   to at most 2048 pixels on its long side, and handed to the game as a
///   file outside the saved folder. A file that is not a picture or is too
///   large is told to the player and answered with a cancel.
/// - camera: the browser's camera (`BrowserCamera`), asked for when the
///   camera screen starts it; while the permission is pending the game gets
///   no frame. A refusal, no camera, or a camera that stops is answered as a
///   desktop without a camera answers: the stand-in's moving test pattern
///   (with a trace line).
/// - save to gallery: a download, and a copy in the browser's own photo
///   store; a store that refuses (no room, private browsing) is told to the
///   player; the saved message is drawn by the game.
/// - shares: the browser's share sheet where it can share files (its
///   outcome is the game's share outcome, a closed sheet a cancel), else a
///   download and a completed share.
/// - mail: the photo downloaded and a mail link opened.
/// - outside pages: a new tab or window.
/// - exit confirmation: drawn by the game (`common::ExitConfirmation`);
///   leaving ends the game and the page says goodbye (a page cannot close
///   itself).
/// - outside pages, shares and mail first pass the grown-ups' question drawn
///   by the game, as on every host; a refused share is a cancel.
/// - messages of the engine's message box: drawn by the game, one at a time.
/// Every answer from the page reaches the game through the engine's
/// render-thread queue.
class BrowserJavaSide : public common::JavaSide {
public:
    /// Turns the grown-ups' question on, draws the engine's messages in the
    /// game and takes the browser's camera.
    BrowserJavaSide();
    ~BrowserJavaSide() override;

protected:
    void onExitDialog() override;
    void onOpenPage(const std::string& method) override;
    void onOpenGallery() override;
    void onSaveToGallery(const std::string& path) override;
    void onSaveGalleryOkDialog() override;
    void onShare(const std::string& method, const std::string& path) override;
    void onSendEmail(const std::string& method, const std::string& path) override;
};

/// Shows `text` to the player, drawn by the game, at the start of the next
/// frame (a message box of the engine).
void tellPlayer(const std::string& text);

} // namespace zb::web
