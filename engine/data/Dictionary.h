#pragma once
// A property-list dictionary: text keys to values, in insertion order.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/data/Value.h"

namespace ze {

class Array;

/// Maps text keys to values. Keys keep the order in which they were first
/// set (the order of the file for a read property list); look-up is hashed.
///
/// Reads never fail: a missing key reads as empty text, so its conversions
/// give 0, 0.0 and false, and the container look-ups give null.
class Dictionary : public Ref {
public:
    /// An empty dictionary, autoreleased.
    static Dictionary* create();
    bool init() { return true; }

    /// Number of keys.
    std::size_t count() const { return entries_.size(); }
    /// The keys in insertion order.
    std::vector<std::string> keys() const;

    /// The value under `key`, or null when the key is absent. Valid until the
    /// dictionary changes; do not store.
    const Value* objectForKey(const std::string& key) const;
    /// The text under `key`; empty text when the key is absent or holds a container.
    const std::string& valueForKey(const std::string& key) const;
    /// Integer parsing of `valueForKey(key)` (see `Value::parseInt`).
    int intValue(const std::string& key) const { return Value::parseInt(valueForKey(key)); }
    /// Float parsing of `valueForKey(key)` (see `Value::parseDouble`).
    float floatValue(const std::string& key) const {
        return static_cast<float>(Value::parseDouble(valueForKey(key)));
    }
    /// Boolean parsing of `valueForKey(key)`: "", "0" and "false" are false.
    bool boolValue(const std::string& key) const { return Value::parseBool(valueForKey(key)); }
    /// The dictionary under `key`, or null when absent or not a dictionary. Not
    /// retained for the caller.
    Dictionary* dictionaryForKey(const std::string& key) const;
    /// The array under `key`, or null when absent or not an array. Not retained
    /// for the caller.
    Array* arrayForKey(const std::string& key) const;

    /// Sets `key` to `value`; an existing key keeps its place in the order.
    void setObject(Value value, const std::string& key);
    /// Removes `key` if present.
    void removeObjectForKey(const std::string& key);
    /// Removes every key (and releases every container held).
    void removeAllObjects();

private:
    std::vector<std::pair<std::string, Value>> entries_;
    std::unordered_map<std::string, std::size_t> index_; // key -> position in entries_
};

} // namespace ze
