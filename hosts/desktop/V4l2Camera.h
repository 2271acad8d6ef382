#pragma once
// A video capture device through the Linux V4L2 interface: finding the
// devices, streaming from one, and turning its frames into RGBA pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zb::desktop {

/// Pixel layouts of captured frames that this host can show.
enum class CaptureFormat {
    Yuyv,  ///< packed 4:2:2, bytes Y0 U Y1 V for two pixels (BT.601, limited range)
    Rgb24, ///< bytes R G B per pixel
    Bgr24, ///< bytes B G R per pixel
    Mjpeg, ///< one JPEG picture per frame
};

/// Converts one captured frame of `width` x `height` pixels into `pixels`:
/// one word per pixel with the bytes R, G, B, A (alpha 255) in memory, rows
/// from the top, no padding. `stride` is the source's bytes per row (0: rows
/// without padding; ignored for Mjpeg). False, with `pixels` unchanged, when
/// the size is not positive, `bytes` is too short for it, or the JPEG does
/// not decode to that size.
bool convertFrame(CaptureFormat format, std::span<const std::uint8_t> bytes, int width, int height,
                  std::size_t stride, std::vector<std::uint32_t>& pixels);

/// A device node that captures video by streaming.
struct CaptureDevice {
    std::string path; ///< e.g. "/dev/video0"
    std::string name; ///< the driver's name for the card
};

/// The `video*` nodes of `dir` that can capture video and stream it, in the
/// order of their numbers. Nodes that cannot be opened or are not capture
/// devices (metadata nodes, outputs, other files) are left out silently.
std::vector<CaptureDevice> listCaptureDevices(const std::string& dir);

/// Owns a file descriptor and closes it. Move-only.
class UniqueFd {
public:
    /// Owns nothing.
    UniqueFd() = default;
    /// Owns `fd` (negative: nothing).
    explicit UniqueFd(int fd) : fd_(fd) {}
    /// Closes the descriptor.
    ~UniqueFd();
    /// Takes the descriptor of `other`, which then owns nothing.
    UniqueFd(UniqueFd&& other) noexcept;
    /// Closes the own descriptor and takes the one of `other`.
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    /// The descriptor, or -1.
    int get() const { return fd_; }
    /// True when a descriptor is owned.
    bool valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

/// Owns one memory mapping and unmaps it. Move-only.
class MappedBuffer {
public:
    /// Owns the mapping of `size` bytes at `data`.
    MappedBuffer(void* data, std::size_t size) : data_(data), size_(size) {}
    /// Unmaps the memory.
    ~MappedBuffer();
    /// Takes the mapping of `other`, which then owns nothing.
    MappedBuffer(MappedBuffer&& other) noexcept;
    /// Unmaps the own memory and takes the mapping of `other`.
    MappedBuffer& operator=(MappedBuffer&& other) noexcept;
    MappedBuffer(const MappedBuffer&) = delete;
    MappedBuffer& operator=(const MappedBuffer&) = delete;

    /// The mapped bytes (empty when nothing is owned).
    std::span<const std::uint8_t> bytes() const {
        return {static_cast<const std::uint8_t*>(data_), size_};
    }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

/// One V4L2 capture device, open and streaming. Owns the device's
/// descriptor and its mapped buffers; destroying it stops the stream,
/// unmaps the buffers and closes the device. Move-only.
class V4l2Camera {
public:
    /// What `read` found.
    enum class Read {
        Frame,   ///< a new frame is in the pixels
        Timeout, ///< no frame within the time
        Damaged, ///< a frame came but could not be converted; skipped
        Woken,   ///< the wake descriptor became readable
        Failed,  ///< the device failed or went away; the reason is in `error`
    };

    /// Opens `path` without blocking, checks that it captures by streaming,
    /// picks a format (YUYV, else RGB24, else BGR24, else MJPEG), asks for
    /// about `width` x `height`, maps its buffers and starts the stream.
    /// Nothing, with the reason in `error`, on any failure.
    static std::optional<V4l2Camera> open(const std::string& path, int width, int height,
                                          std::string& error);

    /// Stops the stream; the members then unmap and close.
    ~V4l2Camera();
    /// Takes over the device of `other`, which then owns nothing.
    V4l2Camera(V4l2Camera&& other) noexcept = default;
    /// Stops the own device and takes over the one of `other`.
    V4l2Camera& operator=(V4l2Camera&& other) noexcept;
    V4l2Camera(const V4l2Camera&) = delete;
    V4l2Camera& operator=(const V4l2Camera&) = delete;

    /// The negotiated frame width, pixels.
    int width() const { return width_; }
    /// The negotiated frame height, pixels.
    int height() const { return height_; }
    /// The negotiated pixel layout.
    CaptureFormat format() const { return format_; }

    /// Waits up to `timeoutMs` for the next frame, or until `wakeFd` (if not
    /// negative) becomes readable, and converts a frame into `pixels`
    /// (`convertFrame`).
    Read read(std::vector<std::uint32_t>& pixels, int timeoutMs, int wakeFd, std::string& error);

private:
    V4l2Camera() = default;
    void stopStream();

    // Declared first so that it is closed after the buffers are unmapped.
    UniqueFd fd_;
    std::vector<MappedBuffer> buffers_;
    bool streaming_ = false;
    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    CaptureFormat format_ = CaptureFormat::Yuyv;
};

} // namespace zb::desktop
