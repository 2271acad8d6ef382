/*
 * Finds a menu item by name in a scene tree and gives its centre in world coordinates, or no value
 * if no visible one matches.
 */
#include "hosts/common/MenuItems.h"

#include "engine/debug/GraphDump.h"
#include "engine/scene/Node.h"

namespace zb::common {

namespace {

void search(const ze::Node& node, const std::string& name, std::optional<ze::Vec2>& found) {
    if (!node.isVisible())
        return; // nothing below a hidden node can be tapped
    if (node.getName() == name &&
        ze::debug::className(node).find("MenuItem") != std::string::npos) {
        ze::Size size = node.getContentSize();
        ze::Rect box = node.nodeToWorldTransform().apply(ze::Rect(0, 0, size.width, size.height));
        found = ze::Vec2(box.midX(), box.midY());
    }
    // The search goes on after a match, so with duplicate names the last one visited wins.
    for (const ze::Node* child : node.getChildren())
        search(*child, name, found);
}

} // namespace

std::optional<ze::Vec2> visibleMenuItemCentre(const ze::Node& root, const std::string& name) {
    std::optional<ze::Vec2> found;
    search(root, name, found);
    return found;
}

} // namespace zb::common
