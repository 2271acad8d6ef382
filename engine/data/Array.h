#pragma once
// A property-list array: values in order.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/data/Value.h"

namespace ze {

class Dictionary;

/// An ordered list of values. Index look-ups out of range read as empty
/// text (or null for the container look-ups), like a missing dictionary key.
class Array : public Ref {
public:
    /// An empty array, autoreleased.
    static Array* create();
    bool init() { return true; }

    /// Number of values.
    std::size_t count() const { return values_.size(); }
    /// The value at `index`, or null when out of range. Valid until the array
    /// changes; do not store.
    const Value* valueAt(std::size_t index) const;
    /// The text at `index`; empty text when out of range or a container.
    const std::string& stringAt(std::size_t index) const;
    /// The dictionary at `index`, or null. Not retained for the caller.
    Dictionary* dictionaryAt(std::size_t index) const;
    /// The array at `index`, or null. Not retained for the caller.
    Array* arrayAt(std::size_t index) const;
    /// All values in order. Do not store.
    const std::vector<Value>& values() const { return values_; }

    /// Appends `value`.
    void addObject(Value value) { values_.push_back(std::move(value)); }
    /// Removes every value (and releases every container held).
    void removeAllObjects();

private:
    std::vector<Value> values_;
};

} // namespace ze
