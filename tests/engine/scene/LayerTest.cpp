/*
 * Checks that a layer is registered with the touch and back key dispatchers exactly while it is
 * both running and enabled, and that changes of mode, priority or swallowing apply at once. The
 * tests send real taps and back keys through the director's dispatchers and read the counts kept
 * by the layer.
 */
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class LayerTest : public test::EngineTest {
protected:
    TouchDispatcher& dispatcher() { return Director::instance().getTouchDispatcher(); }
    BackKeyDispatcher& backKeys() { return Director::instance().getBackKeyDispatcher(); }
};

// Touches offered one by one and those in batches are counted apart, so the counts tell which mode
// the layer is registered in. The batch count adds touches, not calls.
struct CountingLayer : Layer {
    int began = 0, touchesBegan = 0, backKeys = 0;
    bool onTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override {
        touchesBegan += static_cast<int>(touches.size());
    }
    void onBackKey() override { ++backKeys; }
};

// Sends the end as well, so the same id can begin again with the next tap.
void tap(float x, float y, int id = 1) {
    Director::instance().getTouchDispatcher().handleTouchesBegin(1, &id, &x, &y);
    Director::instance().getTouchDispatcher().handleTouchesEnd(1, &id, &x, &y);
}

TEST_F(LayerTest, CoversTheWindowFromItsCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 768, 1024));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), TouchMode::AllAtOnce);
    EXPECT_EQ(layer->getTouchPriority(), 0);
    EXPECT_FALSE(layer->isBackKeyEnabled());
}

TEST_F(LayerTest, RegistersOnlyWhileRunningAndEnabled) {
    Scene* scene = runScene();
    auto* layer = makeAutoreleased<CountingLayer>();
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    EXPECT_FALSE(dispatcher().hasHandler(layer)); // not running yet

    scene->addChild(layer);
    EXPECT_TRUE(dispatcher().hasHandler(layer));
    EXPECT_TRUE(backKeys().hasHandler(layer));
    tap(10, 10);
    backKeys().dispatchBackKey();
    // In the default all-at-once mode a tap arrives through onTouchesBegan.
    EXPECT_EQ(layer->touchesBegan, 1);
    EXPECT_EQ(layer->backKeys, 1);

    layer->setTouchEnabled(false);
    layer->setBackKeyEnabled(false);
    tap(10, 10);
    backKeys().dispatchBackKey();
    EXPECT_EQ(layer->touchesBegan, 1);
    EXPECT_EQ(layer->backKeys, 1);

    // Enabled again before the removal, so it is leaving the scene that ends the registration, not
    // the switch.
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(dispatcher().hasHandler(layer));
    EXPECT_FALSE(backKeys().hasHandler(layer));
}

TEST_F(LayerTest, ModeAndPriorityChangesTakeEffectWhileRegistered) {
    Scene* scene = runScene();
    auto* front = makeAutoreleased<CountingLayer>();
    auto* back = makeAutoreleased<CountingLayer>();
    for (CountingLayer* l : {front, back}) {
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchEnabled(true);
        scene->addChild(l);
    }
    // Equal priorities: the first added sees the touch and swallows it.
    tap(1, 1);
    EXPECT_EQ(front->began, 1);
    EXPECT_EQ(back->began, 0);

    // With -1 against 0, back is now asked first, and it swallows the touch, so front's count
    // stays at 1.
    back->setTouchPriority(-1);
    tap(1, 1);
    EXPECT_EQ(back->began, 1);
    EXPECT_EQ(front->began, 1);

    // Back still claims the touch but lets it pass, so both counts rise.
    back->setSwallowsTouches(false);
    tap(1, 1);
    EXPECT_EQ(back->began, 2);
    EXPECT_EQ(front->began, 2);

    // The tap now raises front's batch count while began stays at 2. It reaches front only because
    // back no longer swallows.
    front->setTouchMode(TouchMode::AllAtOnce);
    tap(1, 1);
    EXPECT_EQ(front->began, 2);
    EXPECT_EQ(front->touchesBegan, 1);
}

} // namespace
} // namespace ze
