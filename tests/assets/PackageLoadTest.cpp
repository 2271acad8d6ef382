// The generated asset package read by the engine's own readers: the
// character, palette and hint atlases, the garment property lists, the menu
// scene files with their members, callbacks and timelines, the particle
// definitions, pictures, and the brush program compiled and linked against
// the engine's vertex shader in a real (headless) GL context.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/reader/CallbackResolver.h"
#include "engine/reader/MemberAssigner.h"
#include "engine/reader/NodeLoader.h"
#include "engine/reader/NodeLoaderLibrary.h"
#include "engine/reader/SceneReader.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze {
namespace {

/// A stand-in for the game's menu layers: records what the scene file binds.
class RecordingLayer : public Layer, public MemberAssigner, public CallbackResolver {
public:
    static RecordingLayer* create() { return makeAutoreleased<RecordingLayer>(); }
    // Static because the scene reader creates the layer through its loader, so the test has no
    // instance to ask beforehand. Every instance adds to the same two sets, which must be cleared
    // before each file is read.
    static inline std::set<std::string> members;
    static inline std::set<std::string> callbacks;

    // Records a name only when the node bound to it is a Menu, so a member of the right name but
    // another type is missing from the set and fails the test. The return value is true either
    // way.
    bool onAssignMember(Ref*, const std::string& member, Node* node) override {
        if (dynamic_cast<Menu*>(node))
            members.insert(member);
        return true;
    }
    // Notes the requested name and hands back a callable that does nothing, so the reader receives
    // a non-empty function.
    std::function<void(Node*)> resolveMenuItemCallback(Ref*, const std::string& name) override {
        callbacks.insert(name);
        return [](Node*) {};
    }
};

class PackageLoad : public test::RenderFixture {
protected:
    // The base fixture is set up first, then the asset directory becomes the search root, which
    // lets the tests name files relative to the package.
    void SetUp() override {
        RenderFixture::SetUp();
        FileUtils::shared().setSearchRoots({ZB_ASSET_DIR});
    }
};

// Checks each atlas in two ways: every key under "frames" in its property list must be found in
// the sprite frame cache, and so must one frame named in the table. The named frame matters
// because the loop over keys would pass without checking anything if the dictionary were empty.
TEST_F(PackageLoad, CharacterAtlasesHoldTheirFirstFrames) {
    struct Case {
        const char* plist;
        const char* frame;
    };
    const Case cases[] = {
        {"gfx/DressSelect/widget/character1/heiniu_biaoqing.plist", "zhayan_bizi_0001.png"},
        {"gfx/DressSelect/widget/character2/gongzhu_biaoqing.plist", "weixiao_liuhai_0001.png"},
        {"gfx/DressSelect/widget/character3/xiaoshuai_biaoqing.plist",
         "zuoyoukan_yanbai_r_0057.png"},
        {"gfx/DressSelect/widget/character4/miaomi_biaoqing_2.plist", "jingya_huzi_0001.png"},
        {"gfx/DressSelect/widget/character4/miaomi_biaoqing_1.plist", "zuoyoukan_huzi_0090.png"},
        {"gfx/PaintDress/widget/pain_brush.plist", "paint_brush_64.png"},
        {"gfx/PaintDress/widget/pain_color.plist", "paint_color_01.png"},
        {"gfx/DressSelect/widget/Prompt_1.plist", "6.png"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(c.plist)) << c.plist;
        // The list is read a second time as plain data, which gives the frame names to look up
        // independently of the cache.
        RefPtr<Dictionary> doc = PropertyList::readFile(c.plist);
        ASSERT_TRUE(doc);
        Dictionary* frames = doc->dictionaryForKey("frames");
        ASSERT_TRUE(frames);
        for (const std::string& name : frames->keys())
            EXPECT_TRUE(SpriteFrameCache::shared().getSpriteFrameByName(name))
                << c.plist << " " << name;
        EXPECT_TRUE(SpriteFrameCache::shared().getSpriteFrameByName(c.frame)) << c.frame;
    }
}

TEST_F(PackageLoad, GarmentListsHoldFortyGarments) {
    for (const char* file : {"gfx/property_character/Property_nvhai.plist",
                             "gfx/property_character/Property_gongzhu.plist",
                             "gfx/property_character/Property_nanhai.plist",
                             "gfx/property_character/Property_mao.plist"}) {
        RefPtr<Dictionary> doc = PropertyList::readFile(file);
        ASSERT_TRUE(doc) << file;
        // Only the length of this array is checked: exactly 40 entries in each of the four files,
        // not what they contain.
        Array* keys = doc->arrayForKey("displayIndex");
        ASSERT_TRUE(keys) << file;
        EXPECT_EQ(keys->count(), 40u) << file;
    }
}

// Reads each scene file with RecordingLayer registered under the class name the file is expected
// to use, then compares what was bound with the table. The checks are one-way: each listed member,
// callback and sequence must be present, while extra ones are accepted.
TEST_F(PackageLoad, MenuSceneFilesBindEverything) {
    struct Case {
        const char* file;
        const char* cls;
        std::vector<std::string> members, callbacks, sequences;
    };
    const std::vector<std::string> mainCallbacks = {
        "startGame:", "facebookBtn:", "twitterBtn:", "moreGameBtn:", "jiangBeiBtn:"};
    const Case cases[] = {
        {"Publish/MainMenu.ccbi",
         "MainMenu",
         {"menu", "startmenu"},
         mainCallbacks,
         {"playBtnClick"}},
        {"Publish/ko/MainMenu.ccbi",
         "MainMenu",
         {"menu", "startmenu"},
         mainCallbacks,
         {"playBtnClick"}},
        {"Publish/jp/MainMenu.ccbi",
         "MainMenu",
         {"menu", "startmenu"},
         mainCallbacks,
         {"playBtnClick"}},
        {"Publish/CharacterSelectView.ccbi",
         "CharacterSelectView",
         {"menu"},
         {"Botton1Click:", "Botton2Click:", "Botton3Click:", "Botton4Click:", "BottonBackClick:"},
         {"Intro", "Button1ClickAni", "Button2ClickAni", "Button3ClickAni", "Button4ClickAni"}},
    };
    for (const Case& c : cases) {
        // The sets outlive each layer, so without clearing them a name bound by one MainMenu file
        // would satisfy the check for the next.
        RecordingLayer::members.clear();
        RecordingLayer::callbacks.clear();
        NodeLoaderLibrary& library = NodeLoaderLibrary::shared();
        library.registerNodeLoader(c.cls, NodeLoaderFor<RecordingLayer>::create());
        SceneReader reader(library);
        // Capture starts before the read so that messages logged while loading are available to
        // the failure texts and to the "scene:" check below.
        test::TraceCapture trace;
        Node* root = reader.readNodeGraphFromFile(c.file);
        ASSERT_TRUE(root) << c.file << "\n" << trace.all();
        // Shows that the loader registered above built the root; another node type would mean the
        // class name did not lead to RecordingLayer.
        EXPECT_TRUE(dynamic_cast<RecordingLayer*>(root)) << c.file;
        for (const auto& m : c.members)
            EXPECT_TRUE(RecordingLayer::members.count(m)) << c.file << " member " << m;
        for (const auto& cb : c.callbacks)
            EXPECT_TRUE(RecordingLayer::callbacks.count(cb)) << c.file << " callback " << cb;
        ASSERT_TRUE(reader.getAnimationManager());
        for (const auto& s : c.sequences)
            EXPECT_TRUE(reader.getAnimationManager()->hasSequence(s))
                << c.file << " sequence " << s;
        EXPECT_FALSE(trace.has("scene:")) << trace.all();
        // The library is shared, and three of the cases register the same class name, so each case
        // takes its loader out before the next one adds its own.
        library.unregisterNodeLoader(c.cls);
    }
}

TEST_F(PackageLoad, ParticleDefinitionsMakeSystems) {
    for (const char* file : {"dressParticles.plist", "clickParticle.plist"}) {
        test::TraceCapture trace;
        // A non-null system is all that is required; the captured trace is printed only to explain
        // a failure.
        EXPECT_TRUE(ParticleSystem::create(file)) << file << "\n" << trace.all();
    }
}

TEST_F(PackageLoad, PicturesLoadAtTheirSizes) {
    struct Case {
        const char* file;
        int w, h;
    };
    const Case cases[] = {
        {"gfx/DressSelect/background/s_01.jpg", 768, 1024},
        {"gfx/DressSelect/background/s_04.jpg", 768, 1024},
        {"gfx/Res_Promotion/background_jp.png", 768, 1024},
        {"gfx/DressSelect/widget/btn_back_02.png", 90, 60},
        {"gfx/PaintDress/dress/character1/c01_party_dress_basemap.png", 641, 641},
    };
    for (const Case& c : cases) {
        // The sizes compared below are the texture's pixel dimensions, so a picture that loads but
        // was exported at another scale still fails.
        Texture2D* t = TextureCache::shared().addImage(c.file);
        ASSERT_TRUE(t) << c.file;
        EXPECT_EQ(t->getPixelsWide(), c.w) << c.file;
        EXPECT_EQ(t->getPixelsHigh(), c.h) << c.file;
    }
}

TEST_F(PackageLoad, BrushProgramLinksWithTheEngineVertexShader) {
    std::optional<std::string> file = FileUtils::shared().getStringFromFile("brush.fsh");
    ASSERT_TRUE(file && !file->empty());
    const std::string& source = *file;
    test::TraceCapture trace;
    RefPtr<GLProgram> program = GLProgram::create(GLProgram::kPositionTextureA8ColorVertex, source);
    ASSERT_TRUE(program) << trace.all();
    // Attribute bindings take effect only at the next link, so both must be made before link() for
    // the vertex arrays to reach the intended inputs.
    program->bindAttribLocation(GLProgram::kAttribNamePosition, GLProgram::kAttribPosition);
    program->bindAttribLocation(GLProgram::kAttribNameTexCoord, GLProgram::kAttribTexCoord);
    ASSERT_TRUE(program->link()) << trace.all();
    program->updateUniforms();
    for (const char* u : {"u_brushTexture", "u_areaTexture", "u_maskSize", "u_dressSize", "u_color",
                          "u_area", "u_offset"})
        EXPECT_GE(program->getUniformLocation(u), 0) << u;
}

/// Draws one brush stamp straight into a 641 x 641 framebuffer, as the
/// painting screen does: the brush program, the garment texture
/// on unit 0, the brush tip on unit 1, the area map as an alpha texture on
/// unit 2. Returns the framebuffer's pixels, rows from the top.
class BrushStamp : public PackageLoad {
protected:
    // Side of the square garment in pixels. An area map holds one byte per pixel, 641 * 641 =
    // 410881 bytes, and the RGBA result four times that, 1643524.
    static constexpr int kDress = 641;

    // Here `area` must hold kDress * kDress bytes, since GL reads that many from it. The point
    // (px, py) is the stamp's centre in dress pixels with y down, `mask` is the side of the square
    // stamp, and `areaIndex` is the value handed to the shader as the area to paint. Each call
    // builds its own program and framebuffer, so stamps do not accumulate.
    std::vector<std::uint8_t> stamp(const std::vector<std::uint8_t>& area, int areaIndex, float px,
                                    float py, float mask, const std::string& texture) {
        std::optional<std::string> source = FileUtils::shared().getStringFromFile("brush.fsh");
        EXPECT_TRUE(source);
        RefPtr<GLProgram> program =
            GLProgram::create(GLProgram::kPositionTextureA8ColorVertex, *source);
        EXPECT_TRUE(program);
        program->bindAttribLocation(GLProgram::kAttribNamePosition, GLProgram::kAttribPosition);
        program->bindAttribLocation(GLProgram::kAttribNameTexCoord, GLProgram::kAttribTexCoord);
        EXPECT_TRUE(program->link());
        Texture2D* fabric = TextureCache::shared().addImage(texture);
        Texture2D* tip = TextureCache::shared().addImage("gfx/PaintDress/widget/brushtip.png");
        EXPECT_TRUE(fabric && tip);

        GLuint areaTexture = 0, target = 0, fbo = 0;
        glGenTextures(1, &areaTexture);
        glBindTexture(GL_TEXTURE_2D, areaTexture);
        // Rows are 641 bytes, not a multiple of the default alignment of 4. With that default GL
        // would step 644 bytes a row, skewing the map and reading beyond the vector's end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kDress, kDress, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     area.data());
        // The texels are indices, so they must not be blended: linear filtering between areas 2
        // and 4 could yield 3, a different area. The default minifying filter also expects
        // mipmaps, which this texture does not have.
        for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, p, GL_NEAREST);
        // OpenGL ES 2 treats a texture whose size is not a power of two as incomplete unless it is
        // clamped, and 641 is not one.
        for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, p, GL_CLAMP_TO_EDGE);
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDress, kDress, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // Viewport and target have the same size, so one fragment corresponds to one dress pixel
        // and results can be compared byte for byte with the area map.
        glViewport(0, 0, kDress, kDress);
        // Without blending, the pixels read back are exactly what the shader wrote. The scissor
        // test is switched off before the clear because it would limit the clear as well as the
        // drawing.
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        // Starting from zero alpha lets the tests take any non-zero alpha as paint.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);

        GLuint name = program->getProgram();
        // The glUniform calls below write to the program in use, so it must be made current first.
        glUseProgram(name);
        // The vertex positions are computed in clip space already, so the matrix has to leave them
        // unchanged.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUniformMatrix4fv(glGetUniformLocation(name, "u_MVPMatrix"), 1, GL_FALSE, identity);
        // These values are texture unit numbers, not texture names, and must match the units
        // selected with glActiveTexture below.
        glUniform1i(glGetUniformLocation(name, "u_texture"), 0);
        glUniform1i(glGetUniformLocation(name, "u_brushTexture"), 1);
        glUniform1i(glGetUniformLocation(name, "u_areaTexture"), 2);
        glUniform2f(glGetUniformLocation(name, "u_maskSize"), mask, mask);
        glUniform2f(glGetUniformLocation(name, "u_dressSize"), kDress, kDress);
        glUniform4f(glGetUniformLocation(name, "u_color"), 1.0f, 0.0f, 0.5f, 1.0f);
        glUniform1i(glGetUniformLocation(name, "u_area"), areaIndex);
        // The quad's corners, half a mask from the centre. For px = 320.5 and mask = 60, x runs
        // from 290.5 to 350.5, and the top left corner is what the shader gets as u_offset.
        float x0 = px - mask / 2, y0 = py - mask / 2, x1 = px + mask / 2, y1 = py + mask / 2;
        glUniform2f(glGetUniformLocation(name, "u_offset"), x0, y0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fabric->getName());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, tip->getName());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, areaTexture);
        // Unit 0 is selected again so that later code that binds a texture without choosing a unit
        // does not replace the area map's binding.
        glActiveTexture(GL_TEXTURE0);

        // the stamp's quad: dress pixels (y down) to clip space (y up)
        auto cx = [](float x) { return x / kDress * 2 - 1; };
        // Turns the axis over: y = 0 gives 1, the top of clip space, y = 320.5 gives 0 and y = 641
        // gives -1.
        auto cy = [](float y) { return 1 - y / kDress * 2; };
        // Triangle strip order: bottom left, bottom right, top left, top right. The larger y1 is
        // the lower edge because dress y points down.
        const float position[] = {cx(x0), cy(y1), cx(x1), cy(y1), cx(x0), cy(y0), cx(x1), cy(y0)};
        // Texture coordinates keep y down, since the first row uploaded lies at v = 0. The quad
        // thus samples the garment and the area map at the same dress pixel that it covers.
        const float texCoord[] = {x0 / kDress, y1 / kDress, x1 / kDress, y1 / kDress,
                                  x0 / kDress, y0 / kDress, x1 / kDress, y0 / kDress};
        // With no buffer bound, the attribute pointers below are addresses in client memory. Both
        // arrays must stay alive until glDrawArrays has read them.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(GLProgram::kAttribPosition);
        glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
        // Only position and texture coordinates are supplied here; a colour array left enabled by
        // earlier drawing would point at data unrelated to this quad.
        glDisableVertexAttribArray(GLProgram::kAttribColor);
        glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, position);
        glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, 0, texCoord);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kDress) * kDress * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kDress, kDress, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL keeps an error flag until it is read, so this one check covers the calls made
        // throughout the function.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &target);
        glDeleteTextures(1, &areaTexture);
        // rows from the top, as the area map
        std::vector<std::uint8_t> top(pixels.size());
        // glReadPixels delivers the bottom row first. Output row 0 is copied from row 640 and row
        // 640 from row 0, after which pixel i of the result and byte i of the area map describe
        // the same place.
        for (int r = 0; r < kDress; ++r)
            std::copy_n(&pixels[static_cast<std::size_t>(kDress - 1 - r) * kDress * 4], kDress * 4,
                        &top[static_cast<std::size_t>(r) * kDress * 4]);
        return top;
    }

    // Loads a map of one area index per pixel, rows from the top. A missing file fails the test
    // but still yields a full-size map filled with 255, so callers can index it without running
    // out of bounds.
    static std::vector<std::uint8_t> areaMap(const std::string& file) {
        std::optional<std::vector<std::uint8_t>> bytes = FileUtils::shared().getFileData(file);
        EXPECT_TRUE(bytes);
        EXPECT_EQ(bytes ? bytes->size() : 0u, static_cast<std::size_t>(kDress) * kDress);
        return bytes ? *bytes
                     : std::vector<std::uint8_t>(static_cast<std::size_t>(kDress) * kDress, 255);
    }

    /// The area index at the middle of the largest area, and that point.
    static int largestArea(const std::vector<std::uint8_t>& area, int& px, int& py) {
        // One slot for each byte value: a pixel count and the sums of x and y. Even if one area
        // covered the whole map, a sum would be 410881 * 320 = 131481920, which fits a 32-bit
        // long.
        std::vector<long> count(256, 0), sx(256, 0), sy(256, 0);
        for (int y = 0; y < kDress; ++y)
            for (int x = 0; x < kDress; ++x) {
                int a = area[static_cast<std::size_t>(y) * kDress + x];
                ++count[a];
                sx[a] += x;
                sy[a] += y;
            }
        int best = 0;
        // Stops before 255, so that value is never chosen however many pixels carry it. The strict
        // comparison keeps the lowest index when two areas are equally large.
        for (int a = 0; a < 255; ++a)
            if (count[a] > count[best])
                best = a;
        // The point is the mean position of the area's pixels, rounded down: x values 10, 11 and
        // 13 sum to 34 and give 11.
        px = static_cast<int>(sx[best] / count[best]);
        py = static_cast<int>(sy[best] / count[best]);
        return best;
    }
};

// Stamps with a mask of 1923, three times the garment's side. The quad reaches 961.5 pixels each
// way from its centre, so it covers the whole garment wherever the point lies, and only the area
// test in the shader can limit the paint.
TEST_F(BrushStamp, AreaModeFillsExactlyTheChosenArea) {
    const std::string base = "gfx/PaintDress/dress/character1/c01_party_dress";
    std::vector<std::uint8_t> area = areaMap(base + ".area");
    int px = 0, py = 0;
    int chosen = largestArea(area, px, py);
    std::vector<std::uint8_t> out =
        stamp(area, chosen, px + 0.5f, py + 0.5f, 1923.0f, base + "_texture.png");
    long wrong = 0, painted = 0;
    for (std::size_t i = 0; i < area.size(); ++i) {
        bool inArea = area[i] == chosen;
        std::uint8_t alpha = out[i * 4 + 3];
        // Counts errors in both directions: a pixel of the area that is not fully opaque, and a
        // pixel elsewhere that is.
        if (inArea != (alpha == 255))
            ++wrong;
        painted += alpha == 255;
    }
    EXPECT_EQ(wrong, 0);
    // Requires a painted region of real size, so the exact match above is not earned by a tiny
    // area.
    EXPECT_GT(painted, 1000);
}

// Uses a 60 pixel mask, so the paint is bounded by the stamp's square as well as by the area.
// Alpha may vary across the tip, which is why any non-zero value counts as painted here, unlike
// the test for 255 in area mode.
TEST_F(BrushStamp, LineModePaintsTheTipInsideTheArea) {
    const std::string base = "gfx/PaintDress/dress/character1/c01_party_dress";
    std::vector<std::uint8_t> area = areaMap(base + ".area");
    int px = 0, py = 0;
    int chosen = largestArea(area, px, py);
    std::vector<std::uint8_t> out =
        stamp(area, chosen, px + 0.5f, py + 0.5f, 60.0f, base + "_texture.png");
    long outside = 0, painted = 0;
    for (int y = 0; y < kDress; ++y)
        for (int x = 0; x < kDress; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * kDress + x;
            std::uint8_t alpha = out[i * 4 + 3];
            // Compares pixel centres with the stamp's centre. The halves cancel, leaving |x - px|
            // <= 30. The quad's edges pass exactly through the centres of the outermost pixels, px
            // - 30 and px + 30, so both columns are allowed, and rows likewise.
            bool inStamp =
                std::abs(x + 0.5f - (px + 0.5f)) <= 30 && std::abs(y + 0.5f - (py + 0.5f)) <= 30;
            if (alpha && (!inStamp || area[i] != chosen))
                ++outside;
            painted += alpha > 0;
        }
    EXPECT_EQ(outside, 0);
    // The square is about 60 * 60 = 3600 pixels, so this asks for roughly a sixth of it, leaving
    // room for the tip's shape and for parts outside the area.
    EXPECT_GT(painted, 600);
    // the tip's centre is fully covered, in the paint colour (premultiplied)
    std::size_t c = (static_cast<std::size_t>(py) * kDress + px) * 4;
    // A mean position can fall outside a curved or divided area, so the point is confirmed to lie
    // in the chosen one before its colour is judged.
    EXPECT_EQ(area[static_cast<std::size_t>(py) * kDress + px], chosen);
    EXPECT_GE(out[c + 3], 250);
    // The stamp colour has red 1.0 and green 0.0, so red must stay high and green near zero; blue
    // is not checked.
    EXPECT_GE(out[c + 0], 200);
    EXPECT_LE(out[c + 1], 5);
}

} // namespace
} // namespace ze
