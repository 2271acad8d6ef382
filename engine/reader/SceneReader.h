#pragma once
// Reads the UI-editor scene files (our XML ".ccbi" format) into node graphs.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/reader/AnimationManager.h"
#include "engine/reader/NodeLoaderLibrary.h"

namespace ze {

class Node;
class Ref;

/// Builds the node graph of a scene file: layers, colour layers, sprites,
/// labels, menus and menu items, custom classes made by the loaders of a
/// `NodeLoaderLibrary`, member variables, menu-item callbacks and timelines.
///
/// Binding: a node's `member` and a menu item's `callback` go to the nearest
/// enclosing custom-class node (an ancestor, not the node itself), or to the
/// owner for nodes outside any custom class and for the root itself. That
/// target is asked first, if it implements `MemberAssigner` /
/// `CallbackResolver`; when it does not take the member or has no handler,
/// the owner is asked. A member nobody takes and a callback nobody resolves
/// each write a trace line; the node stays unbound (the item without a
/// handler). Menu items are named after their callback (`startGame:`).
///
/// The whole file is checked and built before anything is bound, so a file
/// that fails binds nothing: a missing file, a damaged one (broken XML, an
/// unknown element, a bad attribute value, a timeline naming an unknown
/// node, ...) or a custom class without a loader yields null and one trace
/// line ("scene: cannot read 'NAME': line N: WHAT").
///
/// After a successful read `getAnimationManager()` holds the file's
/// timelines; the autoplay timeline, if any, has been started.
class SceneReader {
public:
    /// A reader asking `library` for custom classes (not owned; it must outlive the reader).
    explicit SceneReader(NodeLoaderLibrary& library = NodeLoaderLibrary::shared());

    /// Reads the file (looked up by `FileUtils`) and returns its root node,
    /// autoreleased, or null (with one trace line). `owner` (not retained)
    /// receives the bindings described above; it may be null.
    [[nodiscard]] Node* readNodeGraphFromFile(const std::string& filename, Ref* owner = nullptr);
    /// As `readNodeGraphFromFile`, from bytes in memory; `name` labels trace lines.
    [[nodiscard]] Node* readNodeGraphFromData(std::span<const std::uint8_t> bytes,
                                              const std::string& name, Ref* owner = nullptr);

    /// The animation manager of the last successful read (the caller retains
    /// it to keep it); null before one or after a failed read.
    AnimationManager* getAnimationManager() const { return manager_.get(); }
    /// The node of the last successful read with `id="..."`, or null. Valid
    /// while that graph is alive.
    Node* getNodeById(const std::string& id) const;

private:
    NodeLoaderLibrary& library_;
    RefPtr<AnimationManager> manager_;
    std::unordered_map<std::string, Node*> nodesById_;
};

} // namespace ze
