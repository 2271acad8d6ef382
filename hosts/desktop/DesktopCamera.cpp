/*
 * Captures video on a worker thread and hands the newest frame to whoever asks, or a test pattern
 * once the device has failed or when there is none. The worker writes each good frame to latest_,
 * and latestFrame() copies it out; the mutex guards what they share. A failure sets failed_ and
 * ends the worker, but the camera still counts as running until stop(). The worker's thread object
 * and wake descriptor are used outside the mutex, so start(), stop() and switchToNext() must not
 * overlap.
 */
#include "hosts/desktop/DesktopCamera.h"

#include <chrono>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

#include "engine/base/Log.h"
#include "hosts/common/TestPattern.h"

namespace zb::desktop {

namespace {
// How long one wait for a frame lasts; the worker looks at the clock between.
constexpr int kPollMs = 200;
// Frames in a row that cannot be converted before the device counts as failed.
constexpr int kMaxDamaged = 10;

const char* formatName(CaptureFormat format) {
    switch (format) {
    case CaptureFormat::Yuyv:
        return "YUYV";
    case CaptureFormat::Rgb24:
        return "RGB24";
    case CaptureFormat::Bgr24:
        return "BGR24";
    case CaptureFormat::Mjpeg:
        return "MJPEG";
    }
    return "?";
}
} // namespace

DesktopCamera::DesktopCamera(std::vector<std::string> devices) : devices_(std::move(devices)) {}

DesktopCamera::~DesktopCamera() {
    // The worker uses this object's members, so it must be joined before they are destroyed.
    stop();
}

std::vector<std::string> DesktopCamera::findDevices(const std::string& dir) {
    std::vector<std::string> paths;
    for (CaptureDevice& device : listCaptureDevices(dir)) {
        // Logged first, because the next line moves the path out of the device.
        ze::log("camera: found %s (%s)", device.path.c_str(), device.name.c_str());
        paths.push_back(std::move(device.path));
    }
    if (paths.empty())
        ze::log("camera: no video capture device in %s; the camera shows a test pattern",
                dir.c_str());
    return paths;
}

int DesktopCamera::count() const {
    // With no device the test pattern counts as one camera.
    return devices_.empty() ? 1 : static_cast<int>(devices_.size());
}

bool DesktopCamera::isFront() const {
    std::lock_guard lock(mutex_);
    // The second device in the list plays the front camera; a single device, or a third one, is
    // not front.
    return devices_.size() >= 2 && index_ == 1;
}

int DesktopCamera::width() const {
    std::lock_guard lock(mutex_);
    return shownWidth_;
}

int DesktopCamera::height() const {
    std::lock_guard lock(mutex_);
    return shownHeight_;
}

bool DesktopCamera::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void DesktopCamera::start() {
    {
        std::lock_guard lock(mutex_);
        if (running_)
            return;
        running_ = true;
    }
    startWorker();
}

void DesktopCamera::stop() {
    {
        std::lock_guard lock(mutex_);
        if (!running_)
            return;
        running_ = false;
    }
    // Called with the mutex released: the worker takes it to store a frame or report a failure, so
    // joining under the lock could deadlock.
    stopWorker();
}

bool DesktopCamera::switchToNext() {
    bool restart = false;
    {
        std::lock_guard lock(mutex_);
        // A failed camera goes on even with fewer than two devices: with one, the index becomes (0
        // + 1) % 1 = 0 and the restart below tries the same device again.
        if (devices_.size() < 2 && !failed_)
            return true;
        if (!devices_.empty())
            index_ = (index_ + 1) % devices_.size();
        restart = running_;
    }
    if (restart) {
        stopWorker();
        startWorker();
    }
    return true;
}

common::CameraState DesktopCamera::state() const {
    return {width(), height(), isFront(), count()};
}

void DesktopCamera::startWorker() {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        // Forgets the previous device's failure and last frame, so that neither shows up under the
        // new one.
        failed_ = false;
        handedOut_ = false;
        latest_.clear();
        if (devices_.empty()) {
            failed_ = true; // the pattern; the missing device was reported when looked for
            return;
        }
        path = devices_[index_];
    }
    wake_ = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_.valid()) {
        fail(path, "no eventfd for the worker");
        return;
    }
    try {
        // The path and the descriptor are captured by value, so the worker never reads wake_ or
        // devices_ itself.
        worker_ = std::thread([this, path, wakeFd = wake_.get()] { capture(path, wakeFd); });
    } catch (const std::system_error& e) {
        fail(path, std::string("no worker thread: ") + e.what());
        wake_ = UniqueFd();
    }
}

void DesktopCamera::stopWorker() {
    // A worker that ended by itself after a failure is still joinable and must be joined before
    // worker_ takes a new thread.
    if (worker_.joinable()) {
        std::uint64_t one = 1;
        // An eventfd write only fails when the counter would overflow.
        if (::write(wake_.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one))
            ze::log("camera: cannot wake the capture thread");
        worker_.join();
    }
    // Closed only after the join, since the worker waits on this descriptor until it returns.
    wake_ = UniqueFd();
}

void DesktopCamera::fail(const std::string& path, const std::string& reason) {
    // Logged before locking, so the mutex is held just for the flag.
    ze::log("camera: %s: %s; showing a test pattern", path.c_str(), reason.c_str());
    std::lock_guard lock(mutex_);
    failed_ = true;
}

void DesktopCamera::capture(const std::string& path, int wakeFd) {
    std::string error;
    std::optional<V4l2Camera> camera = V4l2Camera::open(path, kWidth, kHeight, error);
    if (!camera) {
        fail(path, error);
        return;
    }
    ze::log("camera: %s streams %dx%d %s", path.c_str(), camera->width(), camera->height(),
            formatName(camera->format()));
    {
        std::lock_guard lock(mutex_);
        // Lets width() and height() give the device's real size before the first frame is
        // collected.
        if (!handedOut_) {
            shownWidth_ = camera->width();
            shownHeight_ = camera->height();
        }
    }
    using Clock = std::chrono::steady_clock;
    // The stall clock starts once the device is open, so time spent opening it doesn't count.
    Clock::time_point lastFrame = Clock::now();
    int damaged = 0;
    std::vector<std::uint32_t> pixels;
    for (;;) {
        switch (camera->read(pixels, kPollMs, wakeFd, error)) {
        case V4l2Camera::Read::Woken:
            return;
        case V4l2Camera::Read::Failed:
            fail(path, error);
            return;
        case V4l2Camera::Read::Frame: {
            std::lock_guard lock(mutex_);
            // The swap avoids a copy under the lock and gives the worker the older buffer to fill
            // next. A frame nobody collected is simply replaced.
            latest_.swap(pixels);
            latestWidth_ = camera->width();
            latestHeight_ = camera->height();
            damaged = 0;
            lastFrame = Clock::now();
            break;
        }
        case V4l2Camera::Read::Damaged:
            // Only a good frame resets the count, so timeouts between damaged frames don't break
            // the row.
            if (++damaged >= kMaxDamaged) {
                fail(path, std::to_string(kMaxDamaged) + " frames in a row could not be read");
                return;
            }
            break;
        case V4l2Camera::Read::Timeout:
            break;
        }
        // Damaged frames and timeouts leave lastFrame alone, so a device that sends only those
        // runs into this limit too.
        if (Clock::now() - lastFrame > std::chrono::milliseconds(kStallMs)) {
            fail(path, "no frame for " + std::to_string(kStallMs / 1000) + " s");
            return;
        }
    }
}

bool DesktopCamera::latestFrame(std::vector<std::uint32_t>& pixels) {
    std::lock_guard lock(mutex_);
    if (failed_) {
        // The pattern takes the size shown last, so a failure in mid-stream doesn't change the
        // picture's size. It moves on by one frame per call.
        common::fillTestPattern(pixels, shownWidth_, shownHeight_, patternFrame_++,
                                devices_.size() >= 2 && index_ == 1);
        return true;
    }
    // No frame has arrived since the worker started; `pixels` is left untouched.
    if (latest_.empty())
        return false;
    // Copied, not moved, so a caller faster than the device gets the same frame again.
    pixels = latest_;
    // The shown size changes together with the pixels handed out, so width() and height() don't
    // run ahead to a frame the caller hasn't got.
    shownWidth_ = latestWidth_;
    shownHeight_ = latestHeight_;
    handedOut_ = true;
    return true;
}

} // namespace zb::desktop
