#pragma once
// Finds the handler a scene file's menu item names.

#include <functional>
#include <string>

namespace ze {

class Node;
class Ref;

/// Implemented by an owner or a custom-class node that handles the callbacks
/// a scene file's menu items name (`callback="startGame:"`).
class CallbackResolver {
public:
    virtual ~CallbackResolver() = default;
    /// The handler for `name` on `target` (this object or the reader's owner),
    /// called with the menu item; an empty function when there is none.
    virtual std::function<void(Node* sender)> resolveMenuItemCallback(Ref* target,
                                                                      const std::string& name) = 0;
};

} // namespace ze
