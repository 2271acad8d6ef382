/*
 * Carries out on a desktop what the game asks of its Java side: pages, gallery, saving, sharing
 * and mail. Handlers that may block pass a task to `runInBackground`, and the task works on its
 * own copies of the arguments, not on this object. Gallery and share results go back to the game
 * through `postNativeCallback`; the other tasks only trace their failures. The worker list is
 * shared between starting a task and the destructor, so `workersMutex_` guards it.
 */
#include "hosts/desktop/DesktopJavaSide.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "hosts/common/ExitConfirmation.h"
#include "hosts/common/MailSubject.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/common/OutsidePages.h"
#include "hosts/desktop/ChildProcess.h"
#include "hosts/desktop/DesktopCamera.h"

namespace zb::desktop {

namespace fs = std::filesystem;

namespace {

// An unset or empty HOME falls back to `Pictures` under the current directory.
fs::path picturesFolder() {
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / "Pictures";
}

// The ending is compared in lower case, so `A.JPG` counts. The cast to unsigned char is needed
// because `tolower` is undefined for negative values.
bool isPicture(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// "20250101-120000", local time, for file and folder names.
std::string timestamp() {
    // `localtime_r` fills a local struct; plain `localtime` shares one static buffer, which the
    // worker threads calling this could overwrite for each other.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// `folder/stem.ext`, or `folder/stem-2.ext` and so on when taken (a name
// that cannot be checked counts as taken).
fs::path freeName(const fs::path& folder, const std::string& stem, const std::string& ext) {
    fs::path candidate = folder / (stem + ext);
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec) || ec; ++n) {
        // Bounds the search when every name is taken or cannot be checked: the last candidate ends
        // in `-1000` and is returned as it is.
        if (n > 1000)
            break; // copy_file then fails on the taken name and says so
        candidate = folder / (stem + "-" + std::to_string(n) + ext);
    }
    return candidate;
}

// The chosen file of the gallery: zenity's choice, else the newest picture
// in ~/Pictures; empty for a cancel.
std::string chooseGalleryPicture() {
    // Blocks until the player closes the chooser, so it belongs on a worker thread. The newest
    // picture is used only when zenity is absent or could not be started, not when the player
    // cancels.
    if (findProgram("zenity")) {
        ChildResult r =
            runProgram({"zenity", "--file-selection", "--title=Choose a picture",
                        "--file-filter=Pictures | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG"});
        if (r.started) {
            std::string path = r.output;
            // The program's output ends in a line break, which would otherwise count as part of
            // the file name.
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
                path.pop_back();
            std::error_code ec;
            if (r.status == 0 && fs::is_regular_file(path, ec))
                return path;
            return {}; // the chooser was closed: a cancel
        }
    }
    std::error_code ec;
    fs::path newest;
    fs::file_time_type newestTime{};
    // With `ec`, a missing or unreadable folder gives an empty range instead of an exception, and
    // the result is an empty path.
    for (const auto& entry : fs::directory_iterator(picturesFolder(), ec)) {
        if (!entry.is_regular_file(ec) || !isPicture(entry.path()))
            continue;
        auto time = entry.last_write_time(ec);
        // The first picture is taken whatever its time, because the default `newestTime` is the
        // file clock's epoch, which may lie later than real file times.
        if (!ec && (newest.empty() || time > newestTime)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest.string();
}

// Copies `picture` into a new outbox folder with `message`; false on failure.
bool putInOutbox(const fs::path& outbox, const std::string& kind, const std::string& picture,
                 const std::string& message) {
    std::error_code ec;
    // Checked before the folder is made, so a missing picture leaves no empty folder behind.
    if (!fs::is_regular_file(picture, ec)) {
        ze::log("desktop: cannot put '%s' in the outbox: no such picture", picture.c_str());
        return false;
    }
    fs::path folder = freeName(outbox, timestamp() + "-" + kind, "");
    fs::create_directories(folder, ec);
    if (ec) {
        ze::log("desktop: cannot make the outbox folder %s: %s", folder.c_str(),
                ec.message().c_str());
        return false;
    }
    fs::copy_file(picture, folder / fs::path(picture).filename(), ec);
    if (ec) {
        ze::log("desktop: cannot copy '%s' to the outbox: %s", picture.c_str(),
                ec.message().c_str());
        return false;
    }
    std::ofstream text(folder / "message.txt");
    text << message << "\n";
    // Flushing here brings out write errors while they can still be returned; the destructor would
    // write the rest without telling anyone. A file that could not be opened fails this test too.
    if (!text.flush()) {
        ze::log("desktop: cannot write the message in %s", folder.c_str());
        return false;
    }
    ze::log("desktop: %s put in %s", kind.c_str(), folder.c_str());
    return true;
}

} // namespace

// A given asker wins over zenity; with neither, `dialogGate_` stays null and `askGrownUp` uses the
// base class's gate. The camera is handed over only if it has a device, otherwise the base class
// keeps its own source.
DesktopJavaSide::DesktopJavaSide(ParentalGate::Asker gateAsker) {
    // Without a capture device the stand-in side's camera answers: the
    // moving test pattern of two cameras.
    auto camera = std::make_unique<DesktopCamera>(DesktopCamera::findDevices("/dev"));
    if (camera->hasDevices())
        setCameraSource(std::move(camera));
    if (!gateAsker && findProgram("zenity"))
        gateAsker = ParentalGate::askInZenity;
    if (gateAsker)
        dialogGate_ = std::make_unique<ParentalGate>(std::move(gateAsker));
    setGateEnabled(true);
    setGateSeed(std::random_device{}());
}

void DesktopJavaSide::askGrownUp(const std::string& what, std::function<void()> pass,
                                 std::function<void()> refuse) {
    if (dialogGate_)
        dialogGate_->ask(what, std::move(pass), std::move(refuse));
    else
        JavaSide::askGrownUp(what, std::move(pass), std::move(refuse));
}

// Helpers are ended first, because a worker inside `runProgram` is waiting for one. The wait is at
// most 100 rounds of 10 ms, one second in all, and stops early once every worker is done.
DesktopJavaSide::~DesktopJavaSide() {
    terminateChildren();
    std::lock_guard lock(workersMutex_);
    // Helper programs end at once; a dialog waits for the player, so give
    // the workers a moment and leave the ones that still wait.
    for (int i = 0; i < 100; ++i) {
        bool allDone = true;
        for (const Worker& w : workers_)
            allDone = allDone && w.done->load();
        if (allDone)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (Worker& w : workers_) {
        // `done` is the last thing a worker sets, so this join returns almost at once.
        if (w.done->load()) {
            w.thread.join();
        } else {
            ze::log("desktop: leaving while a dialog is still open");
            // Destroying a thread that is neither joined nor detached ends the process through
            // `std::terminate`. The detached worker shares ownership of its `done` flag, so the
            // flag outlives the list.
            w.thread.detach();
        }
    }
}

// The flag is shared by the list entry and the thread, so either may go first. The lock covers
// both the clean-up and the insertion.
bool DesktopJavaSide::runInBackground(std::function<void()> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(workersMutex_);
    // Finished workers are joined as new ones start, so the list stays short.
    std::erase_if(workers_, [](Worker& w) {
        if (!w.done->load())
            return false;
        w.thread.join();
        return true;
    });
    // `std::thread` throws when the system gives it no thread; the caller then gets false and
    // `work` has not run.
    try {
        workers_.push_back({std::thread([work = std::move(work), done] {
                                try {
                                    work();
                                } catch (const std::exception& e) {
                                    // An exception that escaped the thread's function would end
                                    // the whole process, so it is traced here and `done` is still
                                    // set afterwards.
                                    ze::log("desktop: a background task failed: %s", e.what());
                                }
                                done->store(true);
                            }),
                            done});
    } catch (const std::exception& e) {
        ze::log("desktop: cannot start a background task: %s", e.what());
        return false;
    }
    return true;
}

std::string DesktopJavaSide::pageFor(const std::string& method) {
    return common::outsidePageFor(method);
}

void DesktopJavaSide::onExitDialog() {
    common::ExitConfirmation::open();
}

// An empty URL means there is no page for this method, and nothing happens. xdg-open is looked up
// before a thread is started, so without it the address is only traced.
void DesktopJavaSide::onOpenPage(const std::string& method) {
    std::string url = pageFor(method);
    if (url.empty())
        return;
    if (!findProgram("xdg-open")) {
        ze::log("desktop: outside page %s: %s (no xdg-open to open it)", method.c_str(),
                url.c_str());
        return;
    }
    runInBackground([url] {
        ChildResult r = runProgram({"xdg-open", url});
        if (!r.started || r.status != 0)
            ze::log("desktop: xdg-open could not open %s", url.c_str());
    });
}

void DesktopJavaSide::onOpenGallery() {
    runInBackground([] {
        std::string path = chooseGalleryPicture();
        // Empty covers a closed chooser, a choice that is not a regular file and a Pictures folder
        // without pictures; the game hears a cancel for each.
        if (path.empty())
            common::postNativeCallback("selectPhotoCancel");
        else
            common::postNativeCallback("selectPhotoOk", path);
    });
}

void DesktopJavaSide::onSaveToGallery(const std::string& path) {
    runInBackground([path] {
        std::error_code ec;
        fs::path folder = picturesFolder() / "Zimbarelle";
        fs::create_directories(folder, ec);
        fs::path target = freeName(folder, "zimbarelle-" + timestamp(), ".png");
        // This call overwrites `ec`, so a folder that could not be made shows up here as a failed
        // copy. The source is copied byte for byte, and the target is named `.png` whatever the
        // source is called.
        fs::copy_file(path, target, ec);
        if (ec)
            ze::log("desktop: cannot save '%s' to %s: %s", path.c_str(), folder.c_str(),
                    ec.message().c_str());
        else
            ze::log("desktop: saved %s", target.c_str());
    });
}

void DesktopJavaSide::onSaveGalleryOkDialog() {
    runInBackground([] {
        // The box blocks until it is closed, hence the worker. A result other than 0 means it
        // could not be shown, and the trace line takes its place.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Zimbarelle",
                                     "The picture is in your Pictures folder.", nullptr) != 0)
            ze::log("desktop: the picture is in ~/Pictures/Zimbarelle");
    });
}

void DesktopJavaSide::onShare(const std::string& method, const std::string& path) {
    fs::path outbox = fs::path(ze::FileUtils::shared().getWritablePath()) / "outbox";
    // Any method other than `sharedWeiBo` gets the Facebook text.
    std::string service = method == "sharedWeiBo" ? "Sina Weibo" : "Facebook";
    // The review waits for the outcome: one is reported on every path.
    bool started = runInBackground([outbox, method, path, service] {
        bool ok = false;
        // Caught here and not left to `runInBackground`, which would trace the exception but skip
        // the callback below. `ok` stays false, so the game hears `shareFailed`.
        try {
            ok = putInOutbox(outbox, method, path,
                             "Shared to " + service + ": my Zimbarelle picture");
        } catch (const std::exception& e) {
            ze::log("desktop: the share failed: %s", e.what());
        }
        common::postNativeCallback(ok ? "shareComplete" : "shareFailed");
    });
    // The task never ran in this case, so its own callback cannot come as well and the game gets a
    // single outcome.
    if (!started)
        common::postNativeCallback("shareFailed");
}

// The path and subject are worked out on the calling thread and copied into the task. Unlike a
// share, the result is not reported to the game; `putInOutbox` traces success and failure itself.
void DesktopJavaSide::onSendEmail(const std::string& method, const std::string& path) {
    fs::path outbox = fs::path(ze::FileUtils::shared().getWritablePath()) / "outbox";
    std::string subject = common::mailSubjectFor(method);
    runInBackground([outbox, method, path, subject] {
        putInOutbox(outbox, method, path, "Subject: " + subject);
    });
}

} // namespace zb::desktop
