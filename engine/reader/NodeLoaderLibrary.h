#pragma once
// The node loaders of custom classes, by class name.

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/reader/NodeLoader.h"

namespace ze {

/// The loaders the scene reader asks for custom classes. Loaders are
/// retained while registered. Used on the rendering thread.
class NodeLoaderLibrary {
public:
    /// The process-wide library.
    static NodeLoaderLibrary& shared();

    /// Registers `loader` under `className`, replacing one registered before.
    /// A null loader is ignored.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    /// Removes the loader of `className`, if any.
    void unregisterNodeLoader(const std::string& className);
    /// The loader of `className`, or null. Not retained for the caller.
    NodeLoader* getNodeLoader(const std::string& className) const;
    /// Removes every loader.
    void purge();

private:
    NodeLoaderLibrary() = default;
    std::unordered_map<std::string, RefPtr<NodeLoader>> loaders_;
};

} // namespace ze
