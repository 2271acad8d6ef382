#pragma once
// Pictures in memory: decoding PNG and JPEG, encoding PNG.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace ze {

/// A picture of 8-bit RGBA pixels with straight (not premultiplied) alpha,
/// rows from the top down, each row left to right, no padding.
///
/// Decoding detects the format from the bytes (PNG signature, JPEG start of
/// image), not from the file name. A picture is at most `kMaxSide` pixels on
/// a side and `kMaxPixels` pixels in all; larger ones are refused before any
/// pixel memory is taken.
class Image {
public:
    /// Longest side accepted, pixels.
    static constexpr int kMaxSide = 16384;
    /// Largest pixel count accepted (256 MiB of RGBA).
    static constexpr std::int64_t kMaxPixels = 64ll * 1024 * 1024;

    /// A `width` x `height` picture of transparent black. Both must be > 0
    /// and within the limits (asserts).
    Image(int width, int height);
    /// A picture from `pixels` (`width` x `height` x 4 bytes, asserts).
    Image(int width, int height, std::vector<std::uint8_t> pixels);

    /// Reads and decodes a PNG or JPEG file (a relative `path` is looked up
    /// in the asset roots, like `FileUtils::getFileData`). Nothing, and one
    /// trace line, when it is missing, not a regular file, truncated,
    /// corrupt, of another format or too large.
    [[nodiscard]] static std::optional<Image> loadFile(const std::string& path);
    /// Decodes PNG or JPEG bytes; `name` is used in the trace line only.
    [[nodiscard]] static std::optional<Image> decode(std::span<const std::uint8_t> bytes,
                                                     std::string_view name);

    /// A picture's size in pixels, read from its header.
    struct Dimensions {
        int width = 0;
        int height = 0;
    };
    /// The size of the PNG or JPEG file at `path` (looked up like
    /// `loadFile`), read from its header without decoding a pixel; nothing
    /// (with a trace line) when it is not a readable picture.
    [[nodiscard]] static std::optional<Dimensions> readDimensions(const std::string& path);

    /// The picture as PNG bytes (RGBA, 8 bits per channel); empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> encodePng() const;
    /// Writes the picture as a PNG file, durably (`writeFileDurably`): the
    /// old file stays whole until the new one is. False (with a trace line
    /// naming the cause) on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels, `width() * height() * 4` bytes.
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    /// The pixel at column `x`, row `y` from the top (asserts in range).
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    /// Reverses the row order (GL read-backs come bottom row first).
    void flipVertically();
    /// Divides colour by alpha (for pictures read back from premultiplied targets).
    void unpremultiplyAlpha();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace ze
