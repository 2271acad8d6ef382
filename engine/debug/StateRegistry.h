#pragma once
// The registry of state providers that make up the game's part of a state dump.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/debug/Json.h"

namespace ze::debug {

/// Process-wide table of functions that describe live game state as JSON.
///
/// A key is a dotted path into the dump: "scene" (the screen's own name for
/// itself), "globals" (the game state), "screens.ClassName" (one live screen
/// or overlay). `collect()` calls every provider and places each value at
/// its path, parents before children, so "globals" and "globals.sound" may
/// both contribute. Providers run on the thread that collects (the rendering
/// thread in the hosts); they must not register or unregister from inside.
///
/// Pitfall: when a screen is replaced by a new instance of its own class, the
/// new one registers before the old one dies. Pass `owner` (usually `this`)
/// to both calls so that the old screen's unregistering leaves the new
/// screen's provider in place.
class StateRegistry {
public:
    /// A provider returns the current state; it is called once per dump.
    using Provider = std::function<Json()>;

    /// The process's registry.
    static StateRegistry& shared();

    /// Registers (or replaces) the provider under `key`. `owner` is only
    /// compared by `unregisterProvider`; it is never dereferenced.
    void registerProvider(const std::string& key, Provider provider, const void* owner = nullptr);
    /// Removes the provider under `key`; with `owner` given, only when that
    /// owner registered it. Unknown keys are ignored.
    void unregisterProvider(const std::string& key, const void* owner = nullptr);
    /// True when a provider is registered under `key`.
    bool hasProvider(const std::string& key) const;
    /// Registered keys in path order.
    std::vector<std::string> keys() const;
    /// Calls every provider and returns an object with each value at its path.
    Json collect() const;
    /// Removes every provider (tests).
    void clear();

private:
    struct Entry {
        Provider provider;
        const void* owner = nullptr;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

} // namespace ze::debug
