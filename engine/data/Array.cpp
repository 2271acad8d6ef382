/*
 * Turns index look-ups into null-tolerant reads: the typed getters go through valueAt, so its
 * bounds check is the one they rely on.
 */
#include "engine/data/Array.h"

#include "engine/base/RefPtr.h"
#include "engine/data/Dictionary.h"

namespace ze {

namespace {
// Returned by reference for a missing item, so it must outlive the call; a local string would
// dangle.
const std::string missingItemText;
}

Array* Array::create() {
    return makeAutoreleased<Array>();
}

const Value* Array::valueAt(std::size_t index) const {
    return index < values_.size() ? &values_[index] : nullptr;
}

const std::string& Array::stringAt(std::size_t index) const {
    const Value* value = valueAt(index);
    return value ? value->asString() : missingItemText;
}

Dictionary* Array::dictionaryAt(std::size_t index) const {
    const Value* value = valueAt(index);
    return value ? value->asDictionary() : nullptr;
}

Array* Array::arrayAt(std::size_t index) const {
    const Value* value = valueAt(index);
    return value ? value->asArray() : nullptr;
}

void Array::removeAllObjects() {
    // Move the values out first: releasing a container may look at this array.
    auto values = std::move(values_);
    // The held values die with the local at the closing brace, when this array already reads as
    // empty.
    values_.clear();
}

} // namespace ze
