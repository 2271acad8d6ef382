#pragma once
// Test support: JPEG encoding (the engine only decodes JPEG) and PNG chunk
// surgery, to make good and damaged files in the tests themselves.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// libjpeg: the compressor, for test pictures.
#include <jpeglib.h>

#include "engine/render/Image.h"

namespace ze::test {

/// Compresses `height` rows of `width` four-channel pixels, `input`
/// colours, into a baseline JPEG at `quality`, stored as `stored` (or as
/// the library's default for `input`). `rowAt(y)` gives row `y`, top first.
template <class RowAt>
std::vector<std::uint8_t> compressJpeg(int width, int height, J_COLOR_SPACE input,
                                       std::optional<J_COLOR_SPACE> stored, int quality,
                                       RowAt rowAt) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = input;
    jpeg_set_defaults(&info);
    if (stored)
        jpeg_set_colorspace(&info, *stored);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rowAt(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

/// `image` as a baseline JPEG (alpha dropped).
inline std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality = 95) {
    return compressJpeg(image.width(), image.height(), JCS_EXT_RGBA, std::nullopt, quality,
                        [&](JDIMENSION y) { return image.data() + y * image.width() * 4; });
}

/// A `width` x `height` JPEG of one four-channel colour, stored as
/// `space` (JCS_CMYK or JCS_YCCK) with the Adobe marker that print tools
/// write: `cmyk` is ink as they store it, inverted (255 is no ink).
inline std::vector<std::uint8_t>
encodeFourChannelJpeg(int width, int height, const std::uint8_t (&cmyk)[4], J_COLOR_SPACE space) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = cmyk[i % 4];
    return compressJpeg(width, height, JCS_CMYK, space, 95, [&](JDIMENSION) { return row.data(); });
}

/// The CRC-32 of PNG chunks.
inline std::uint32_t pngCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

/// A PNG whose header claims `width` x `height` (valid CRC), no pixel data.
inline std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto put32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    std::vector<std::uint8_t> chunk = {'I', 'H', 'D', 'R'};
    put32(chunk, width);
    put32(chunk, height);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    put32(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    put32(png, pngCrc(chunk.data(), chunk.size()));
    return png;
}

inline std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace ze::test
