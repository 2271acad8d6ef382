// The generated asset package read by the engine's own readers: the
// character, palette and hint atlases, the garment property lists, the menu
// scene files with their members, callbacks and timelines, the particle
// definitions, pictures, and the brush program compiled and linked against
// the engine's vertex shader in a real (headless) GL context.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/CallbackResolver.h"
#include "engine/data/FileUtils.h"
#include "engine/data/MemberAssigner.h"
#include "engine/data/NodeLoader.h"
#include "engine/data/NodeLoaderLibrary.h"
#include "engine/data/PropertyList.h"
#include "engine/data/SceneReader.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Menu.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze {
namespace {

/// A stand-in for the game's menu layers: records what the scene file binds.
class RecordingLayer : public Layer, public MemberAssigner, public CallbackResolver {
public:
    static RecordingLayer* create() { return makeAutoreleased<RecordingLayer>(); }
    static inline std::set<std::string> members;
    static inline std::set<std::string> callbacks;

    bool onAssignMember(Ref*, const std::string& member, Node* node) override {
        if (dynamic_cast<Menu*>(node))
            members.insert(member);
        return true;
    }
    std::function<void(Node*)> resolveMenuItemCallback(Ref*, const std::string& name) override {
        callbacks.insert(name);
        return [](Node*) {};
    }
};

class PackageLoad : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        FileUtils::shared().setSearchRoots({ZB_ASSET_DIR});
    }
};

TEST_F(PackageLoad, CharacterAtlasesHoldTheirFirstFrames) {
    struct Case {
        const char* plist;
        const char* frame;
    };
    const Case cases[] = {
        {"gfx/DressSelect/widget/character1/heiniu_biaoqing.plist", "zhayan_bizi_0001.png"},
        {"gfx/DressSelect/widget/character2/gongzhu_biaoqing.plist", "weixiao_liuhai_0001.png"},
        {"gfx/DressSelect/widget/character3/xiaoshuai_biaoqing.plist", "zuoyoukan_yanbai_r_0057.png"},
        {"gfx/DressSelect/widget/character4/miaomi_biaoqing_2.plist", "jingya_huzi_0001.png"},
        {"gfx/DressSelect/widget/character4/miaomi_biaoqing_1.plist", "zuoyoukan_huzi_0090.png"},
        {"gfx/PaintDress/widget/pain_brush.plist", "paint_brush_64.png"},
        {"gfx/PaintDress/widget/pain_color.plist", "paint_color_01.png"},
        {"gfx/DressSelect/widget/Prompt_1.plist", "6.png"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(c.plist)) << c.plist;
        RefPtr<Dictionary> doc = PropertyList::readFile(c.plist);
        ASSERT_TRUE(doc);
        Dictionary* frames = doc->dictionaryForKey("frames");
        ASSERT_TRUE(frames);
        for (const std::string& name : frames->keys())
            EXPECT_TRUE(SpriteFrameCache::shared().getSpriteFrameByName(name)) << c.plist << " " << name;
        EXPECT_TRUE(SpriteFrameCache::shared().getSpriteFrameByName(c.frame)) << c.frame;
    }
}

TEST_F(PackageLoad, GarmentListsHoldFortyGarments) {
    for (const char* file : {"gfx/property_character/Property_nvhai.plist", "gfx/property_character/Property_gongzhu.plist",
                             "gfx/property_character/Property_nanhai.plist", "gfx/property_character/Property_mao.plist"}) {
        RefPtr<Dictionary> doc = PropertyList::readFile(file);
        ASSERT_TRUE(doc) << file;
        Array* keys = doc->arrayForKey("displayIndex");
        ASSERT_TRUE(keys) << file;
        EXPECT_EQ(keys->count(), 40u) << file;
    }
}

TEST_F(PackageLoad, MenuSceneFilesBindEverything) {
    struct Case {
        const char* file;
        const char* cls;
        std::vector<std::string> members, callbacks, sequences;
    };
    const std::vector<std::string> mainCallbacks = {"startGame:", "facebookBtn:", "twitterBtn:",
                                                    "moreGameBtn:", "jiangBeiBtn:"};
    const Case cases[] = {
        {"Publish/MainMenu.ccbi", "MainMenu", {"menu", "startmenu"}, mainCallbacks, {"playBtnClick"}},
        {"Publish/ko/MainMenu.ccbi", "MainMenu", {"menu", "startmenu"}, mainCallbacks, {"playBtnClick"}},
        {"Publish/jp/MainMenu.ccbi", "MainMenu", {"menu", "startmenu"}, mainCallbacks, {"playBtnClick"}},
        {"Publish/CharacterSelectView.ccbi", "CharacterSelectView", {"menu"},
         {"Botton1Click:", "Botton2Click:", "Botton3Click:", "Botton4Click:", "BottonBackClick:"},
         {"Intro", "Button1ClickAni", "Button2ClickAni", "Button3ClickAni", "Button4ClickAni"}},
    };
    for (const Case& c : cases) {
        RecordingLayer::members.clear();
        RecordingLayer::callbacks.clear();
        NodeLoaderLibrary library;
        library.registerNodeLoader(c.cls, NodeLoaderFor<RecordingLayer>::create());
        SceneReader reader(library);
        test::TraceCapture trace;
        Node* root = reader.readNodeGraphFromFile(c.file);
        ASSERT_TRUE(root) << c.file << "\n" << trace.all();
        EXPECT_TRUE(dynamic_cast<RecordingLayer*>(root)) << c.file;
        for (const auto& m : c.members)
            EXPECT_TRUE(RecordingLayer::members.count(m)) << c.file << " member " << m;
        for (const auto& cb : c.callbacks)
            EXPECT_TRUE(RecordingLayer::callbacks.count(cb)) << c.file << " callback " << cb;
        ASSERT_TRUE(reader.getAnimationManager());
        for (const auto& s : c.sequences)
            EXPECT_TRUE(reader.getAnimationManager()->hasSequence(s)) << c.file << " sequence " << s;
        EXPECT_FALSE(trace.has("scene:")) << trace.all();
    }
}

TEST_F(PackageLoad, ParticleDefinitionsMakeSystems) {
    for (const char* file : {"dressParticles.plist", "clickParticle.plist"}) {
        test::TraceCapture trace;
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
        Texture2D* t = TextureCache::shared().addImage(c.file);
        ASSERT_TRUE(t) << c.file;
        EXPECT_EQ(t->getPixelsWide(), c.w) << c.file;
        EXPECT_EQ(t->getPixelsHigh(), c.h) << c.file;
    }
}

TEST_F(PackageLoad, BrushProgramLinksWithTheEngineVertexShader) {
    std::string source = FileUtils::shared().getStringFromFile("brush.fsh");
    ASSERT_FALSE(source.empty());
    test::TraceCapture trace;
    RefPtr<GLProgram> program = GLProgram::create(GLProgram::kPositionTextureA8ColorVertex, source);
    ASSERT_TRUE(program) << trace.all();
    program->bindAttribLocation(GLProgram::kAttribNamePosition, GLProgram::kAttribPosition);
    program->bindAttribLocation(GLProgram::kAttribNameTexCoord, GLProgram::kAttribTexCoord);
    ASSERT_TRUE(program->link()) << trace.all();
    program->updateUniforms();
    for (const char* u : {"u_brushTexture", "u_areaTexture", "u_maskSize", "u_dressSize", "u_color", "u_area",
                          "u_offset"})
        EXPECT_GE(program->getUniformLocation(u), 0) << u;
}

} // namespace
} // namespace ze
