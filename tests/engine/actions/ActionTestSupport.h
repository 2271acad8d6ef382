#pragma once
// A fixture for action tests: a running scene with one node in it.

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace ze::test {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

} // namespace ze::test
