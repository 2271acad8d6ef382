/*
 * Turns property-list XML into a tree of values. tinyxml2 first builds a document, `parse` checks
 * that `<plist>` holds exactly one value, and `Builder` then descends recursively through `value`,
 * `dictionary` and `array`. The first failure travels back up as false and ends as a single trace
 * line with no partial result. The file readers add a check on the type of the root value.
 */
#include "engine/data/PropertyList.h"

#include <cstring>
#include <string_view>

#include <tinyxml2.h> // the XML tokenizer; the property-list rules are ours

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace ze {

namespace {

// Bounds the mutual recursion of `value`, `dictionary` and `array`, and with it the stack used.
// The outermost container has depth 1, so 100 nested containers pass the check and the 101st
// fails.
constexpr int kMaxDepth = 100;

// GCC 12 reports -Wrestrict, from inside char_traits once inlined, on the
// "<" + std::string(name) + ">" messages below: a false report, as the
// copies never overlap.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Builds values from elements; the first failure stops the walk and is kept
// in `error` / `errorLine` for the one trace line.
struct Builder {
    std::string error;
    int errorLine = 0;

    bool fail(const tinyxml2::XMLNode* node, std::string what) {
        error = std::move(what);
        errorLine = node ? node->GetLineNum() : 0;
        return false;
    }

    // A container may hold only elements (and comments, white space).
    bool onlyElements(const tinyxml2::XMLElement* parent) {
        for (const tinyxml2::XMLNode* n = parent->FirstChild(); n; n = n->NextSibling()) {
            if (n->ToElement() || n->ToComment())
                continue;
            if (const tinyxml2::XMLText* text = n->ToText()) {
                const char* s = text->Value();
                // Blank text, such as the indentation between elements, is skipped; the first
                // other character makes the container invalid.
                while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
                    ++s;
                if (*s == '\0')
                    continue;
                return fail(n, "text where an element is expected in <" +
                                   std::string(parent->Name()) + ">");
            }
        }
        return true;
    }

    // Null counts as empty text, so the result of `GetText` can be passed directly. In "  42\n"
    // first is 2 and last is 3, giving a length of 2 and the text "42".
    static std::string trimmed(const char* text) {
        std::string_view s = text ? text : "";
        const char* space = " \t\r\n";
        std::size_t first = s.find_first_not_of(space);
        if (first == std::string_view::npos)
            return {};
        std::size_t last = s.find_last_not_of(space);
        return std::string(s.substr(first, last - first + 1));
    }

    // The text of a scalar element; child elements are an error.
    bool scalarText(const tinyxml2::XMLElement* e, std::string& out) {
        if (e->FirstChildElement())
            return fail(e->FirstChildElement(), "element inside <" + std::string(e->Name()) + ">");
        // GetText is null for <string/> and for comment-only content.
        std::string text;
        // Joins all text pieces, so a comment in the middle does not cut the value short: ab<!-- x
        // -->cd reads as "abcd". Without any text the result is empty, which is valid.
        for (const tinyxml2::XMLNode* n = e->FirstChild(); n; n = n->NextSibling())
            if (const tinyxml2::XMLText* t = n->ToText())
                text += t->Value();
        out = std::move(text);
        return true;
    }

    // Chooses the rule by element name, which is case-sensitive. `depth` is the number of
    // containers around `e`, so it grows only for dict and array. `out` is written only on
    // success.
    bool value(const tinyxml2::XMLElement* e, int depth, Value& out) {
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0)
            return dictionary(e, depth + 1, out);
        if (std::strcmp(name, "array") == 0)
            return array(e, depth + 1, out);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
            std::strcmp(name, "data") == 0) {
            std::string text;
            if (!scalarText(e, text))
                return false;
            // White space is content in a string and is kept. For date and data only the ends are
            // trimmed; line breaks inside stay.
            out = Value(std::strcmp(name, "string") == 0 ? std::move(text) : trimmed(text.c_str()));
            return true;
        }
        if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
            std::string text;
            if (!scalarText(e, text))
                return false;
            // Numbers are kept as text; `Dictionary::intValue` and `floatValue` parse them when
            // they are read.
            out = Value(trimmed(text.c_str()));
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            // White space inside the element is accepted, as it trims to nothing.
            if (e->FirstChildElement() || !trimmed(e->GetText()).empty())
                return fail(e, "<" + std::string(name) + "> must be empty");
            out = Value(name);
            return true;
        }
        return fail(e, "unknown element <" + std::string(name) + ">");
    }

    bool dictionary(const tinyxml2::XMLElement* e, int depth, Value& out) {
        if (depth > kMaxDepth)
            return fail(e, "nesting deeper than 100 containers");
        if (!onlyElements(e))
            return false;
        // Adopted, not autoreleased: parsing leaves nothing in the frame's pool.
        auto dict = RefPtr<Dictionary>::adopt(new Dictionary());
        // Walks the children in pairs, a key and the element after it. The step is at the end of
        // the body, because it must start from the value and not from the key.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k;) {
            if (std::strcmp(k->Name(), "key") != 0)
                return fail(k, "<" + std::string(k->Name()) + "> where a <key> is expected");
            std::string key;
            if (!scalarText(k, key))
                return false;
            // Comments between a key and its value are passed over, since only elements are
            // considered.
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v)
                return fail(k, "key '" + key + "' has no value");
            Value item;
            if (!value(v, depth, item))
                return false;
            // A repeated key is not an error: the later value replaces the earlier one but keeps
            // the first one's place in the order.
            dict->setObject(std::move(item), key);
            k = v->NextSiblingElement();
        }
        out = Value(dict.get());
        return true;
    }

    bool array(const tinyxml2::XMLElement* e, int depth, Value& out) {
        if (depth > kMaxDepth)
            return fail(e, "nesting deeper than 100 containers");
        if (!onlyElements(e))
            return false;
        // The handle holds the only reference while the list is filled, so an early return deletes
        // the partial list.
        auto list = RefPtr<Array>::adopt(new Array());
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v;
             v = v->NextSiblingElement()) {
            Value item;
            if (!value(v, depth, item))
                return false;
            list->addObject(std::move(item));
        }
        out = Value(list.get());
        return true;
    }
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic pop
#endif

} // namespace

std::optional<Value> PropertyList::parse(std::span<const std::uint8_t> bytes,
                                         const std::string& name) {
    // Entities are decoded and white space is preserved, because strings must keep theirs; other
    // scalars are trimmed in `value`.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // The length is passed explicitly because a span of bytes carries no terminator.
    tinyxml2::XMLError status =
        document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (status != tinyxml2::XML_SUCCESS) {
        const char* what = document.ErrorStr();
        log("plist: cannot parse '%s': line %d: %s", name.c_str(), document.ErrorLineNum(),
            what ? what : "broken XML");
        return std::nullopt;
    }
    Builder builder;
    const tinyxml2::XMLElement* root = document.RootElement();
    Value result;
    bool ok = false;
    // The order of these tests matters: each relies on the ones before it, from a root that is not
    // null to a first child whose sibling can be asked for. Every failing branch leaves `ok` false
    // with the error recorded.
    if (!root) {
        builder.fail(nullptr, "no root element");
    } else if (std::strcmp(root->Name(), "plist") != 0) {
        builder.fail(root, "root element <" + std::string(root->Name()) + "> is not <plist>");
    } else if (!builder.onlyElements(root)) {
        // error recorded
    } else if (!root->FirstChildElement()) {
        builder.fail(root, "<plist> holds no value");
    } else if (root->FirstChildElement()->NextSiblingElement()) {
        builder.fail(root->FirstChildElement()->NextSiblingElement(),
                     "<plist> holds more than one value");
    } else {
        // Depth starts at 0 because `<plist>` itself does not count as a container.
        ok = builder.value(root->FirstChildElement(), 0, result);
    }
    if (!ok) {
        log("plist: cannot parse '%s': line %d: %s", name.c_str(), builder.errorLine,
            builder.error.c_str());
        return std::nullopt;
    }
    return result;
}

namespace {
std::optional<Value> readValue(const std::string& filename) {
    auto bytes = FileUtils::shared().getFileData(filename); // traces when missing
    if (!bytes)
        return std::nullopt;
    return PropertyList::parse(*bytes, filename);
}
} // namespace

RefPtr<Dictionary> PropertyList::readFile(const std::string& filename) {
    auto value = readValue(filename);
    // No trace here: either the file reader or `parse` has already written one.
    if (!value)
        return nullptr;
    if (!value->isDictionary()) {
        log("plist: cannot read '%s': its root value is not a <dict>", filename.c_str());
        return nullptr;
    }
    // The returned handle retains the dictionary before the local `value` is destroyed, so the
    // caller gets a reference of its own and nothing depends on the autorelease pool.
    return value->asDictionary();
}

RefPtr<Array> PropertyList::readArray(const std::string& filename) {
    auto value = readValue(filename);
    if (!value)
        return nullptr;
    // A well-formed list with another root type is refused here, so null can also mean a valid
    // file of the wrong kind.
    if (!value->isArray()) {
        log("plist: cannot read '%s': its root value is not an <array>", filename.c_str());
        return nullptr;
    }
    return value->asArray();
}

} // namespace ze
