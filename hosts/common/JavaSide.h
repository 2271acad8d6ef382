#pragma once
// The stand-in for the phone's Java side: answers every Java method the game
// calls, through the engine's table of native stand-ins.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/debug/Json.h"
#include "engine/platform/StandInJniBackend.h"
#include "hosts/common/CameraSource.h"
#include "hosts/common/JavaMethods.h"
#include "hosts/common/NativeCallbacks.h"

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
/// act (the desktop opens dialogs and pages), and hands over its own camera
/// with `setCameraSource`: the stand-in camera answers whenever that camera
/// has nothing to show. Hooks run on the rendering thread; an answer to the
/// game goes through `postNativeCallback`.
///
/// A picture handed over by path (save, share, mail) is copied at the call
/// into a folder of this side's own ("held/" under the writable directory),
/// and the hook gets the copy: what is saved or sent is the picture the
/// player saw when they tapped, whatever the game writes afterwards. The
/// copies go with this side.
///
/// Outside pages, shares and mail first pass a grown-ups' question
/// (`askGrownUp`) when the gate is on: by default the engine's own
/// `ze::ParentalGate`, drawn over the running scene. A refused share
/// reports a cancel, so the game never waits for it.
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
    /// The stand-in camera: preview size in pixels, which side is in use,
    /// number of cameras (0 to 16).
    void setCamera(int width, int height, bool front, int count);
    /// The host's own camera, asked first by every camera call; the
    /// stand-in camera answers while it shows its pattern (`CameraSource`).
    /// Set once, before `install()`; this side owns it.
    void setCameraSource(std::unique_ptr<CameraSource> camera) { camera_ = std::move(camera); }

    /// Every call the game made to the Java side, in order: objects with
    /// "class", "method", "signature" and "args".
    ze::debug::Json calls() const;

    /// True between startCamera and finishCamera.
    bool isCameraRunning() const { return cameraRunning_; }

    /// Whether outside pages, shares and mail ask the grown-ups' question
    /// first. Off until switched on (a host's choice).
    void setGateEnabled(bool on) { gateEnabled_ = on; }
    bool isGateEnabled() const { return gateEnabled_; }
    /// The seeds of the questions: `seed`, then one more each question.
    void setGateSeed(unsigned seed) { gateSeed_ = seed; }

protected:
    /// The exit confirmation was asked for ("exitDialog").
    virtual void onExitDialog() {}
    /// The grown-ups' corner was asked for ("openGrownUpsCorner") and the
    /// grown-ups' question (when the gate is on) passed: answers with the
    /// "grownUpsOK" callback.
    virtual void onOpenGrownUpsCorner() { postNativeCallback("grownUpsOK"); }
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
    /// Asks a grown-up before `what` (a method name) goes ahead: later, on
    /// the rendering thread, exactly one of `pass` and `refuse` (which may
    /// be empty) runs. The
    /// default shows the engine's gate over the running scene (a gate that
    /// cannot open, as when another dialog is up, refuses at once).
    virtual void askGrownUp(const std::string& what, std::function<void()> pass,
                            std::function<void()> refuse);
    /// The seed of the next question.
    unsigned nextGateSeed() { return gateSeed_++; }

private:
    /// "switchCamera": the host's camera moves on, else the stand-in camera
    /// turns between back and front when there are two cameras or more.
    void switchCamera();
    /// What "previewWidth", "previewHeight", "isFrontCamera" and
    /// "cameraNumber" answer (unless `setAnswer` set them): the host's
    /// camera while it shows its device, else the stand-in camera of
    /// `setCamera` (with the host camera's count while it waits, when
    /// known). Called without this side's lock.
    CameraState cameraState() const;
    /// The newest camera frame into `pixels` (RGBA bytes in memory, rows from
    /// the top) at the size `cameraState()` answers right after this call;
    /// false means no frame (the Java side returns null): the host camera's
    /// frame, none while it waits, else the stand-in's moving test pattern.
    /// Only called while the camera runs, without this side's lock.
    bool fillCameraFrame(std::vector<std::uint32_t>& pixels);
    /// Runs `go` after the gate (at once when it is off).
    void guarded(const std::string& what, std::function<void()> go,
                 std::function<void()> refuse = {});
    /// A copy of the picture at `path` in this side's own folder, or `path`
    /// itself (with a trace line) when it cannot be copied.
    std::string holdPicture(const std::string& path);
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

    bool gateEnabled_ = false;
    unsigned gateSeed_ = 1;
    unsigned heldCount_ = 0;
    std::string heldFolder_; // made at the first copy; removed with this side

    std::mutex frameMutex_;                   // guards cameraPixels_
    std::vector<std::uint32_t> cameraPixels_; // reused for every frame
    std::unique_ptr<CameraSource> camera_;    // the host's own; null: the stand-in alone
};

} // namespace zb::common
