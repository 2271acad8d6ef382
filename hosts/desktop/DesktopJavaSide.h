#pragma once
// The Java side's services on a desktop: dialogs, a file chooser, the
// Pictures folder, an outbox for shares and mail, and the browser.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/JavaSide.h"
#include "hosts/desktop/ParentalGate.h"

namespace zb::desktop {

/// What a desktop does when the game calls its Java side.
///
/// - exit confirmation: the engine's dialog over the game
///   (`ExitConfirmation`); "Leave" sends the exit callback.
/// - gallery: a zenity file chooser where zenity exists, otherwise the
///   newest picture in ~/Pictures, otherwise a cancel.
/// - save to gallery: a copy in ~/Pictures/Zimbarelle.
/// - shares and mail: the picture and a short message in a new folder of
///   `outbox/` under the game's writable directory. A share always reports
///   one outcome: complete once the folder holds the picture, failed
///   otherwise (no picture, a folder that cannot be written, no thread to
///   do it on).
/// - outside pages: `xdg-open` where it exists, else a trace line.
/// - outside pages, shares, mail and the game's grown-ups' corner first
///   pass a grown-up's question: in
///   zenity where it exists (`ParentalGate`, the game waiting behind a
///   notice), otherwise the engine's gate drawn over the game
///   (`ze::ParentalGate`); a refused share reports a cancel.
/// - camera: the V4L2 capture devices found when this side is made
///   (`DesktopCamera`, this side's camera source), captured on a worker
///   thread; without any, the stand-in side's moving test pattern and its
///   answers (two cameras, 640 x 480). A device that fails shows the test
///   pattern too.
/// Slow work runs on threads of its own; every answer reaches the game
/// through the engine's render-thread queue.
///
/// Each service is one virtual function (`onShare`, `onSendEmail`,
/// `onOpenPage`, ...), so a subclass can put a check in front of it and
/// call this class's version when it passes.
class DesktopJavaSide : public common::JavaSide {
public:
    /// `gateAsker` answers the grown-up's question before outside pages,
    /// shares and mail (a scripted answer in tests); none: zenity where it
    /// exists, else the engine's gate over the game.
    explicit DesktopJavaSide(ParentalGate::Asker gateAsker = {});
    /// Ends helper programs still running and joins the worker threads. A
    /// worker still waiting for the player after a second (an open dialog)
    /// is left behind; the process is ending and takes it along.
    ~DesktopJavaSide() override;

    /// The URL this side opens for an outside page method ("openFaceBook", ...).
    static std::string pageFor(const std::string& method);

protected:
    void onExitDialog() override;
    void onOpenPage(const std::string& method) override;
    void onOpenGallery() override;
    void onSaveToGallery(const std::string& path) override;
    void onSaveGalleryOkDialog() override;
    void onShare(const std::string& method, const std::string& path) override;
    void onSendEmail(const std::string& method, const std::string& path) override;
    void askGrownUp(const std::string& what, std::function<void()> pass,
                    std::function<void()> refuse) override;

    /// Runs `work` on a new thread; false (with a trace line) when no
    /// thread could be started. An exception that leaves `work` is traced.
    bool runInBackground(std::function<void()> work);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex workersMutex_;
    std::vector<Worker> workers_;
    std::unique_ptr<ParentalGate> dialogGate_; // null: the engine's gate
};

} // namespace zb::desktop
