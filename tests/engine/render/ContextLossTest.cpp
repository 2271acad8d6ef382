// A lost GL context: cached textures reload, render targets keep their content,
// labels and programs rebuild themselves; through the platform entry points the
// director's renderer restores it all, each texture once.

#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/PlatformEntry.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

using ContextLossTest = RenderFixture;

// Destroys the GL context under live textures, render targets, labels and programs and checks that
// drawing afterwards gives the same pixels. The first two tests lose the context through the
// fixture. The third goes through the platform entry points, which reach the renderer set as the
// director's frame sink, and the last calls them with no sink. Engine objects keep their identity
// across a loss while their GL names are made anew.
TEST_F(ContextLossTest, TexturesReloadAndTargetContentSurvives) {
    writePng("pictures/q.png", quadrants(16, 16));
    Texture2D* cached = TextureCache::shared().addImage("pictures/q.png");
    ASSERT_TRUE(cached);
    // Aliased sampling is set by hand and is not part of the PNG, so reloading the file alone
    // would not bring it back.
    cached->setAliasTexParameters();
    RefPtr<Sprite> sprite = Sprite::create("pictures/q.png");
    sprite->setPosition(16, 48);

    RefPtr<RenderTexture> canvas = RenderTexture::create(32, 32);
    // The canvas has no file to reload from: its green background and red square exist just as
    // drawn pixels, which have to be carried over the loss.
    canvas->beginWithClear(0, 1, 0, 1);
    Sprite* square = Sprite::createWithTexture(Texture2D::createWithImage(solid(8, 8, kRed)));
    square->setAnchorPoint({0, 0});
    square->visit(*renderer_, AffineTransform::identity());
    canvas->end();
    canvas->setPosition(48, 16);

    RefPtr<Label> label = Label::create("H", "Arial", 20);
    label->setPosition(48, 48);
    Node* root = Node::create();
    for (Node* n : {static_cast<Node*>(sprite.get()), static_cast<Node*>(canvas.get()),
                    static_cast<Node*>(label.get())})
        root->addChild(n);
    Image before = drawFrame(root);

    GLuint oldName = cached->getName();
    loseContext();
    EXPECT_EQ(TextureCache::shared().getTextureForKey("pictures/q.png"), cached)
        << "the same texture object, so sprites keep it";
    EXPECT_NE(cached->getName(), 0u);
    (void)oldName;
    EXPECT_TRUE(cached->isAliased()) << "sampling survives the reload";

    Image after = drawFrame(root);
    ASSERT_EQ(before.byteSize(), after.byteSize());
    // The comparison is byte for byte, so even a slight shift in sampling, position or label
    // rendering fails it.
    EXPECT_TRUE(std::equal(before.data(), before.data() + before.byteSize(), after.data()))
        << "sprite, target and label look as before";
    Image canvasPicture = canvas->newImage();
    // Image rows count from the top: row 29 of 32 lies near the bottom edge, inside the 8 by 8 red
    // square at the origin. Pixel (20, 4) is outside the square and shows the clear colour.
    EXPECT_TRUE(colorNear(canvasPicture.pixel(2, 29), kRed));
    EXPECT_TRUE(colorNear(canvasPicture.pixel(20, 4), kGreen));

    // The target still takes drawing in the new context.
    canvas->beginWithClear(0, 0, 1, 1);
    canvas->end();
    EXPECT_TRUE(colorNear(canvas->newImage().pixel(5, 5), kBlue));
}

TEST_F(ContextLossTest, ProgramsRebuildFromTheirSourceWhenNextUsed) {
    RefPtr<GLProgram> program =
        GLProgram::createLinked(GLProgram::kPositionTextureColorVertex,
                                "varying vec2 v_texCoord;\n"
                                "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }");
    ASSERT_TRUE(program);
    loseContext();
    EXPECT_EQ(program->getProgram(), 0u) << "the old name died with its context";
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(solid(8, 8, kRed)));
    sprite->setShaderProgram(program.get());
    sprite->setPosition(32, 32);
    // The sprite's texture is red and the custom shader writes blue, so a blue pixel shows that
    // this program was rebuilt and used. Drawing is what triggers the rebuild, as the name was
    // still 0 before it.
    EXPECT_TRUE(colorNear(at(drawFrame(sprite), 32, 32), kBlue));
    EXPECT_NE(program->getProgram(), 0u);
}

TEST_F(ContextLossTest, ThePlatformEntryRestoresTheDirectorsRendererAndDecodesEachTextureOnce) {
    writePng("pictures/q.png", quadrants(16, 16));
    writePng("pictures/g.png", solid(8, 8, kGreen));
    Scene* scene = Scene::create();
    Sprite* q = Sprite::create("pictures/q.png");
    q->setPosition(16, 48);
    Sprite* g = Sprite::create("pictures/g.png");
    g->setPosition(48, 16);
    scene->addChild(q);
    scene->addChild(g);
    RefPtr<RenderTexture> canvas = RenderTexture::create(16, 16);
    canvas->beginWithClear(0, 0, 1, 1);
    canvas->end();
    canvas->setPosition(48, 48);
    scene->addChild(canvas.get());

    Director& director = Director::instance();
    // The entry points take no renderer argument and find it through the director, so the sink has
    // to be set before the context is lost.
    director.setFrameSink(renderer_.get());
    director.runWithScene(scene);
    auto frame = [&] {
        director.mainLoop(0);
        return renderer_->readPixels(0, 0, kSize, kSize);
    };
    auto expectScene = [&](const Image& picture, const char* when) {
        // The 16 by 16 picture centred at (16, 48) covers x 8 to 24 and y 40 to 56. So (12, 52)
        // falls in its upper left quadrant and (20, 44) in its lower right one, while (32, 32)
        // lies outside every sprite.
        EXPECT_TRUE(colorNear(at(picture, 12, 52), kRed)) << when;
        EXPECT_TRUE(colorNear(at(picture, 20, 44), kWhite)) << when;
        EXPECT_TRUE(colorNear(at(picture, 48, 16), kGreen)) << when;
        EXPECT_TRUE(colorNear(at(picture, 48, 48), kBlue)) << when << ": the target's content";
        EXPECT_TRUE(colorNear(at(picture, 32, 32), kBlack)) << when;
    };
    expectScene(frame(), "before");
    // The render target is not counted in the cache, which is why the loop below expects 2 reloads
    // per loss and not 3.
    ASSERT_EQ(TextureCache::shared().count(), 2u);

    // As a phone goes: the pause tells the engine, the context dies, a new
    // surface is created and its entry has the engine restore.
    for (int loss = 1; loss <= 2; ++loss) {
        // The counter keeps growing, so the loop compares differences. The second pass shows that
        // restored objects can be restored again.
        std::size_t reloads = TextureCache::shared().reloadCount();
        // This call has to come while the old context still exists, since the target's pixels can
        // no longer be read once it is destroyed.
        platform::contextWillBeLost();
        context_.reset();
        context_ = EglHeadlessContext::create(kSize, kSize);
        ASSERT_TRUE(context_);
        platform::contextRecreated();
        EXPECT_EQ(TextureCache::shared().reloadCount() - reloads, 2u)
            << "each picture decoded once";
        expectScene(frame(), loss == 1 ? "after one loss" : "after two losses");
    }
}

TEST_F(ContextLossTest, WithoutAFrameSinkTheEntryPointsOnlyWriteATraceLine) {
    TraceCapture trace;
    platform::contextWillBeLost();
    platform::contextRecreated();
    EXPECT_TRUE(trace.has("platform: context re-created without a frame sink")) << trace.all();
    EXPECT_EQ(trace.lines.size(), 2u) << trace.all();
}

} // namespace
} // namespace ze::test
