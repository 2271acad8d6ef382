/*
 * Turns UTF-8 text into an alpha bitmap in two passes: the first picks a face for each code point
 * and records pen positions and line widths, the second renders the glyphs into a bitmap sized
 * from those widths. A font name becomes a path in resolveFontFile, and faceFor turns the path
 * into an open FreeType face. System font lookups and faces are cached for the life of the
 * rasterizer, failures included, so a font installed later goes unnoticed. Pixel size and the
 * current glyph are state inside the shared faces, so two renders must not overlap.
 */
#include "engine/render/GlyphRasterizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

// FreeType: font loading and glyph rendering.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace ze {

namespace {

// Checked once the text is measured and before the alpha buffer is allocated, which caps that
// buffer at 4096 x 4096 = 16 MiB.
constexpr int kMaxBitmapSide = 4096;

// Names the game's assets use, mapped to free faces with the same metrics.
struct FontAlias {
    const char* name;
    const char* file;
};
// Keys must be lowercase: resolveFontFile lowers the requested name and then compares for
// equality.
constexpr FontAlias kAliases[] = {
    {"arial", "LiberationSans-Regular.ttf"},
    {"arialmt", "LiberationSans-Regular.ttf"},
    {"helvetica", "LiberationSans-Regular.ttf"},
    {"sans-serif", "LiberationSans-Regular.ttf"},
    {"arial bold", "LiberationSans-Bold.ttf"},
    {"arial-boldmt", "LiberationSans-Bold.ttf"},
    {"times new roman", "LiberationSerif-Regular.ttf"},
    {"serif", "LiberationSerif-Regular.ttf"},
    {"courier new", "LiberationMono-Regular.ttf"},
    {"monospace", "LiberationMono-Regular.ttf"},
};
constexpr const char* kDefaultFont = "LiberationSans-Regular.ttf";
// Tried in this order for each code point that the named font lacks.
constexpr const char* kFallbackFonts[] = {"wqy-microhei.ttc", "DejaVuSans.ttf"};

std::string lowercase(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which plain char can hold
    // for bytes above 0x7f.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isFontFileName(const std::string& name) {
    std::string lower = lowercase(name);
    auto endsWith = [&](const char* suffix) {
        std::size_t n = std::char_traits<char>::length(suffix);
        // The size test comes first, so the subtraction cannot wrap on names shorter than the
        // suffix.
        return lower.size() >= n && lower.compare(lower.size() - n, n, suffix) == 0;
    };
    return endsWith(".ttf") || endsWith(".ttc") || endsWith(".otf");
}

// Lists the directories in search order; findSystemFont stops at the first hit, so ZE_FONT_DIRS
// overrides the rest.
std::vector<std::string> fontDirectories() {
    std::vector<std::string> dirs;
    // Appends the suffix to each non-empty entry: "/a:/b" with "/fonts" gives "/a/fonts" and
    // "/b/fonts". After the last entry, start becomes size + 1, which ends the loop.
    auto split = [&](const char* list, const char* suffix) {
        std::string text = list;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(':', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                dirs.push_back(text.substr(start, end - start) + suffix);
            start = end + 1;
        }
    };
    if (const char* own = std::getenv("ZE_FONT_DIRS"))
        split(own, "");
    if (const char* home = std::getenv("XDG_DATA_HOME"))
        split(home, "/fonts");
    else if (const char* user = std::getenv("HOME"))
        dirs.push_back(std::string(user) + "/.local/share/fonts");
    const char* data = std::getenv("XDG_DATA_DIRS");
    split(data && *data ? data : "/usr/local/share:/usr/share", "/fonts");
    return dirs;
}

// One code point from UTF-8; malformed bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Needs i < text.size(). The lead byte is consumed before any check, so each call advances and
    // the loop in render ends on malformed text too.
    unsigned char lead = byte(i++);
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0 || lead > 0xf4)
        return 0xfffd;
    // The shifted mask keeps the payload bits of the lead: 0x1f, 0x0f or 0x07 for one, two or
    // three further bytes. For c3 a9 that is 3, then (3 << 6) | 0x29 = U+00E9.
    char32_t code = lead & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so c3 followed by 'A' reads as U+FFFD
        // and then 'A'.
        if (i >= text.size() || (byte(i) & 0xc0) != 0x80)
            return 0xfffd;
        code = (code << 6) | (byte(i++) & 0x3f);
    }
    return code;
}

// A glyph as measured. The index has meaning only within its face, which faces_ owns, and penX
// counts from the start of the line, before centring.
struct PlacedGlyph {
    FT_Face face;
    FT_UInt index;
    int penX;
};

} // namespace

GlyphRasterizer& GlyphRasterizer::shared() {
    static GlyphRasterizer rasterizer;
    return rasterizer;
}

GlyphRasterizer::GlyphRasterizer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("label: cannot initialise FreeType");
        library = nullptr;
    }
    library_ = library;
}

GlyphRasterizer::~GlyphRasterizer() {
    // Faces go before the library, because FT_Done_FreeType destroys the faces still open and
    // their pointers would then dangle. Null entries are files that failed to open.
    for (auto& [file, face] : faces_)
        if (face)
            FT_Done_Face(static_cast<FT_Face>(face));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::string GlyphRasterizer::findSystemFont(const std::string& fileName) {
    if (auto found = systemFonts_.find(fileName); found != systemFonts_.end())
        return found->second;
    std::string result;
    namespace fs = std::filesystem;
    for (const std::string& dir : fontDirectories()) {
        // With the error_code overloads, a missing or unreadable directory ends its own walk
        // instead of throwing, and the next directory is tried.
        std::error_code error;
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == fileName && it->is_regular_file(error)) {
                result = it->path().string();
                break;
            }
        }
        if (!result.empty())
            break;
    }
    // An empty result is stored as well, so a font that is not installed costs one walk of the
    // directories, not one per render.
    systemFonts_[fileName] = result;
    return result;
}

// "Arial" is lowered to "arial" and looked up as LiberationSans-Regular.ttf. An alias whose file
// is not installed gives an empty path, not the default font; an absolute path is returned without
// checking that it exists.
std::string GlyphRasterizer::resolveFontFile(const std::string& fontName) {
    if (isFontFileName(fontName)) {
        if (FileUtils::isAbsolutePath(fontName))
            return fontName;
        std::string asset = FileUtils::shared().fullPathForFilename(fontName);
        if (!asset.empty())
            return asset;
        // A bare system font file name ("DejaVuSans.ttf").
        return findSystemFont(fontName);
    }
    std::string lower = lowercase(fontName);
    for (const FontAlias& alias : kAliases)
        if (lower == alias.name)
            return findSystemFont(alias.file);
    return findSystemFont(kDefaultFont);
}

void* GlyphRasterizer::faceFor(const std::string& file) {
    if (file.empty() || !library_)
        return nullptr;
    if (auto found = faces_.find(file); found != faces_.end())
        return found->second;
    FT_Face face = nullptr;
    // Face index 0 means that a .ttc collection is used through its first face only.
    if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &face) != 0) {
        log("label: cannot open the font '%s'", file.c_str());
        face = nullptr;
    }
    // A null face is cached too, so a bad file is logged once and not opened again.
    faces_[file] = face;
    return face;
}

std::optional<GlyphRasterizer::Bitmap>
GlyphRasterizer::render(std::string_view text, const std::string& fontName, float size) {
    if (text.empty())
        return std::nullopt;
    std::vector<FT_Face> chain;
    if (auto* primary = static_cast<FT_Face>(faceFor(resolveFontFile(fontName))))
        chain.push_back(primary);
    else if (!reportedMissing_[fontName]) {
        // Limits the message to one per font name, since the same text may be rendered many times.
        reportedMissing_[fontName] = true;
        log("label: no font file for '%s'; drawing with the fallback fonts", fontName.c_str());
    }
    // Faces are cached by path, so comparing pointers keeps a fallback that was also the named
    // font from entering the chain twice.
    for (const char* fallback : kFallbackFonts)
        if (auto* face = static_cast<FT_Face>(faceFor(findSystemFont(fallback))))
            if (std::find(chain.begin(), chain.end(), face) == chain.end())
                chain.push_back(face);
    if (chain.empty()) {
        log("label: no font file for '%s'", fontName.c_str());
        return std::nullopt;
    }
    auto pixels = static_cast<FT_UInt>(std::clamp(std::lround(size), 1l, 1024l));
    // A cached face keeps the size of the previous render, so the whole chain must be resized
    // before metrics are read or glyphs loaded.
    for (FT_Face face : chain)
        FT_Set_Pixel_Sizes(face, 0, pixels);

    FT_Face primary = chain.front();
    // FreeType metrics are in 1/64 pixel, and the descender is negative. Rounding outward keeps
    // whole pixel rows: 1190 becomes 19, -250 becomes -4, and the line is at least 23 high.
    int ascender = static_cast<int>(std::ceil(primary->size->metrics.ascender / 64.0));
    int descender = static_cast<int>(std::floor(primary->size->metrics.descender / 64.0));
    int lineHeight = std::max(static_cast<int>(std::ceil(primary->size->metrics.height / 64.0)),
                              ascender - descender);

    // Measure: each line's glyphs with their pen positions.
    std::vector<std::vector<PlacedGlyph>> lines(1);
    std::vector<int> widths(1, 0);
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = nextCodePoint(text, i);
        if (code == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        // If no face has the character, index ends as 0 and the first face draws its missing-glyph
        // shape.
        FT_Face face = primary;
        FT_UInt index = 0;
        for (FT_Face candidate : chain) {
            index = FT_Get_Char_Index(candidate, code);
            if (index != 0) {
                face = candidate;
                break;
            }
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
            continue;
        lines.back().push_back({face, index, widths.back()});
        // Adding 32 before the shift rounds the advance to the nearest pixel: 680 / 64 = 10.6
        // gives (680 + 32) >> 6 = 11.
        widths.back() += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }

    Bitmap bitmap;
    // Text made only of newlines has width 0; the bitmap still gets one column.
    bitmap.width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    bitmap.height = std::max(1, lineHeight * static_cast<int>(lines.size()));
    if (bitmap.width > kMaxBitmapSide || bitmap.height > kMaxBitmapSide) {
        log("label: text of %d x %d pixels is too large to draw", bitmap.width, bitmap.height);
        return std::nullopt;
    }
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);

    // Draw: glyph coverage into the bitmap, lines centred, clipped at the edges.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        int left = (bitmap.width - widths[line]) / 2;
        int baseline = static_cast<int>(line) * lineHeight + ascender;
        for (const PlacedGlyph& glyph : lines[line]) {
            // Loaded a second time because a face has a single glyph slot, which each load
            // overwrites.
            if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = glyph.face->glyph;
            const FT_Bitmap& source = slot->bitmap;
            // The copy below reads one byte per pixel, so other pixel modes are left out; such a
            // glyph still takes up its advance.
            if (source.pixel_mode != FT_PIXEL_MODE_GRAY)
                continue;
            // The bearings shift the glyph from the pen. bitmap_top counts upward from the
            // baseline while rows count downward, hence the subtraction.
            int originX = left + glyph.penX + slot->bitmap_left;
            int originY = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < source.rows; ++row) {
                int y = originY + static_cast<int>(row);
                // Glyphs can reach beyond their advance or, from a fallback face, beyond the first
                // face's line height, so each pixel is clipped.
                if (y < 0 || y >= bitmap.height)
                    continue;
                const unsigned char* from = source.buffer + static_cast<long>(row) * source.pitch;
                for (unsigned column = 0; column < source.width; ++column) {
                    int x = originX + static_cast<int>(column);
                    if (x < 0 || x >= bitmap.width)
                        continue;
                    std::uint8_t& to = bitmap.alpha[static_cast<std::size_t>(y) * bitmap.width + x];
                    // The maximum keeps the stronger coverage where glyphs overlap, 200 over 100
                    // staying 200, where a sum could wrap past 255.
                    to = std::max<std::uint8_t>(to, from[column]);
                }
            }
        }
    }
    return bitmap;
}

} // namespace ze
