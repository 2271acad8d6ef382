#pragma once
// Makes the node of a custom class named in a scene file.

#include <string>

#include "engine/base/Ref.h"

namespace ze {

class Node;

/// Creates the node for a custom class of a scene file (`class="MainMenu"`).
///
/// The node it returns must be of the element's kind or derived from it (a
/// `layer` element needs a `Layer`, a `menu` a `Menu`, a `sprite` a `Sprite`,
/// ...); the reader then applies the element's attributes and children to it.
/// Registered with `NodeLoaderLibrary`, which retains it.
class NodeLoader : public Ref {
public:
    /// A new node for `className` (autoreleased, as `create()` returns it), or
    /// null when it cannot be made.
    virtual Node* createNode(const std::string& className) = 0;

protected:
    NodeLoader() = default;
};

/// A loader for a class `T` with a static `T::create()`:
/// `NodeLoaderLibrary::shared().registerNodeLoader("MainMenu", NodeLoaderFor<MainMenu>::create())`.
template <class T> class NodeLoaderFor final : public NodeLoader {
public:
    /// A new loader. Autoreleased.
    static NodeLoaderFor* create() {
        auto* loader = new NodeLoaderFor();
        loader->autorelease();
        return loader;
    }
    Node* createNode(const std::string&) override { return T::create(); }

private:
    NodeLoaderFor() = default;
};

} // namespace ze
