/*
 * Keeps a table from name to maker function, so a scene is built only when its name is asked for.
 */
#include "core/ScreenDirectory.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"

namespace {
// The table is built on the first call, so an offer made during static initialisation finds it
// ready.
std::map<std::string, ScreenDirectory::Maker>& makers() {
    static std::map<std::string, ScreenDirectory::Maker> table;
    return table;
}
} // namespace

void ScreenDirectory::offer(const std::string& name, Maker maker) {
    makers()[name] = std::move(maker);
}

ze::Scene* ScreenDirectory::make(const std::string& name) {
    auto found = makers().find(name);
    if (found == makers().end() || !found->second) {
        ze::log("ScreenDirectory: no screen called '%s' is offered", name.c_str());
        return nullptr;
    }
    return found->second();
}
