/*
 * Builds a root node whose size is read from the director once, during init, and is not followed
 * afterwards.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

namespace ze {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace ze
