#pragma once
// Text to 8-bit alpha pixels with FreeType, through a font fallback chain.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ze {

/// Rasterizes UTF-8 text into an alpha bitmap.
///
/// Font names: a file name ending in ".ttf", ".ttc" or ".otf" is an asset
/// path (through `FileUtils`) or an absolute path; "Arial" (and "Helvetica",
/// "sans-serif") is Liberation Sans, the metric-compatible free font; "Arial
/// Bold" its bold face; "Times New Roman" and "Courier New" the Liberation
/// Serif and Mono faces. Unknown names fall back to Liberation Sans. After
/// the named font come WenQuanYi Micro Hei (Chinese, Japanese, Korean) and
/// DejaVu Sans: each character is drawn with the first font that has it.
/// System fonts are looked up under `ZE_FONT_DIRS` (colon-separated), then
/// the XDG data directories' "fonts" folders.
///
/// Layout: lines split at '\n', each centred in the widest; the bitmap is
/// the widest line's advance by lines x line height of the named font. Sizes
/// are in points, one pixel per point. Rendering thread only.
class GlyphRasterizer {
public:
    /// An alpha bitmap, rows from the top down, `width` bytes per row.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> alpha;
    };

    /// The process-wide rasterizer (FreeType is initialised on first use).
    static GlyphRasterizer& shared();

    /// The bitmap of `text` in `fontName` at `size` points (rounded, >= 1).
    /// Empty text gives nothing without a trace line; no usable font gives
    /// nothing with one ("label: no font file for 'name'").
    [[nodiscard]] std::optional<Bitmap> render(std::string_view text, const std::string& fontName,
                                               float size);
    /// The font file `fontName` resolves to (before fallbacks), or empty.
    std::string resolveFontFile(const std::string& fontName);

    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

private:
    GlyphRasterizer();

    void* faceFor(const std::string& file); // FT_Face, cached; null when unusable
    std::string findSystemFont(const std::string& fileName);

    void* library_ = nullptr; // FT_Library
    std::unordered_map<std::string, void*> faces_;
    std::unordered_map<std::string, std::string> systemFonts_;
    std::unordered_map<std::string, bool> reportedMissing_;
};

} // namespace ze
