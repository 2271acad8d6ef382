/*
 * Keeps a locked table of state providers and assembles their values into one JSON object.
 * Registering and unregistering change the table under the mutex; collecting copies it under the
 * mutex, then runs the copies unlocked in key order. Each value goes to the place its dotted key
 * names.
 */
#include "engine/debug/StateRegistry.h"

#include <utility>

namespace ze::debug {

StateRegistry& StateRegistry::shared() {
    static StateRegistry registry;
    return registry;
}

void StateRegistry::registerProvider(const std::string& key, Provider provider, const void* owner) {
    std::lock_guard lock(mutex_);
    // Replacing also overwrites the owner, so a late unregister by the previous owner no longer
    // matches and is ignored.
    entries_[key] = Entry{std::move(provider), owner};
}

void StateRegistry::unregisterProvider(const std::string& key, const void* owner) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    // A null `owner` skips this check and removes the entry whoever registered it.
    if (owner && it->second.owner != owner)
        return;
    entries_.erase(it);
}

bool StateRegistry::hasProvider(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.contains(key);
}

std::vector<std::string> StateRegistry::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& [key, entry] : entries_)
        result.push_back(key);
    return result;
}

Json StateRegistry::collect() const {
    // Copy first: providers run without the lock, so a slow provider never
    // blocks another thread's registering.
    std::vector<std::pair<std::string, Provider>> providers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, entry] : entries_)
            providers.emplace_back(key, entry.provider);
    }
    // std::map orders "globals" before "globals.x", so parents are placed first.
    Json result = Json::object();
    for (auto& [key, provider] : providers) {
        // Each key walks down from the root again, because an insertion into an ordered object may
        // move its members and invalidate older pointers. "screens.MainMenu" steps to "screens",
        // then to "MainMenu", creating what is absent as null.
        Json* slot = &result;
        std::string_view rest = key;
        while (true) {
            std::size_t dot = rest.find('.');
            std::string_view step = rest.substr(0, dot);
            if (!slot->is_object() && !slot->is_null())
                *slot = Json::object(); // a child path overrides a scalar parent
            slot = &(*slot)[std::string(step)];
            if (dot == std::string_view::npos)
                break;
            rest = rest.substr(dot + 1);
        }
        // An empty provider gives null, since calling an empty `std::function` would throw.
        Json value = provider ? provider() : Json();
        // A parent placed earlier keeps the members its children added.
        if (slot->is_object() && value.is_object()) {
            for (auto& [member, memberValue] : value.items())
                (*slot)[member] = std::move(memberValue);
        } else {
            *slot = std::move(value);
        }
    }
    return result;
}

void StateRegistry::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace ze::debug
