// The fade transition through the director's frame loop.

#include "engine/widgets/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/LayerColor.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

using TransitionFadeTest = RenderFixture;

TEST_F(TransitionFadeTest, OutgoingSceneFadesToTheColourThenTheIncomingOneAppears) {
    auto coloured = [](Color4B color) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(color));
        return scene;
    };
    Scene* red = coloured(kRed);
    Scene* blue = coloured(kBlue);
    Director& director = Director::instance();
    director.setFrameSink(renderer_.get());
    director.runWithScene(red);
    // One second in all: the first half covers red with white, the second uncovers blue.
    director.replaceScene(TransitionFade::create(1.0f, blue, {255, 255, 255}));
    director.mainLoop(0); // the transition starts

    auto centre = [&]() { return at(renderer_->readPixels(0, 0, kSize, kSize), 32, 32); };
    // A quarter second is halfway through the first half, so white covers red at half strength:
    // (255, 128, 128).
    director.mainLoop(0.25);
    EXPECT_TRUE(colorNear(centre(), {255, 128, 128, 255}, 4)) << "red half covered by white";
    // 0.75 seconds in total, halfway through uncovering blue.
    director.mainLoop(0.5);
    EXPECT_TRUE(colorNear(centre(), {128, 128, 255, 255}, 4)) << "blue half covered by white";
    // Takes the total to 1.25, past the end; the pass of zero time after it leaves room for the
    // change to the blue scene.
    director.mainLoop(0.5);
    director.mainLoop(0);
    EXPECT_EQ(director.getRunningScene(), blue);
    EXPECT_TRUE(colorNear(centre(), kBlue));
}

} // namespace
} // namespace ze::test
