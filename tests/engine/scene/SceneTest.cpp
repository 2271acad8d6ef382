/*
 * Checks that a new scene fills the design window, with its corner at the origin.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class SceneTest : public test::EngineTest {};

TEST_F(SceneTest, CoversTheWindowFromItsCorner) {
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(768, 1024));
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // If the centre anchor counted for the position, the box would start at (-384, -512).
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->boundingBox(), Rect(0, 0, 768, 1024));
}

} // namespace
} // namespace ze
