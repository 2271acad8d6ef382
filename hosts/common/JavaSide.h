#pragma once
// The stand-in for the phone's Java side: answers every Java method the game
// calls, through the engine's table of native stand-ins.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/debug/Json.h"
#include "engine/platform/StandInJniBackend.h"
#include "hosts/common/JavaMethods.h"

namespace zb::common {

/// Plays the Java side for a host without a Java VM.
///
/// `install()` registers a stand-in for every method of `javaMethods()` under
/// its class path, name and signature (and the "command" class's no-argument
/// constructor). The engine's stand-in backend records every call; `calls()`
/// lists them for the state dump. Answers by default: 2 cameras, a 640 x 480
/// preview from the back camera, and a moving test pattern as the camera's
/// frames (RGBA bytes in memory, `fillTestPattern`). A script changes them
/// with `setAnswer`, `setMissing` and `setCamera`.
///
/// The base class does nothing else; a host overrides the `on...` hooks to
/// act (the desktop opens dialogs and pages), and `cameraState` and
/// `fillCameraFrame` to show a real camera. Hooks run on the rendering
/// thread; an answer to the game goes through `postNativeCallback`.
class JavaSide {
public:
    JavaSide();
    virtual ~JavaSide();
    JavaSide(const JavaSide&) = delete;
    JavaSide& operator=(const JavaSide&) = delete;

    /// Installs the engine's stand-in JNI backend with every method
    /// registered, unless the backend in use already is this side's. Call
    /// before the game library's JNI_OnLoad, and again after it: a load
    /// that hands the engine a null VM installs an empty table.
    void install();

    /// From now on `method` answers `value`: a whole number for the "()I"
    /// methods, "null" or "pattern" for "getCameraData". An answer set here
    /// wins over what `setCamera` implies.
    void setAnswer(const std::string& method, const std::string& value);
    /// From now on the Java side lacks `method`: its look-up fails.
    void setMissing(const std::string& method);
    /// The camera: preview size in pixels, which side is in use, number of
    /// cameras (0 to 16).
    void setCamera(int width, int height, bool front, int count);

    /// Every call the game made to the Java side, in order: objects with
    /// "class", "method", "signature" and "args".
    ze::debug::Json calls() const;

    /// True between startCamera and finishCamera.
    bool isCameraRunning() const { return cameraRunning_; }

protected:
    /// The exit confirmation was asked for ("exitDialog").
    virtual void onExitDialog() {}
    /// The grown-ups' corner was asked for ("openGrownUpsCorner"): a passed
    /// grown-ups' question answers with the "grownUpsOK" callback. Here only
    /// recorded (a script answers).
    virtual void onOpenGrownUpsCorner() {}
    /// An outside page was asked for: "openFaceBook", "openTwitter",
    /// "openMoreGame", "openTrophyPage", "openGame" or "review".
    virtual void onOpenPage(const std::string& method) { (void)method; }
    /// The gallery picker was asked for ("openGallery").
    virtual void onOpenGallery() {}
    /// "saveToGallry" with the picture's full path.
    virtual void onSaveToGallery(const std::string& path) { (void)path; }
    /// "saveGalleryOkDialog".
    virtual void onSaveGalleryOkDialog() {}
    /// "sharedFB" or "sharedWeiBo" with the picture's full path.
    virtual void onShare(const std::string& method, const std::string& path) {
        (void)method;
        (void)path;
    }
    /// "sendEmail" or "sendTrophyEmail" with the picture's full path.
    virtual void onSendEmail(const std::string& method, const std::string& path) {
        (void)method;
        (void)path;
    }
    /// The camera as the game's queries see it.
    struct CameraState {
        int width = 0;      ///< previewWidth, pixels
        int height = 0;     ///< previewHeight, pixels
        bool front = false; ///< isFrontCamera
        int count = 0;      ///< cameraNumber
    };

    /// Camera start ("startCamera").
    virtual void onStartCamera() {}
    /// Camera stop ("finishCamera").
    virtual void onFinishCamera() {}
    /// "switchCamera". The default turns the stand-in camera between back
    /// and front when there are two cameras or more.
    virtual void onSwitchCamera();
    /// What "previewWidth", "previewHeight", "isFrontCamera" and
    /// "cameraNumber" answer (unless `setAnswer` set them). The default is
    /// the stand-in camera of `setCamera`. Called without this side's lock.
    virtual CameraState cameraState() const;
    /// The newest camera frame into `pixels` (RGBA bytes in memory, rows from
    /// the top) at the size `cameraState()` answers right after this call;
    /// false means no frame (the Java side returns null). Only called while
    /// the camera runs, without this side's lock. The default fills the
    /// moving test pattern of the stand-in camera.
    virtual bool fillCameraFrame(std::vector<std::uint32_t>& pixels);

private:
    ze::JniResult answer(const JavaMethod& method, const std::vector<ze::JniArg>& args);
    int intAnswer(const std::string& method, int fallback) const;
    void applyMissing();
    // The engine's stand-in table if it is the one this side installed, else null.
    ze::StandInJniBackend* ours() const;

    mutable std::mutex mutex_;                 // guards the answers and the camera state
    ze::StandInJniBackend* backend_ = nullptr; // owned by the engine's JNI support
    std::set<std::string> missing_;            // set by setMissing

    std::map<std::string, int> intAnswers_; // set by setAnswer
    bool cameraDataNull_ = false;           // getCameraData answers null
    int cameraWidth_ = 640;
    int cameraHeight_ = 480;
    bool cameraFront_ = false;
    int cameraCount_ = 2;
    bool cameraRunning_ = false;
    unsigned cameraFrame_ = 0;

    std::mutex frameMutex_;                   // guards cameraPixels_
    std::vector<std::uint32_t> cameraPixels_; // reused for every frame
};

} // namespace zb::common
