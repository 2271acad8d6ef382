// Feeds arbitrary bytes to the atlas reader (property-list parsing, then the
// atlas checks): damage must be refused with a trace line, never crash or
// leak. An accepted atlas must hold only frames that pass its own checks.
//
// With ZE_FUZZ_SEED_DIR set, writes a seed corpus there (a trimmed and an
// untrimmed atlas, one with shared rectangles) and exits.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/render/SpriteAtlas.h"

namespace {

const char* const kHeader = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
)";

// Builds one frame entry of a seed atlas. The offsets are passed as text so that a value such as
// -150.5 reaches the file exactly as written; names go in unescaped, so they must not contain XML
// special characters.
std::string frame(const char* name, int x, int y, int w, int h, const char* ox, const char* oy,
                  int sw, int sh) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "<key>%s</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>%d"
                  "</integer><key>w</key><integer>%d</integer><key>h</key><integer>%d</integer>"
                  "<key>offsetX</key><real>%s</real><key>offsetY</key><real>%s</real>"
                  "<key>sourceW</key><integer>%d</integer><key>sourceH</key><integer>%d"
                  "</integer></dict>\n",
                  name, x, y, w, h, ox, oy, sw, sh);
    return text;
}

// A file that cannot be opened is skipped silently, so the seed directory has to exist beforehand.
void write(const std::string& path, const std::string& text) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

} // namespace

// The fuzzer calls this once before the first input. Trace lines are discarded, since refused
// inputs are the normal case here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ze::setLogSink([](std::string_view) {});
    if (const char* dir = std::getenv("ZE_FUZZ_SEED_DIR")) {
        std::string d = dir;
        // Small rectangles cut from a 600 x 600 source, with negative and fractional offsets.
        write(d + "/trimmed.plist",
              std::string(kHeader) +
                  "<dict><key>texture</key><string>heiniu_biaoqing.png</string>"
                  "<key>frames</key><dict>\n" +
                  frame("zhayan_bizi_0001.png", 0, 0, 64, 40, "0", "-120", 600, 600) +
                  frame("zhayan_zui_0001.png", 64, 0, 30, 20, "2.5", "-150.5", 600, 600) +
                  "</dict></dict></plist>\n");
        // Nothing is trimmed: the 72 x 76 rectangle equals the source size and the offsets are 0.
        // The texture key follows the frames here, which covers the other key order.
        write(d + "/untrimmed.plist",
              std::string(kHeader) + "<dict><key>frames</key><dict>\n" +
                  frame("paint_brush_01.png", 0, 0, 72, 76, "0", "0", 72, 76) +
                  "</dict><key>texture</key><string>pain_brush.png</string></dict></plist>\n");
        // Two names share the rectangle at (4, 4), and the texture path contains a directory.
        write(d + "/shared.plist",
              std::string(kHeader) +
                  "<dict><key>texture</key><string>a/b.png</string><key>frames</key><dict>\n" +
                  frame("a.png", 4, 4, 8, 8, "0", "0", 8, 8) +
                  frame("b.png", 4, 4, 8, 8, "0", "0", 8, 8) + "</dict></dict></plist>\n");
        // Ends the process so that a seeding run never starts fuzzing.
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<ze::Value> root = ze::PropertyList::parse(std::span(data, size), "fuzz.plist");
    // A list can parse well and still have a root that is no dictionary, which fromDictionary
    // could not take.
    if (root && root->isDictionary()) {
        std::optional<ze::SpriteAtlas> atlas =
            ze::SpriteAtlas::fromDictionary(*root->asDictionary(), "fuzz/atlas.plist");
        // Refusal is a valid outcome. Only an accepted atlas is checked, and abort turns a broken
        // promise into a crash the fuzzer reports.
        if (atlas) {
            if (atlas->texturePath.empty())
                std::abort();
            // Sizes must be above 0, while an origin of 0 is fine: a frame may start at the
            // texture's edge.
            for (const ze::SpriteAtlas::Frame& f : atlas->frames)
                if (f.rect.size.width <= 0 || f.rect.size.height <= 0 || f.rect.origin.x < 0 ||
                    f.rect.origin.y < 0 || f.sourceSize.width <= 0 || f.sourceSize.height <= 0)
                    std::abort();
        }
    }
    // The parsed tree goes first, then the pool's pending objects, so that no input leaves memory
    // behind for the next one.
    root.reset();
    ze::AutoreleasePool::current().drain();
    return 0;
}
