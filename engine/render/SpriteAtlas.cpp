/*
 * Turns an atlas property list into checked frame records without loading a texture. readFile
 * parses the file and passes the dictionary to fromDictionary, which resolves the picture's path
 * and reads each frame's numbers through readNumber. The result is built in a local and returned
 * at the very end, so one bad entry yields nothing rather than a partial atlas. Whether the
 * rectangles fit the picture is not checked here, because its size is not known yet;
 * SpriteFrameCache does that.
 */
#include "engine/render/SpriteAtlas.h"

#include <charconv>
#include <cmath>

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"

namespace ze {

namespace {

// Missing is kept apart from Invalid so that an optional key may be absent but not malformed.
enum class NumberStatus { Ok, Missing, Invalid };

// A number written whole (surrounding white space allowed): "12", "-3.5".
// Property-list readers elsewhere are lenient ("12abc" is 12); an atlas is
// generated data, so anything else means damage.
NumberStatus readNumber(const Dictionary& frame, const char* key, float& out) {
    const Value* value = frame.objectForKey(key);
    if (!value)
        return NumberStatus::Missing;
    if (!value->isText())
        return NumberStatus::Invalid;
    const std::string& text = value->asString();
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    // Empty or all-blank text finds no first character; leaving here keeps npos out of the pointer
    // arithmetic below.
    if (begin == std::string::npos)
        return NumberStatus::Invalid;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // Parsing in the from_chars style takes a minus sign but no plus, so a plus is stepped over
    // first.
    if (*first == '+')
        ++first;
    double number = 0;
    auto [stop, error] = ze::fromChars(first, last, number);
    // Parsing must stop exactly at the last non-blank character: "12abc" stops after "12" and is
    // refused. The magnitude limit also keeps the conversion to float in range.
    if (error != std::errc() || stop != last || !std::isfinite(number) || std::fabs(number) > 1e7)
        return NumberStatus::Invalid;
    // out is written on success alone, so a missing optional key leaves the caller's 0 in place.
    out = static_cast<float>(number);
    return NumberStatus::Ok;
}

// Keeps the trailing slash so a name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives an empty string.
std::string folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

std::optional<SpriteAtlas> SpriteAtlas::readFile(const std::string& plistFile) {
    RefPtr<Dictionary> dictionary = PropertyList::readFile(plistFile);
    if (!dictionary)
        return std::nullopt; // the reader wrote the trace line
    return fromDictionary(*dictionary, plistFile);
}

std::optional<SpriteAtlas> SpriteAtlas::fromDictionary(const Dictionary& atlas,
                                                       const std::string& plistFile) {
    const Value* texture = atlas.objectForKey("texture");
    if (!texture || !texture->isText() || texture->asString().empty()) {
        log("atlas: '%s': no texture", plistFile.c_str());
        return std::nullopt;
    }
    Dictionary* frames = atlas.dictionaryForKey("frames");
    if (!frames) {
        log("atlas: '%s': no frames dictionary", plistFile.c_str());
        return std::nullopt;
    }

    SpriteAtlas result;
    const std::string& picture = texture->asString();
    result.texturePath = picture.front() == '/' ? picture : folderOf(plistFile) + picture;
    result.frames.reserve(frames->count());
    for (const std::string& name : frames->keys()) {
        Dictionary* entry = frames->dictionaryForKey(name);
        if (!entry) {
            log("atlas: '%s': frame '%s': not a dictionary", plistFile.c_str(), name.c_str());
            return std::nullopt;
        }
        float x = 0, y = 0, w = 0, h = 0, offsetX = 0, offsetY = 0, sourceW = 0, sourceH = 0;
        struct Field {
            const char* key;
            float* out;
            bool required;
        };
        const Field fields[] = {{"x", &x, true},
                                {"y", &y, true},
                                {"w", &w, true},
                                {"h", &h, true},
                                {"offsetX", &offsetX, false},
                                {"offsetY", &offsetY, false},
                                {"sourceW", &sourceW, false},
                                {"sourceH", &sourceH, false}};
        for (const Field& field : fields) {
            NumberStatus status = readNumber(*entry, field.key, *field.out);
            if (status == NumberStatus::Invalid ||
                (status == NumberStatus::Missing && field.required)) {
                log("atlas: '%s': frame '%s': %s '%s'", plistFile.c_str(), name.c_str(),
                    status == NumberStatus::Missing ? "missing" : "bad number in", field.key);
                return std::nullopt;
            }
        }
        // 0 stands for "not given": a missing key and a written 0 both take the trimmed size. This
        // must come before the range check, which refuses a source size of 0.
        if (sourceW == 0)
            sourceW = w;
        if (sourceH == 0)
            sourceH = h;
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || sourceW <= 0 || sourceH <= 0) {
            log("atlas: '%s': frame '%s': rectangle %g,%g %gx%g (source %gx%g) out of range",
                plistFile.c_str(), name.c_str(), x, y, w, h, sourceW, sourceH);
            return std::nullopt;
        }
        result.frames.push_back(
            {name, Rect(x, y, w, h), Vec2(offsetX, offsetY), Size(sourceW, sourceH)});
    }
    return result;
}

} // namespace ze
