#include "engine/render/Image.h"

#include <cassert>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

// libpng's simplified API: reports errors through png_image::message, no setjmp needed here.
#include <png.h>
// libjpeg (turbo): the classic API; JCS_EXT_RGBA is a libjpeg-turbo extension.
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/data/DurableFile.h"
#include "engine/data/FileUtils.h"

namespace ze {

// ---- construction and pixels -------------------------------------------------

Image::Image(int width, int height) : width_(width), height_(height) {
    assert(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           "image size out of range");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Image::Image(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    assert(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           "image size out of range");
    // Tests the member, because the parameter of the similar name has already been moved from.
    assert(pixels_.size() ==
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
           "pixel buffer does not match the image size");
}

Color4B Image::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel out of the image");
    // Rows have no padding, so in a picture 10 wide the pixel (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel out of the image");
    std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::flipVertically() {
    std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays, so the two memcpy ranges never overlap.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels_.data() + top * stride;
        std::uint8_t* b = pixels_.data() + bottom * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

void Image::unpremultiplyAlpha() {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        // Alpha 0 would divide by zero and holds no colour to recover; alpha 255 would leave the
        // values as they are.
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. A colour above its alpha would pass 255, as 200 at alpha 100 gives 510, so the
            // result is clamped.
            unsigned v = (pixels_[i + c] * 255u + a / 2) / a;
            pixels_[i + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

// ---- decoding ----------------------------------------------------------------

namespace {

// Both limits matter: 16384 x 4096 is exactly kMaxPixels and passes, while 16384 x 16384 passes
// the side test but has four times too many pixels. The 64-bit product cannot overflow, as the
// sides are checked first.
bool withinLimits(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= static_cast<std::uint64_t>(Image::kMaxSide) &&
           height <= static_cast<std::uint64_t>(Image::kMaxSide) &&
           width * height <= static_cast<std::uint64_t>(Image::kMaxPixels);
}

bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Result of either decoder. An empty error means success, and only then do the other fields count.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
};

void decodePng(std::span<const std::uint8_t> bytes, Decoded& out) {
    png_image image;
    // libpng expects the structure zeroed apart from the version before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        out.error = image.message;
        png_image_free(&image);
        return;
    }
    // Only the header has been read here, so an oversized picture is refused before its pixels
    // take any memory.
    if (!withinLimits(image.width, image.height)) {
        out.error = "too large (" + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + ")";
        png_image_free(&image);
        return;
    }
    // Asks libpng to convert whatever the file holds, such as palette, grey or 16-bit data, to
    // 8-bit RGBA. It must be set before PNG_IMAGE_SIZE, which computes the buffer size from the
    // format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is the layout Image uses.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        out.error = image.message;
        png_image_free(&image);
        return;
    }
    // No png_image_free on this path: finish_read has already released libpng's state.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
}

struct JpegErrorManager {
    jpeg_error_mgr base; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default error_exit, which would end the process. The cast back to
// JpegErrorManager works because base is its first member, and the jump is valid only while
// decodeJpegInto is still running.
[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Levels of 0 and above are trace messages and are dropped.
void jpegMessage(j_common_ptr info, int level) {
    // Warnings (level -1) include "Premature end of JPEG file" and corrupt
    // entropy data, after which libjpeg would hand out grey filler: refuse.
    if (level < 0)
        jpegFail(info);
}

// CMYK (4 bytes a pixel) to opaque RGBA in place: each colour is what its
// ink leaves of white, times what the black leaves.
void cmykToRgba(std::vector<std::uint8_t>& pixels, bool inverted) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned k = inverted ? pixels[i + 3] : 255u - pixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            unsigned left = inverted ? pixels[i + c] : 255u - pixels[i + c];
            pixels[i + c] = static_cast<std::uint8_t>((left * k + 127) / 255);
        }
        pixels[i + 3] = 255;
    }
}

// Only plain C objects live in this frame, so the longjmp of an error skips
// no destructor; the output buffer belongs to the caller. With `headerOnly`
// only the size is read.
bool decodeJpegInto(const std::uint8_t* data, std::size_t size, Decoded& out, char* message,
                    bool headerOnly = false) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (headerOnly) {
        out.width = static_cast<int>(info.image_width);
        out.height = static_cast<int>(info.image_height);
        jpeg_destroy_decompress(&info);
        return true;
    }
    if (!withinLimits(info.image_width, info.image_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "too large (%u x %u)", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Four-channel pictures (print-ready CMYK, or YCCK which the library
    // turns into CMYK) come out as CMYK and are made RGBA below.
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Pictures written by Adobe's tools store CMYK inverted (0 is full ink).
    bool inverted = info.saw_Adobe_marker;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    out.pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk)
        cmykToRgba(out.pixels, inverted);
    return true;
}

void decodeJpeg(std::span<const std::uint8_t> bytes, Decoded& out) {
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeJpegInto(bytes.data(), bytes.size(), out, message)) {
        out.error = message;
        // Drops the rows decoded before the error, so a truncated file yields no partial picture.
        out.pixels.clear();
    }
}

} // namespace

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    Decoded decoded;
    if (bytes.empty())
        decoded.error = "empty";
    else if (isPng(bytes))
        decodePng(bytes, decoded);
    else if (isJpeg(bytes))
        decodeJpeg(bytes, decoded);
    else
        decoded.error = "neither PNG nor JPEG";
    if (!decoded.error.empty()) {
        // The precision is needed because a string_view need not end in a null character.
        log("image: cannot decode '%.*s': %s", static_cast<int>(name.size()), name.data(),
            decoded.error.c_str());
        return std::nullopt;
    }
    // Both decoders have passed withinLimits by now, so the constructor's asserts hold.
    return Image(decoded.width, decoded.height, std::move(decoded.pixels));
}

std::optional<Image> Image::loadFile(const std::string& path) {
    // Read through the file utilities: a directory or an unreadable file is a
    // trace line and no image, never an exception out of a stream buffer.
    std::optional<std::vector<std::uint8_t>> bytes = FileUtils::shared().getFileData(path);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes, path);
}

std::optional<Image::Dimensions> Image::readDimensions(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = FileUtils::shared().getFileData(path);
    if (!bytes)
        return std::nullopt;
    std::string error;
    Dimensions size;
    if (isPng(*bytes)) {
        // The header chunk comes first, at a fixed place: its size is all
        // that is read.
        const std::uint8_t* p = bytes->data();
        auto be32 = [](const std::uint8_t* q) {
            return (std::uint32_t{q[0]} << 24) | (std::uint32_t{q[1]} << 16) |
                   (std::uint32_t{q[2]} << 8) | std::uint32_t{q[3]};
        };
        if (bytes->size() < 24 || std::memcmp(p + 12, "IHDR", 4) != 0 || be32(p + 16) > INT32_MAX ||
            be32(p + 20) > INT32_MAX) {
            error = "no PNG header";
        } else {
            size.width = static_cast<int>(be32(p + 16));
            size.height = static_cast<int>(be32(p + 20));
        }
    } else if (isJpeg(*bytes)) {
        char message[JMSG_LENGTH_MAX] = {};
        Decoded header;
        if (decodeJpegInto(bytes->data(), bytes->size(), header, message, true)) {
            size.width = header.width;
            size.height = header.height;
        } else {
            error = message;
        }
    } else {
        error = bytes->empty() ? "empty" : "neither PNG nor JPEG";
    }
    if (!error.empty()) {
        log("image: cannot read the size of '%s': %s", path.c_str(), error.c_str());
        return std::nullopt;
    }
    return size;
}

// ---- encoding ----------------------------------------------------------------

std::vector<std::uint8_t> Image::encodePng() const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // One pass into a buffer of the largest size such a picture can take:
    // measuring first would compress the whole picture twice. Fast
    // compression, no row filters: a 768 x 1024 stage photo encodes in a
    // fifth of the default's time for a sixth more bytes, still lossless.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels_.data(), 0, nullptr)) {
        log("image: cannot encode a %d x %d PNG: %s", width_, height_, image.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool Image::savePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes = encodePng();
    if (bytes.empty())
        return false;
    // Through a synced temporary file and a rename: a crash, a full disk or
    // a power cut leaves the old picture or the new one, never a cut one.
    DurableWrite written = writeFileDurably(path, bytes);
    if (!written) {
        log("image: %s", written.error.c_str());
        return false;
    }
    return true;
}

} // namespace ze
