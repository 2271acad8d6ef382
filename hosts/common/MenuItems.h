#pragma once
// Finding a menu item by its handler name, for scripted taps.

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace ze {
class Node;
}

namespace zb::common {

/// The centre of the world bounding box (design points) of the menu item
/// named `name` under `root` that is visible (it and every ancestor), or
/// nothing. A menu item is a node whose class is a menu item class of the
/// engine or the game (its class name contains "MenuItem"). When several
/// match, the one drawn last (on top) wins.
std::optional<ze::Vec2> visibleMenuItemCentre(const ze::Node& root, const std::string& name);

} // namespace zb::common
