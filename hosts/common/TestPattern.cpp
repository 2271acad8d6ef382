/*
 * Paints each row in three layers, where a later one overwrites an earlier one: the scrolling
 * bars, the square, then the corner mark. No state is kept between calls; all movement comes from
 * the frame number.
 */
#include "hosts/common/TestPattern.h"

#include <cstring>

namespace zb::common {

namespace {

// Packs bytes so that they lie in memory as R, G, B, A on any byte order.
std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t bytes[4] = {r, g, b, 255};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

} // namespace

void fillTestPattern(std::vector<std::uint32_t>& pixels, int width, int height, unsigned frame,
                     bool front) {
    // Returning early also keeps the modulo by `width` below from dividing by zero.
    if (width <= 0 || height <= 0) {
        pixels.clear();
        return;
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // White, yellow, cyan, green, magenta, red, blue, black: the classic bars.
    const std::uint32_t bars[8] = {rgba(255, 255, 255), rgba(255, 255, 0), rgba(0, 255, 255),
                                   rgba(0, 255, 0),     rgba(255, 0, 255), rgba(255, 0, 0),
                                   rgba(0, 0, 255),     rgba(0, 0, 0)};
    int barWidth = width >= 8 ? width / 8 : 1;
    // The product is unsigned, so a very large frame number wraps instead of overflowing. At width
    // 640, frame 100 gives shift 200, and column 0 shows bar 200 / 80 = 2, cyan.
    int shift = static_cast<int>((frame * 2u) % static_cast<unsigned>(width));
    int side = (width < height ? width : height) / 6 + 1;
    int travel = (width < height ? width : height) - side;
    // At 640 x 480, `side` is 81 and `travel` 399, so the offset runs from 0 to 398 and then jumps
    // back. A 1 x 1 picture has no travel, and the test avoids a modulo by zero.
    int offset = travel > 0 ? static_cast<int>(frame % static_cast<unsigned>(travel)) : 0;
    const std::uint32_t white = rgba(255, 255, 255);
    const std::uint32_t black = rgba(0, 0, 0);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            int bar = ((x + shift) % width) / barWidth;
            // A width that is not a multiple of 8 leaves columns over: at 643, position 642 / 80
            // gives 8, which is held to the black bar.
            row[x] = bars[bar < 8 ? bar : 7];
        }
        if (y >= offset && y < offset + side)
            for (int x = offset; x < offset + side && x < width; ++x)
                row[x] = white;
        if (front && y < 8)
            for (int x = 0; x < 8 && x < width; ++x)
                row[x] = black;
    }
}

} // namespace zb::common
