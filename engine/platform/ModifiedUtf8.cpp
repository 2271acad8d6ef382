/*
 * Converts between standard and modified UTF-8 in one pass over the bytes, choosing each step by
 * the lead byte. The two forms differ in U+0000 and in characters beyond U+FFFF, so other
 * well-formed sequences are copied as they are. Malformed input does not stop a conversion to the
 * modified form; it yields replacement characters.
 */
#include "engine/platform/ModifiedUtf8.h"

#include <cstdint>

namespace ze {

namespace {

// The unit must fit in 16 bits, split 4, 6 and 6: 0xd83d gives ED A0 BD.
void putThreeBytes(std::string& out, std::uint32_t unit) {
    out.push_back(static_cast<char>(0xe0 | (unit >> 12)));
    out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3f)));
}

constexpr char kReplacement[] = "\xef\xbf\xbd";

} // namespace

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t n = utf8.size();
    // Checks the bound before reading, so a sequence cut off at the end of the text counts as
    // malformed.
    auto continuation = [&](std::size_t at) { return at < n && (bytes[at] & 0xc0) == 0x80; };

    for (std::size_t i = 0; i < n;) {
        unsigned char b = bytes[i];
        if (b == 0) {
            // Keeps zero bytes out of the result, which would end the text early for a reader of
            // c_str().
            out += "\xc0\x80";
            ++i;
        } else if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
        } else if (b == 0xc0 && i + 1 < n && bytes[i + 1] == 0x80) {
            out += "\xc0\x80"; // already the modified form of U+0000
            i += 2;
        } else if (b >= 0xc2 && b <= 0xdf && continuation(i + 1)) {
            // Leads C0 and C1 are outside this range because they could only encode values below
            // 0x80, which need one byte.
            out.append(utf8.substr(i, 2));
            i += 2;
        } else if (b >= 0xe0 && b <= 0xef && continuation(i + 1) && continuation(i + 2)) {
            std::uint32_t cp =
                (b & 0x0fu) << 12 | (bytes[i + 1] & 0x3fu) << 6 | (bytes[i + 2] & 0x3fu);
            // E0 80 AF, for example, decodes to 0x2f, which has a one-byte form; the three bytes
            // become one replacement.
            if (cp < 0x800) {
                out += kReplacement; // overlong
            } else {
                // Surrogates are allowed: modified UTF-8 encodes them this way.
                out.append(utf8.substr(i, 3));
            }
            i += 3;
        } else if (b >= 0xf0 && b <= 0xf4 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            std::uint32_t cp = (b & 0x07u) << 18 | (bytes[i + 1] & 0x3fu) << 12 |
                               (bytes[i + 2] & 0x3fu) << 6 | (bytes[i + 3] & 0x3fu);
            // Rejects overlong forms and values past Unicode's end, such as F4 90 80 80, which is
            // 0x110000.
            if (cp < 0x10000 || cp > 0x10ffff) {
                out += kReplacement;
            } else {
                // U+1F600 leaves 0xf600: the top ten bits, 0x3d, give D83D and the low ten, 0x200,
                // give DE00, so four bytes become six.
                cp -= 0x10000;
                putThreeBytes(out, 0xd800 + (cp >> 10));
                putThreeBytes(out, 0xdc00 + (cp & 0x3ff));
            }
            i += 4;
        } else {
            // Skips a single byte so that decoding resumes at the next one: 41 FF 42 keeps both
            // letters around one replacement.
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(modified.data());
    std::size_t n = modified.size();
    // The UTF-16 unit of a three-byte sequence at `at` that encodes a surrogate, or 0.
    auto surrogate = [&](std::size_t at) -> std::uint32_t {
        // The position may lie at or past the end, since the caller also probes i + 3. Zero can
        // mean "none" because a match is at least 0xd800.
        if (at + 3 > n || bytes[at] != 0xed || (bytes[at + 1] & 0xe0) != 0xa0 ||
            (bytes[at + 2] & 0xc0) != 0x80)
            return 0;
        return 0xd000u | (bytes[at + 1] & 0x3fu) << 6 | (bytes[at + 2] & 0x3fu);
    };
    for (std::size_t i = 0; i < n;) {
        if (bytes[i] == 0xc0 && i + 1 < n && bytes[i + 1] == 0x80) {
            out.push_back('\0');
            i += 2;
            continue;
        }
        std::uint32_t high = surrogate(i);
        // Other bytes are copied singly without validation, which carries longer sequences through
        // intact.
        if (high == 0) {
            out.push_back(static_cast<char>(bytes[i]));
            ++i;
            continue;
        }
        std::uint32_t low = surrogate(i + 3);
        // A low of 0 or another high half also fails here. Just three bytes are skipped, so a pair
        // starting right after is still joined.
        if (high >= 0xdc00 || low < 0xdc00) {
            out += kReplacement; // a surrogate without its partner
            i += 3;
            continue;
        }
        // D83D and DE00 give 0x10000 + 0xf400 + 0x200 = 0x1f600, written as F0 9F 98 80.
        std::uint32_t cp = 0x10000 + ((high - 0xd800) << 10) + (low - 0xdc00);
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        i += 6;
    }
    return out;
}

} // namespace ze
