#pragma once
// The desktop's camera: the machine's V4L2 capture devices, captured on a
// worker thread, with the moving test pattern whenever a device fails.

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/CameraSource.h"
#include "hosts/desktop/V4l2Camera.h"

namespace zb::desktop {

/// The camera that the desktop's Java side answers from.
///
/// The cameras are the given capture devices, in order; the first is in use
/// at first and `switchToNext` moves on, wrapping around. Which camera faces
/// the user cannot be known from the device, so with two devices or more
/// the second counts as the front camera and every other one as a back
/// camera; with one device it is a back camera.
///
/// `start` opens the device and streams on a worker thread; the calls of
/// the rendering thread never wait for the device. The worker converts each
/// frame to RGBA and keeps the latest one. Any failure (the device cannot be
/// opened, is not a capture device, an ioctl fails, the device goes away or
/// sends no frame for `kStallMs`) writes one trace line starting "camera: "
/// and the camera shows the moving test pattern (`fillTestPattern`) until it
/// is started again or switched. Without devices it is one back camera that
/// shows the pattern.
///
/// As the Java side's `CameraSource` it always shows its device: its own
/// test pattern stands in for a failed one.
class DesktopCamera final : public common::CameraSource {
public:
    /// The size asked of a device, pixels; also the pattern's size until a
    /// device has agreed on one.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    /// A streaming device without a frame for this long counts as failed.
    static constexpr int kStallMs = 5000;

    /// A camera over the device nodes `devices` (paths).
    explicit DesktopCamera(std::vector<std::string> devices);
    /// Stops the camera.
    ~DesktopCamera() override;
    DesktopCamera(const DesktopCamera&) = delete;
    DesktopCamera& operator=(const DesktopCamera&) = delete;

    /// The paths of the capture devices in `dir` (`listCaptureDevices`); one
    /// trace line when there is none.
    static std::vector<std::string> findDevices(const std::string& dir);

    /// True when there is at least one device.
    bool hasDevices() const { return !devices_.empty(); }
    /// The number of cameras: the devices, at least 1.
    int count() const;
    /// True while the camera in use counts as the front camera.
    bool isFront() const;
    /// The frame width that the latest frame had: that of the last frame
    /// `latestFrame` gave, else the device's agreed size, else `kWidth`.
    int width() const;
    /// The frame height, as `width`.
    int height() const;

    /// Starts streaming from the camera in use (nothing if running).
    void start() override;
    /// Stops streaming: wakes and joins the worker, which unmaps the buffers
    /// and closes the device (nothing if stopped).
    void stop() override;
    /// Moves to the next camera, streaming from it if running. With a
    /// single device this only retries a failed one. Always true: the
    /// switch is this camera's.
    bool switchToNext() override;
    /// True while running.
    bool isRunning() const;

    /// A copy of the latest frame into `pixels` (`width()` x `height()` RGBA
    /// words); the next test pattern frame after a failure. False while the
    /// device has sent no frame yet.
    bool latestFrame(std::vector<std::uint32_t>& pixels) override;

    /// Always its device (`Showing::Device`).
    Showing showing() const override { return Showing::Device; }
    /// `width()`, `height()`, `isFront()` and `count()`.
    common::CameraState state() const override;

private:
    void startWorker();
    void stopWorker();
    void capture(const std::string& path, int wakeFd);
    void fail(const std::string& path, const std::string& reason);

    const std::vector<std::string> devices_;
    std::thread worker_; // streams while running; rendering thread only
    UniqueFd wake_;      // an eventfd that tells the worker to stop

    mutable std::mutex mutex_; // guards everything below
    std::size_t index_ = 0;    // the camera in use
    bool running_ = false;
    bool failed_ = false;               // showing the pattern
    bool handedOut_ = false;            // latestFrame gave a device frame since start
    std::vector<std::uint32_t> latest_; // the worker's latest frame, empty before the first
    int latestWidth_ = 0;               // its size
    int latestHeight_ = 0;
    int shownWidth_ = kWidth; // what width() and height() answer
    int shownHeight_ = kHeight;
    unsigned patternFrame_ = 0;
};

} // namespace zb::desktop
