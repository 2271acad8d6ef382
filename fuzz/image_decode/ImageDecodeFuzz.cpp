// Feeds arbitrary bytes to the PNG and JPEG decoder: it must refuse damage
// with a trace line, never crash, leak or read out of bounds. Decoded
// pictures are encoded again to exercise the PNG writer.
//
// With ZE_FUZZ_SEED_DIR set, writes a seed corpus there (a PNG with alpha, a
// grey PNG, a baseline and a progressive JPEG, made by the engine's own code
// and libjpeg, and a CMYK and a YCCK JPEG as print tools write them) and exits.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

// libjpeg: the compressor, to make JPEG seeds.
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "tests/engine/render/ImageCodec.h"

namespace {

ze::Image pattern(int width, int height, bool grey) {
    ze::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto v = static_cast<std::uint8_t>((x * 37 + y * 11) & 0xff);
            image.setPixel(x, y,
                           grey ? ze::Color4B{v, v, v, 255}
                                : ze::Color4B{v, static_cast<std::uint8_t>(255 - v),
                                              static_cast<std::uint8_t>(x * 8),
                                              static_cast<std::uint8_t>(y * 16)});
        }
    return image;
}

std::vector<std::uint8_t> jpeg(const ze::Image& image, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.data() + info.next_scanline * image.width() * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

} // namespace

// Pictures up to the decoder's limit (256 MiB of pixels) are decoded: the
// sanitizer holds back freed memory of at most 64 MiB and gives the rest
// back soon, so a run of large pictures stays within the run's memory limit.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=64:allocator_release_to_os_interval_ms=1000";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ze::setLogSink([](std::string_view) {});
    if (const char* dir = std::getenv("ZE_FUZZ_SEED_DIR")) {
        std::string d = dir;
        write(d + "/rgba.png", pattern(13, 7, false).encodePng());
        write(d + "/grey.png", pattern(8, 8, true).encodePng());
        write(d + "/baseline.jpg", jpeg(pattern(16, 16, false), false));
        write(d + "/progressive.jpg", jpeg(pattern(24, 9, true), true));
        const std::uint8_t ink[4] = {255, 40, 160, 200};
        write(d + "/cmyk.jpg", ze::test::encodeFourChannelJpeg(12, 10, ink, JCS_CMYK));
        write(d + "/ycck.jpg", ze::test::encodeFourChannelJpeg(9, 17, ink, JCS_YCCK));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<ze::Image> image = ze::Image::decode(std::span(data, size), "fuzz");
    if (image && image->byteSize() <= 1u << 20) {
        std::vector<std::uint8_t> again = image->encodePng();
        if (again.empty())
            std::abort(); // a decoded picture must always encode
    }
    return 0;
}
