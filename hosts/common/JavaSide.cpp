#include "hosts/common/JavaSide.h"

#include <charconv>
#include <filesystem>
#include <variant>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/dialogs/ParentalGate.h"
#include "engine/platform/Jni.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/common/TestPattern.h"

namespace zb::common {

using ze::debug::Json;

namespace {
// A marker entry that tells this side's table from any other stand-in table
// (a freed table's address may be reused by a new, empty one).
constexpr const char* kMarkerClass = "zb/host/JavaSide";
constexpr const char* kMarkerMethod = "installed";
constexpr const char* kMarkerSignature = "()I";
} // namespace

// Compares backend_ only as an address and reads through the engine's current pointer, because
// backend_ may dangle once the engine has replaced the table.
ze::StandInJniBackend* JavaSide::ours() const {
    ze::StandInJniBackend* current = ze::Jni::standIn();
    if (!current || current != backend_ ||
        !current->isRegistered(kMarkerClass, kMarkerMethod, kMarkerSignature))
        return nullptr;
    return current;
}

JavaSide::JavaSide() = default;

JavaSide::~JavaSide() {
    // The table's functions point at this object: leave an empty table behind.
    if (ours())
        ze::Jni::setBackend(nullptr);
    if (!heldFolder_.empty()) {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(heldFolder_, ec);
    }
}

std::string JavaSide::holdPicture(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (heldFolder_.empty()) {
        heldFolder_ = (fs::path(ze::FileUtils::shared().getWritablePath()) / "held").string();
        fs::remove_all(heldFolder_, ec); // left by a run that did not end
    }
    // A numbered folder for each copy keeps the file's own name and keeps copies apart: holding
    // "a.png" twice gives "held/1/a.png" and "held/2/a.png".
    fs::path folder = fs::path(heldFolder_) / std::to_string(++heldCount_);
    fs::path copy = folder / fs::path(path).filename();
    // This call sets ec anew, so a failed clean-up above does not count as a failed copy.
    fs::create_directories(folder, ec);
    if (!ec)
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        ze::log("java side: cannot hold a copy of '%s': %s", path.c_str(), ec.message().c_str());
        return path;
    }
    return copy.string();
}

void JavaSide::askGrownUp(const std::string& what, std::function<void()> pass,
                          std::function<void()> refuse) {
    // Both functions are copied into the callback, not moved, because refuse is still needed below
    // when no gate opens.
    ze::ParentalGate* gate =
        ze::ParentalGate::ask(what, nextGateSeed(), [pass, refuse](bool passed) {
            if (passed)
                pass();
            else if (refuse)
                refuse();
        });
    if (!gate && refuse)
        refuse();
}

void JavaSide::guarded(const std::string& what, std::function<void()> go,
                       std::function<void()> refuse) {
    // With the gate off, go runs before this call returns and refuse is dropped.
    if (!gateEnabled_) {
        go();
        return;
    }
    askGrownUp(what, std::move(go), std::move(refuse));
}

void JavaSide::install() {
    if (ours())
        return;
    auto backend = std::make_unique<ze::StandInJniBackend>();
    backend->registerStatic(kMarkerClass, kMarkerMethod, kMarkerSignature,
                            [](const std::vector<ze::JniArg>&) { return ze::JniResult(1); });
    for (const JavaMethod& method : javaMethods()) {
        // Captures this as a bare pointer, which is why the destructor takes the table down. The
        // reference to method stays good because the list is static.
        auto function = [this, &method](const std::vector<ze::JniArg>& args) {
            return answer(method, args);
        };
        if (method.isStatic)
            backend->registerStatic(method.classPath, method.name, method.signature, function);
        else
            backend->registerInstance(method.classPath, method.name, method.signature, function);
    }
    // The address must be taken before the move below empties the unique_ptr.
    backend_ = backend.get();
    ze::Jni::setBackend(std::move(backend));
    // Has to follow setBackend, since it finds the table through ours(). A new table has every
    // method registered, so the ones set missing earlier are taken out again here.
    applyMissing();
}

void JavaSide::setAnswer(const std::string& method, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (method == "getCameraData") {
        // Any value other than "null" turns the frames back on.
        cameraDataNull_ = value == "null";
        return;
    }
    int number = 0;
    auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be one number that fits an int: "12" is taken, while "12px", "+5" and an
    // empty text are refused and leave the earlier answer in place.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size()) {
        ze::log("java side: answer '%s' for %s is not a whole number", value.c_str(),
                method.c_str());
        return;
    }
    intAnswers_[method] = number;
}

void JavaSide::setMissing(const std::string& method) {
    {
        // The lock ends with this block because applyMissing takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(mutex_);
        missing_.insert(method);
    }
    applyMissing();
}

void JavaSide::applyMissing() {
    ze::StandInJniBackend* backend = ours();
    if (!backend)
        return;
    std::set<std::string> missing;
    {
        std::lock_guard lock(mutex_);
        missing = missing_;
    }
    // Works on a copy, so the table is changed without the lock held. Names outside the method
    // list are skipped.
    for (const std::string& name : missing)
        if (const JavaMethod* method = findJavaMethod(name))
            backend->unregister(method->classPath, method->name, method->signature);
}

void JavaSide::setCamera(int width, int height, bool front, int count) {
    std::lock_guard lock(mutex_);
    cameraWidth_ = width;
    cameraHeight_ = height;
    cameraFront_ = front;
    cameraCount_ = count;
}

// Takes no lock itself: the caller must already hold mutex_.
int JavaSide::intAnswer(const std::string& method, int fallback) const {
    auto it = intAnswers_.find(method);
    return it == intAnswers_.end() ? fallback : it->second;
}

CameraState JavaSide::cameraState() const {
    // The host's camera is asked before mutex_ is taken, so its code never runs under this side's
    // lock.
    CameraSource::Showing showing = camera_ ? camera_->showing() : CameraSource::Showing::Pattern;
    if (showing == CameraSource::Showing::Device)
        return camera_->state();
    // Before the host camera's first frame only its number of cameras is known.
    int waitingCount = showing == CameraSource::Showing::Waiting ? camera_->state().count : 0;
    std::lock_guard lock(mutex_);
    return {cameraWidth_, cameraHeight_, cameraFront_,
            waitingCount > 0 ? waitingCount : cameraCount_};
}

void JavaSide::switchCamera() {
    if (camera_ && camera_->switchToNext())
        return;
    std::lock_guard lock(mutex_);
    if (cameraCount_ >= 2)
        cameraFront_ = !cameraFront_;
}

bool JavaSide::fillCameraFrame(std::vector<std::uint32_t>& pixels) {
    switch (camera_ ? camera_->showing() : CameraSource::Showing::Pattern) {
    case CameraSource::Showing::Device:
        return camera_->latestFrame(pixels);
    case CameraSource::Showing::Waiting:
        return false;
    case CameraSource::Showing::Pattern:
        break;
    }
    std::lock_guard lock(mutex_);
    // The frame number goes up with each pattern drawn, which is what makes the pattern move.
    fillTestPattern(pixels, cameraWidth_, cameraHeight_, cameraFrame_++, cameraFront_);
    return true;
}

ze::JniResult JavaSide::answer(const JavaMethod& method, const std::vector<ze::JniArg>& args) {
    const std::string& name = method.name;
    std::string text;
    // Only the first argument is looked at; text stays empty when there is none or it is not a
    // string.
    if (!args.empty())
        if (const std::string* s = std::get_if<std::string>(&args[0]))
            text = *s;

    // Queries answer from the state; the lock is not held while hooks run,
    // so a hook may call back into this side.
    if (method.signature == "()I") {
        // Must come before the lock: cameraState() takes mutex_ itself and would deadlock under
        // it.
        CameraState camera = cameraState();
        std::lock_guard lock(mutex_);
        if (name == "cameraNumber")
            return intAnswer(name, camera.count);
        if (name == "isFrontCamera")
            return intAnswer(name, camera.front ? 1 : 0);
        if (name == "previewWidth")
            return intAnswer(name, camera.width);
        if (name == "previewHeight")
            return intAnswer(name, camera.height);
        return 0;
    }
    if (name == "getCameraData") {
        {
            std::lock_guard lock(mutex_);
            // A stopped camera has no frame, as on a phone.
            if (cameraDataNull_ || !cameraRunning_)
                return {};
        }
        // Held until the pixels are copied into the result, since the next frame reuses the
        // buffer. fillCameraFrame may take mutex_ inside this lock, so the block above lets mutex_
        // go first.
        std::lock_guard frameLock(frameMutex_);
        if (!fillCameraFrame(cameraPixels_))
            return {};
        // Each pixel keeps its 32 bits and only turns signed: 0xFFFFFFFF becomes -1.
        return std::vector<std::int32_t>(cameraPixels_.begin(), cameraPixels_.end());
    }
    if (name == "startCamera") {
        {
            std::lock_guard lock(mutex_);
            cameraRunning_ = true;
        }
        if (camera_)
            camera_->start();
    } else if (name == "finishCamera") {
        {
            std::lock_guard lock(mutex_);
            cameraRunning_ = false;
        }
        if (camera_)
            camera_->stop();
    } else if (name == "switchCamera") {
        switchCamera();
    } else if (name == "exitDialog") {
        onExitDialog();
    } else if (name == "openGrownUpsCorner") {
        guarded(name, [this] { onOpenGrownUpsCorner(); });
    } else if (name == "openGallery") {
        onOpenGallery();
    } else if (name == "saveToGallry") {
        onSaveToGallery(holdPicture(text));
    } else if (name == "saveGalleryOkDialog") {
        onSaveGalleryOkDialog();
    } else if (name == "sharedFB" || name == "sharedWeiBo") {
        // The picture is copied while the lambda is being made, before the question is shown, so a
        // file rewritten during the question does not change what is shared.
        guarded(
            name, [this, name, held = holdPicture(text)] { onShare(name, held); },
            [] { postNativeCallback("shareCancel"); });
    } else if (name == "sendEmail" || name == "sendTrophyEmail") {
        // No refuse step is given, so a refused mail ends without any callback to the game.
        guarded(name, [this, name, held = holdPicture(text)] { onSendEmail(name, held); });
    } else {
        // openFaceBook, openTwitter, openMoreGame, openTrophyPage, openGame, review
        guarded(name, [this, name] { onOpenPage(name); });
    }
    return {};
}

Json JavaSide::calls() const {
    Json out = Json::array();
    ze::StandInJniBackend* backend = ours();
    if (!backend)
        return out;
    for (const ze::JniCall& call : backend->calls()) {
        // The marker is this side's own entry, not a method of the game, and stays out of the
        // list.
        if (call.classPath == kMarkerClass)
            continue;
        Json c = Json::object();
        c["class"] = call.classPath;
        c["method"] = call.method;
        c["signature"] = call.signature;
        Json& args = c["args"] = Json::array();
        for (const ze::JniArg& arg : call.args) {
            if (const int* i = std::get_if<int>(&arg))
                args.push_back(*i);
            else
                args.push_back(std::get<std::string>(arg));
        }
        // The move comes last because args refers into c until the loop above is done.
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace zb::common
