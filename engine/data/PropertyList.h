#pragma once
// Reading XML property lists into dictionaries, arrays and text values.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Value.h"

namespace ze {

/// The XML property-list reader.
///
/// Accepted: a `plist` root element holding one value element; values are
/// `dict` (alternating `key` and value elements), `array`, `string`,
/// `integer`, `real`, `true`, `false`, and `date` and `data` kept as their
/// text. Every scalar is kept as text: `true` reads as "true", `false` as
/// "false", numbers as written (surrounding white space trimmed; `string`
/// text is kept exactly). A key repeated in one dictionary keeps its last
/// value. Anything else (an unknown element, a key without a value, text
/// outside elements where an element is expected, nesting deeper than 100
/// containers, a broken XML document) makes the whole file fail with one
/// trace line: "plist: cannot parse 'NAME': line N: WHAT".
class PropertyList {
public:
    /// Reads the file (looked up by `FileUtils`) whose root value is a
    /// dictionary. Null with one trace line when the file is missing, damaged
    /// or its root is not a dictionary.
    [[nodiscard]] static RefPtr<Dictionary> readFile(const std::string& filename);
    /// As `readFile`, for a file whose root value is an array.
    [[nodiscard]] static RefPtr<Array> readArray(const std::string& filename);
    /// Parses a whole document held in memory; `name` only labels trace lines.
    /// Nothing (with one trace line) when the bytes are not a property list.
    [[nodiscard]] static std::optional<Value> parse(std::span<const std::uint8_t> bytes,
                                                    const std::string& name = "<memory>");
};

} // namespace ze
