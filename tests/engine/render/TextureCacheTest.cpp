// The texture cache: one texture per file, keys by resolved path, removal and re-reading.

#include "engine/render/TextureCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

using TextureCacheTest = RenderFixture;

TEST_F(TextureCacheTest, RemovingAKeyMakesTheNextLoadReadTheFileAgain) {
    // A painted garment saved twice under one name must show the new picture.
    TextureCache& cache = TextureCache::shared();
    std::string absolute = writePng("garment_big.png", solid(4, 4, kRed));
    Texture2D* first = cache.addImage("garment_big.png"); // through the asset root
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.addImage(absolute), first) << "relative and absolute name one key";

    writePng("garment_big.png", solid(4, 4, kBlue));
    EXPECT_EQ(cache.addImage(absolute), first) << "cached: the file is not read again";
    cache.removeTextureForKey(absolute);
    EXPECT_EQ(cache.getTextureForKey("garment_big.png"), nullptr);
    Sprite* sprite = Sprite::create(absolute);
    ASSERT_TRUE(sprite);
    sprite->setPosition(32, 32);
    EXPECT_TRUE(colorNear(at(drawFrame(sprite), 32, 32), kBlue));
}

TEST_F(TextureCacheTest, UnusedTexturesGoAndUsedOnesStay) {
    TextureCache& cache = TextureCache::shared();
    writePng("a.png", solid(2, 2, kRed));
    writePng("b.png", solid(2, 2, kGreen));
    writePng("c.png", solid(2, 2, kBlue));
    RefPtr<Sprite> user = Sprite::create("a.png");
    cache.addImage("b.png");
    RefPtr<Texture2D> c = cache.addImage("c.png"); // held here, not in a sprite
    AutoreleasePool::current().drain();
    EXPECT_EQ(cache.count(), 3u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 2u) << "b.png was used by nobody";
    EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
    cache.removeTexture(c.get());
    EXPECT_EQ(cache.getTextureForKey("c.png"), nullptr);
    EXPECT_EQ(user->getTexture()->getPath(), "a.png");
}

} // namespace
} // namespace ze::test
