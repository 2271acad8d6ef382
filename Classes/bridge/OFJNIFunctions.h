#pragma once
// The game's calls to the application's Java side.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JniBackend.h"

/// Static calls into the Java side, looked up by class path, method name and
/// JNI signature at the moment each one is made.
///
/// Static methods live on "com/tavrino/zimbarelle/zimbarelle"; the sharing
/// and gallery-saving methods are instance methods of
/// "com/tavrino/zimbarelle/command", called on a new instance. A Java side
/// that lacks a method makes its call a no-op: nothing is raised, integer
/// queries read 0 and `getCameraData()` null. Answers that matter come back
/// later through the exported native callbacks. Rendering thread only.
class OFJNIFunctions {
public:
    OFJNIFunctions() = delete;

    /// Asks for the exit confirmation; a confirmed exit comes back as the
    /// exit callback.
    static void exitDialog();
    /// The grown-ups' question before the grown-ups' corner
    /// ("openGrownUpsCorner"); a passed question answers with
    /// `nativeGrownUpsOK`. False when the call did not reach the Java side.
    static bool openGrownUpsCorner();
    /// Opens the Java side's Facebook page.
    static void openFaceBook();
    /// Opens the Java side's Twitter page.
    static void openTwitter();
    /// Opens the Java side's more-games page.
    static void openMoreGame();
    /// Opens the Java side's trophy page.
    static void openTrophyPage();
    /// Opens the Java side's game page.
    static void openGame();
    /// Opens the Java side's review page.
    static void review();

    /// Opens the gallery picker ("openGallery"); the choice comes back as the
    /// photo-selected or photo-cancelled callback. False when the call did not
    /// reach the Java method (missing, or it threw): then no answer will come.
    static bool openGrellary();
    /// Starts the camera preview.
    static void startCamera();
    /// Stops the camera preview.
    static void finishCamera();
    /// Switches between the front and the back camera.
    static void switchCamera();
    /// Number of cameras; 0 when the Java side cannot tell.
    static int cameraNumber();
    /// Non-zero while the front camera is in use.
    static int isFrontCamera();
    /// Preview width in pixels; 0 when unknown.
    static int previewWidth();
    /// Preview height in pixels; 0 when unknown.
    static int previewHeight();
    /// The current preview frame: 32-bit pixels laid out in memory as red,
    /// green, blue, alpha bytes, `getCameraDataLength()` of them. Null when
    /// the Java side lacks the method or returned no frame. The buffer is
    /// owned by the bridge and stays valid until the next call; the caller
    /// checks the length against the preview size before reading a frame.
    static const std::uint32_t* getCameraData();
    /// Number of pixels of the last frame `getCameraData()` returned (0 for none).
    static std::size_t getCameraDataLength();

    /// Copies the picture at `path` (full path) into the device gallery.
    static void saveToGallry(const std::string& path);
    /// Shows the saved-to-gallery message.
    static void saveGalleryOkDialog();
    /// Shares the picture at `path` on Facebook; the outcome comes back as a
    /// share callback.
    static void sharedFB(const std::string& path);
    /// Shares the picture at `path` on Sina Weibo; outcome as for `sharedFB`.
    static void sharedWeiBo(const std::string& path);
    /// Attaches the picture at `path` to a new e-mail.
    static void sendEmail(const std::string& path);
    /// Attaches the picture at `path` to the trophy e-mail.
    static void sendTrophyEmail(const std::string& path);
    /// Traces the picture at `path` for posting; the Java side offers no
    /// method for it, so nothing is called.
    static void postMessageToInternet(const std::string& path);

private:
    /// A new object of the class at `classPath`, made with its no-argument
    /// constructor; empty when the Java side has none. Every instance call
    /// is made on a fresh one.
    static ze::JniObject getInstance(const char* classPath);
    /// Calls the instance method `method` ("(Ljava/lang/String;)V") of the
    /// "command" class with `text`.
    static void callCommand(const char* method, const std::string& text);

    static std::vector<std::uint32_t> cameraFrame_;
    static bool hasCameraFrame_;
};
