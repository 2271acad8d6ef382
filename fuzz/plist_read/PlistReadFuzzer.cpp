// Feeds arbitrary bytes to the property-list reader and walks what it returns.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

namespace {

// Touches every value and conversion, so that a bad container shows.
std::size_t walk(const ze::Value& value, int depth) {
    std::size_t n = 1;
    (void)value.asInt();
    (void)value.asDouble();
    (void)value.asBool();
    if (ze::Dictionary* dict = value.asDictionary()) {
        for (const std::string& key : dict->keys()) {
            (void)dict->valueForKey(key);
            (void)dict->intValue(key);
            if (const ze::Value* item = dict->objectForKey(key))
                n += walk(*item, depth + 1);
        }
        (void)dict->dictionaryForKey("displayIndex");
        (void)dict->arrayForKey("displayIndex");
    } else if (ze::Array* array = value.asArray()) {
        for (std::size_t i = 0; i <= array->count(); ++i) {
            (void)array->stringAt(i);
            if (const ze::Value* item = array->valueAt(i))
                n += walk(*item, depth + 1);
        }
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ze::setLogSink([](std::string_view) {}); // trace lines only slow the run down
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = ze::PropertyList::parse(std::span(data, size), "fuzz");
    if (value)
        walk(*value, 0);
    return 0;
}
