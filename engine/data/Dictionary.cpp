/*
 * Keeps two structures in step: entries_ holds the pairs in insertion order and index_ maps each
 * key to its position there. Look-ups hash to a position and then read the entry, so whatever adds
 * or removes a key must update both.
 */
#include "engine/data/Dictionary.h"

#include "engine/base/RefPtr.h"
#include "engine/data/Array.h"

namespace ze {

namespace {
const std::string missingKeyText;
}

Dictionary* Dictionary::create() {
    return makeAutoreleased<Dictionary>();
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_)
        result.push_back(entry.first);
    return result;
}

const Value* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const std::string& Dictionary::valueForKey(const std::string& key) const {
    const Value* value = objectForKey(key);
    return value ? value->asString() : missingKeyText;
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    const Value* value = objectForKey(key);
    return value ? value->asDictionary() : nullptr;
}

Array* Dictionary::arrayForKey(const std::string& key) const {
    const Value* value = objectForKey(key);
    return value ? value->asArray() : nullptr;
}

void Dictionary::setObject(Value value, const std::string& key) {
    // The current size is the position a new entry will take, so it must be read before the
    // append; for an existing key try_emplace ignores it and the stored position stands.
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted)
        entries_.emplace_back(key, std::move(value));
    else
        entries_[it->second].second = std::move(value);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end())
        return;
    std::size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing moved later entries down by one, so their positions follow: removing position 1 of
    // three turns 2 into 1 and leaves 0. This makes removal linear in the number of keys.
    for (auto& [name, slot] : index_)
        if (slot > position)
            --slot;
}

void Dictionary::removeAllObjects() {
    // Move the entries out first: releasing a container may run code that
    // looks at this dictionary again.
    auto entries = std::move(entries_);
    entries_.clear();
    // Must be cleared before the moved-out entries die at the closing brace, or a look-up made
    // during their release would index into an empty vector.
    index_.clear();
}

} // namespace ze
