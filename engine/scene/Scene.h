#pragma once
// The root of a screen's scene graph.

#include "engine/scene/Node.h"

namespace ze {

/// The root node that the director runs. Covers the window: content size =
/// the director's window size at creation, anchor (0.5, 0.5), position
/// placing its bottom-left corner (the anchor is ignored for position).
class Scene : public Node {
public:
    /// An empty scene. Autoreleased.
    static Scene* create();
    bool init() override;
};

} // namespace ze
