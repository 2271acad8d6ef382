/*
 * Keeps one loader per class name in a process-wide map, whose RefPtr entries hold each loader
 * until it is replaced, unregistered or purged.
 */
#include "engine/reader/NodeLoaderLibrary.h"

namespace ze {

NodeLoaderLibrary& NodeLoaderLibrary::shared() {
    // Built on the first call; C++ guarantees that this happens once.
    static NodeLoaderLibrary instance;
    return instance;
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (loader)
        loaders_[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    loaders_.erase(className);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

void NodeLoaderLibrary::purge() {
    loaders_.clear();
}

} // namespace ze
