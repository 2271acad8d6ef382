#pragma once
// The scene graph as JSON, for state dumps.

#include <string>
#include <typeinfo>

#include "engine/base/Geometry.h"
#include "engine/debug/Json.h"

namespace ze {
class Node;
}

namespace ze::debug {

/// The readable C++ class name of a type, e.g. "ze::Sprite" or "MainMenu".
std::string className(const std::type_info& type);

/// The dynamic class name of a node.
std::string className(const Node& node);

/// A point as the pair [x, y].
Json pointJson(Vec2 p);

/// The subtree rooted at `node`: an object with "class", "tag", "name",
/// "picture" (`describePicture()`), "visible", "opacity", "z", "box" (the
/// world bounding box in design points as [x, y, width, height]) and
/// "children" (in drawing order).
Json dumpGraph(const Node& node);

/// The screen name of a running scene: its class name, except that a plain
/// engine scene holding a game layer (a layer placed in a new scene) is named
/// after the first child whose class is not the engine's own.
std::string screenName(const Node& scene);

} // namespace ze::debug
