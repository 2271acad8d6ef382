/*
 * Captures video from a V4L2 device and turns its frames into RGBA words. V4l2Camera::open()
 * negotiates a format, maps the driver's buffers, queues them and starts the stream. read() then
 * takes one filled buffer, converts it with convertFrame() and queues it again, so the same few
 * buffers circulate between driver and program. Descriptor and mappings sit in small move-only
 * owners, so an early return releases what was gained so far.
 */
#include "hosts/desktop/V4l2Camera.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#include "engine/render/Image.h"

namespace zb::desktop {

namespace {

// Frames larger than this on a side are refused (a driver answering nonsense).
constexpr int kMaxSide = 8192;
// Buffers asked of the driver.
constexpr unsigned kBufferCount = 4;

// Copying the bytes gives the order R, G, B, A in memory on any machine, whereas building the word
// with shifts would tie the order to its endianness.
std::uint32_t packRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t bytes[4] = {r, g, b, 255};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint8_t clampByte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// BT.601 limited range, in 8.8 fixed point.
std::uint32_t yuvToRgba(int y, int u, int v) {
    // Luma 235 with U = V = 128 gives c = 298 * 219 = 65262, and (65262 + 128) >> 8 = 255, so
    // white; luma 16 gives 0. The added 128 rounds to nearest. Luma below 16 makes the sum
    // negative (luma 0 gives -19), which clampByte() lifts to 0.
    int c = 298 * (y - 16);
    int d = u - 128;
    int e = v - 128;
    return packRgba(clampByte((c + 409 * e + 128) >> 8),
                    clampByte((c - 100 * d - 208 * e + 128) >> 8),
                    clampByte((c + 516 * d + 128) >> 8));
}

// An ioctl that is retried when a signal interrupts it.
int xioctl(int fd, unsigned long request, void* arg) {
    int result = 0;
    do {
        result = ::ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

// Reads errno, so it has to be called straight after the failed call, before another call can
// change it.
std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The capabilities of the node itself (not of the whole card).
std::uint32_t nodeCapabilities(const v4l2_capability& caps) {
    // The driver fills device_caps only when it sets V4L2_CAP_DEVICE_CAPS; otherwise the card-wide
    // set is all there is.
    return (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
}

bool capturesByStreaming(const v4l2_capability& caps) {
    std::uint32_t c = nodeCapabilities(caps);
    // The single-planar capture flag is the one tested, in line with the
    // V4L2_BUF_TYPE_VIDEO_CAPTURE used in the requests of this code.
    return (c & V4L2_CAP_VIDEO_CAPTURE) && (c & V4L2_CAP_STREAMING);
}

std::optional<CaptureFormat> formatOf(std::uint32_t fourcc) {
    switch (fourcc) {
    case V4L2_PIX_FMT_YUYV:
        return CaptureFormat::Yuyv;
    case V4L2_PIX_FMT_RGB24:
        return CaptureFormat::Rgb24;
    case V4L2_PIX_FMT_BGR24:
        return CaptureFormat::Bgr24;
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
        return CaptureFormat::Mjpeg;
    default:
        return std::nullopt;
    }
}

// The device's best format for us, by the order of CaptureFormat.
std::optional<std::uint32_t> chooseFormat(int fd) {
    std::optional<std::uint32_t> best;
    int bestRank = 1000;
    // The driver ends its list by failing for the first index past the last format. The bound of
    // 256 ends the loop for a driver that never fails.
    for (std::uint32_t index = 0; index < 256; ++index) {
        v4l2_fmtdesc desc{};
        desc.index = index;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd, VIDIOC_ENUM_FMT, &desc) == -1)
            break;
        std::optional<CaptureFormat> format = formatOf(desc.pixelformat);
        // A lower rank wins: a device listing MJPEG (3) and then YUYV (0) ends up with YUYV. The
        // strict comparison keeps the first of two equal ranks, as with MJPEG and JPEG, which
        // share one.
        if (format && static_cast<int>(*format) < bestRank) {
            bestRank = static_cast<int>(*format);
            best = desc.pixelformat;
        }
    }
    return best;
}

// The number in "video12", or -1.
int nodeNumber(const std::string& name) {
    if (name.size() <= 5 || name.compare(0, 5, "video") != 0)
        return -1;
    int number = 0;
    for (std::size_t i = 5; i < name.size(); ++i) {
        // The limit is tested before multiplying, so number is at most 100000 below and the result
        // at most 1000009, well within an int.
        if (name[i] < '0' || name[i] > '9' || number > 100000)
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

} // namespace

bool convertFrame(CaptureFormat format, std::span<const std::uint8_t> bytes, int width, int height,
                  std::size_t stride, std::vector<std::uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (format == CaptureFormat::Mjpeg) {
        std::optional<ze::Image> image = ze::Image::decode(bytes, "camera frame");
        // The size has to match exactly, because the copy below takes w * h * 4 bytes from the
        // decoded picture.
        if (!image || image->width() != width || image->height() != height)
            return false;
        pixels.resize(w * h);
        std::memcpy(pixels.data(), image->data(), w * h * 4);
        return true;
    }
    const std::size_t pixelBytes = format == CaptureFormat::Yuyv ? 2 : 3;
    if (format == CaptureFormat::Yuyv && width % 2 != 0)
        return false; // pixels come in pairs
    const std::size_t rowBytes = w * pixelBytes;
    if (stride == 0)
        stride = rowBytes;
    // The last row may lack its padding. For 640x480 YUYV with a stride of 1344 this asks for 1344
    // * 479 + 1280 = 645056 bytes, not 645120. h - 1 cannot wrap, as the height was checked to be
    // positive.
    if (stride < rowBytes || bytes.size() < stride * (h - 1) + rowBytes)
        return false;
    // Resized only after the last check, since a refused frame must leave the caller's pixels
    // alone.
    pixels.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* in = bytes.data() + y * stride;
        std::uint32_t* out = pixels.data() + y * w;
        switch (format) {
        case CaptureFormat::Yuyv:
            for (std::size_t x = 0; x < w; x += 2, in += 4) {
                // Both pixels of a pair share one U and one V and differ only in Y, which is why
                // the loop steps by two pixels and four bytes.
                out[x] = yuvToRgba(in[0], in[1], in[3]);
                out[x + 1] = yuvToRgba(in[2], in[1], in[3]);
            }
            break;
        case CaptureFormat::Rgb24:
            for (std::size_t x = 0; x < w; ++x, in += 3)
                out[x] = packRgba(in[0], in[1], in[2]);
            break;
        case CaptureFormat::Bgr24:
            for (std::size_t x = 0; x < w; ++x, in += 3)
                out[x] = packRgba(in[2], in[1], in[0]);
            break;
        case CaptureFormat::Mjpeg:
            break; // decoded above
        }
    }
    return true;
}

std::vector<CaptureDevice> listCaptureDevices(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::pair<int, CaptureDevice>> found;
    std::error_code ec;
    // With ec given, a directory that cannot be opened yields an empty range instead of an
    // exception, and so an empty list.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        int number = nodeNumber(name);
        if (number < 0)
            continue;
        // Opened only to query it; the descriptor is closed at the end of each pass, also on
        // continue.
        UniqueFd fd(::open(entry.path().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        v4l2_capability caps{};
        if (!fd.valid() || xioctl(fd.get(), VIDIOC_QUERYCAP, &caps) == -1 ||
            !capturesByStreaming(caps))
            continue;
        // The card name is a field of 32 bytes, so strnlen keeps the read inside it even without a
        // terminating zero.
        const char* card = reinterpret_cast<const char*>(caps.card);
        found.push_back({number, {entry.path().string(), std::string(card, strnlen(card, 32))}});
    }
    // Sorted by number because sorting by name would put video10 before video2.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CaptureDevice> devices;
    for (auto& [number, device] : found)
        devices.push_back(std::move(device));
    return devices;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Leaving -1 behind keeps the source's destructor from closing the same descriptor again.
UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test, moving an object onto itself would close the descriptor and then keep its
    // dead number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

MappedBuffer::~MappedBuffer() {
    if (data_)
        ::munmap(data_, size_);
}

MappedBuffer::MappedBuffer(MappedBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedBuffer& MappedBuffer::operator=(MappedBuffer&& other) noexcept {
    if (this != &other) {
        // The old mapping has to go before the members are overwritten, since they hold its only
        // recorded address and size.
        if (data_)
            ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

std::optional<V4l2Camera> V4l2Camera::open(const std::string& path, int width, int height,
                                           std::string& error) {
    V4l2Camera camera;
    camera.fd_ = UniqueFd(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    const int fd = camera.fd_.get();
    if (fd < 0) {
        error = reason("cannot open");
        return std::nullopt;
    }
    v4l2_capability caps{};
    if (xioctl(fd, VIDIOC_QUERYCAP, &caps) == -1) {
        error = reason("not a video device");
        return std::nullopt;
    }
    if (!capturesByStreaming(caps)) {
        error = "cannot capture video by streaming";
        return std::nullopt;
    }
    std::optional<std::uint32_t> fourcc = chooseFormat(fd);
    if (!fourcc) {
        error = "offers none of YUYV, RGB24, BGR24, MJPEG";
        return std::nullopt;
    }

    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = static_cast<std::uint32_t>(width);
    fmt.fmt.pix.height = static_cast<std::uint32_t>(height);
    fmt.fmt.pix.pixelformat = *fourcc;
    // Asks for progressive frames, not interlaced fields.
    fmt.fmt.pix.field = V4L2_FIELD_NONE;
    if (xioctl(fd, VIDIOC_S_FMT, &fmt) == -1) {
        error = reason("VIDIOC_S_FMT");
        return std::nullopt;
    }
    // The driver may have chosen another size or even another format.
    std::optional<CaptureFormat> format = formatOf(fmt.fmt.pix.pixelformat);
    const std::uint32_t w = fmt.fmt.pix.width;
    const std::uint32_t h = fmt.fmt.pix.height;
    // read() passes these values to convertFrame() with each frame, so a size it would refuse,
    // such as a YUYV width of 641, is caught once here instead of making every frame fail.
    if (!format || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide ||
        (*format == CaptureFormat::Yuyv && w % 2 != 0)) {
        error = "the driver set an unusable format (" + std::to_string(w) + "x" +
                std::to_string(h) + ")";
        return std::nullopt;
    }
    camera.format_ = *format;
    camera.width_ = static_cast<int>(w);
    camera.height_ = static_cast<int>(h);
    // May exceed the packed row length when the driver pads its rows; 0 makes convertFrame()
    // assume packed rows.
    camera.stride_ = fmt.fmt.pix.bytesperline;

    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd, VIDIOC_REQBUFS, &request) == -1) {
        error = reason("VIDIOC_REQBUFS");
        return std::nullopt;
    }
    // The driver writes back how many buffers it granted, which may differ from kBufferCount, so
    // the loop below runs to request.count.
    if (request.count == 0) {
        error = "the driver gave no buffers";
        return std::nullopt;
    }
    // Mappings are appended in index order, because read() finds them by buffer.index. Each buffer
    // is also queued before the stream starts, as the driver fills only queued ones.
    for (std::uint32_t index = 0; index < request.count; ++index) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (xioctl(fd, VIDIOC_QUERYBUF, &buffer) == -1) {
            error = reason("VIDIOC_QUERYBUF");
            return std::nullopt;
        }
        void* data =
            ::mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
        if (data == MAP_FAILED) {
            error = reason("mmap");
            return std::nullopt;
        }
        // Handed to its owner before the next call that can fail, so that this mapping is released
        // on that path too.
        camera.buffers_.emplace_back(data, buffer.length);
        if (xioctl(fd, VIDIOC_QBUF, &buffer) == -1) {
            error = reason("VIDIOC_QBUF");
            return std::nullopt;
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(fd, VIDIOC_STREAMON, &type) == -1) {
        error = reason("VIDIOC_STREAMON");
        return std::nullopt;
    }
    // Set only after STREAMON succeeded; on the earlier returns stopStream() thus has nothing to
    // stop.
    camera.streaming_ = true;
    return camera;
}

V4l2Camera::~V4l2Camera() {
    stopStream();
}

V4l2Camera& V4l2Camera::operator=(V4l2Camera&& other) noexcept {
    if (this != &other) {
        // The order matters: the stream stops while the own descriptor is still open, the vector
        // move then unmaps the old buffers, and the assignment to fd_ closes the old device last.
        // A memberwise move in declaration order would close the device first.
        stopStream();
        buffers_ = std::move(other.buffers_);
        fd_ = std::move(other.fd_);
        streaming_ = std::exchange(other.streaming_, false);
        width_ = other.width_;
        height_ = other.height_;
        stride_ = other.stride_;
        format_ = other.format_;
    }
    return *this;
}

void V4l2Camera::stopStream() {
    // Both tests are needed. The defaulted move constructor copies streaming_, so a moved-from
    // camera can still have it true, and only its empty fd_ keeps it from issuing a STREAMOFF.
    if (streaming_ && fd_.valid()) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        xioctl(fd_.get(), VIDIOC_STREAMOFF, &type); // a device that went away fails here; fine
    }
    streaming_ = false;
}

V4l2Camera::Read V4l2Camera::read(std::vector<std::uint32_t>& pixels, int timeoutMs, int wakeFd,
                                  std::string& error) {
    // The wake descriptor takes the second slot, which the count passed to poll leaves out when
    // wakeFd is negative.
    pollfd fds[2] = {{fd_.get(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
    if (ready == -1) {
        // A signal ends the wait early and is reported like an expired time, not as a failure.
        if (errno == EINTR)
            return Read::Timeout;
        error = reason("poll");
        return Read::Failed;
    }
    // Waking wins over a frame that is ready at the same moment; that frame stays queued in the
    // driver. Nothing is read from wakeFd here, so it remains readable until someone else drains
    // it.
    if (wakeFd >= 0 && (fds[1].revents & POLLIN))
        return Read::Woken;
    if (ready == 0)
        return Read::Timeout;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        error = "the device stopped answering (unplugged?)";
        return Read::Failed;
    }

    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd_.get(), VIDIOC_DQBUF, &buffer) == -1) {
        // The device is open in non-blocking mode, so a dequeue without a finished frame returns
        // EAGAIN instead of waiting.
        if (errno == EAGAIN)
            return Read::Timeout;
        error = reason("VIDIOC_DQBUF");
        return Read::Failed;
    }
    // The index comes from the driver and is used to subscript buffers_ next.
    if (buffer.index >= buffers_.size()) {
        error = "the driver returned an unknown buffer";
        return Read::Failed;
    }
    std::span<const std::uint8_t> bytes = buffers_[buffer.index].bytes();
    // A compressed frame usually fills only part of its buffer. A count of 0, or one not below the
    // mapped size, leaves the whole mapping in use.
    if (buffer.bytesused > 0 && buffer.bytesused < bytes.size())
        bytes = bytes.first(buffer.bytesused);
    // Conversion has to finish before the buffer is queued again, as the driver may overwrite it
    // from then on. A damaged frame still goes on to the QBUF below; returning early would lose
    // one buffer per bad frame until the driver had none left to fill.
    bool converted = !(buffer.flags & V4L2_BUF_FLAG_ERROR) &&
                     convertFrame(format_, bytes, width_, height_, stride_, pixels);
    if (xioctl(fd_.get(), VIDIOC_QBUF, &buffer) == -1) {
        error = reason("VIDIOC_QBUF");
        return Read::Failed;
    }
    return converted ? Read::Frame : Read::Damaged;
}

} // namespace zb::desktop
