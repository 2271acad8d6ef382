/*
 * Describes a scene subtree as JSON and names classes through run-time type information. dumpGraph
 * recurses depth first, so nesting in the result mirrors the tree, and screenName relies on the
 * same demangled names to tell engine classes from game classes.
 */
#include "engine/debug/GraphDump.h"

#include <cstdlib>
#include <cxxabi.h> // abi::__cxa_demangle for readable class names
#include <memory>

#include "engine/scene/Node.h"

namespace ze::debug {

std::string className(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string className(const Node& node) {
    return className(typeid(node));
}

Json pointJson(Vec2 p) {
    return Json::array({Json(p.x), Json(p.y)});
}

Json dumpGraph(const Node& node) {
    Json out = Json::object();
    out["class"] = className(node);
    out["tag"] = node.getTag();
    out["name"] = node.getName();
    out["picture"] = node.describePicture();
    out["visible"] = node.isVisible();
    out["opacity"] = static_cast<int>(node.getOpacity());
    out["z"] = node.getZOrder();
    Size size = node.getContentSize();
    Rect box = node.nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
    out["box"] = Json::array({box.origin.x, box.origin.y, box.size.width, box.size.height});
    // This reference points into `out`, whose members lie in a vector, so adding another key to
    // `out` while it is in use could leave it dangling.
    Json& children = out["children"] = Json::array();
    for (const Node* child : node.getChildren())
        children.push_back(dumpGraph(*child));
    return out;
}

std::string screenName(const Node& scene) {
    std::string name = className(scene);
    if (name != "ze::Scene")
        return name;
    for (const Node* child : scene.getChildren()) {
        std::string childName = className(*child);
        if (!childName.starts_with("ze::"))
            return childName;
    }
    return name;
}

} // namespace ze::debug
