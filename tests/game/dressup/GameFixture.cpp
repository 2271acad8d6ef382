/*
 * Builds the world each test runs in and drives it by hand. SetUp creates a scratch directory,
 * points the engine singletons at it and swaps in a manual clock, a recording audio backend and a
 * log sink; TearDown undoes this so that the next test in the process does not inherit it. Between
 * the two, a test picks a character, puts garments on, enters the stage and then steps frames
 * itself, since game time moves only through the frame stepping here. The log sink and the audio
 * backend collect what the tests later query as traces and effects.
 */
#include "GameFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"

namespace zb::test {

namespace {

/// Takes every garment off every character, releasing each record once.
void takeEverythingOff(globals& g) {
    for (int c = 0; c < kCharacterCount; ++c)
        WornGarments(g, c).clear();
}

} // namespace

void GameFixture::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zimbarelle-game-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside pattern itself, so the path is usable only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern + "/";
    ze::FileUtils::shared().setWritablePath(scratch_);
    ze::FileUtils::shared().setSearchRoots({scratch_, ZB_TEST_ASSET_DIR});
    // The sink captures this, so TearDown has to replace it before the fixture is destroyed.
    ze::setLogSink([this](std::string_view line) { trace_.emplace_back(line); });

    context_ = ze::EglHeadlessContext::create(768, 1024);
    ASSERT_TRUE(context_) << "no headless GL context";
    renderer_ = std::make_unique<ze::Renderer>();
    ze::GLView::shared().setFrameSize(768, 1024);
    ze::GLView::shared().setDesignResolutionSize(768, 1024, ze::ResolutionPolicy::ShowAll);
    ze::Director::instance().setOpenGLView(&ze::GLView::shared());

    clock_ = std::make_unique<ze::ManualClock>();
    ze::clock::install(clock_.get());
    auto audio = std::make_unique<ze::RecordingAudioBackend>();
    // The engine takes the backend over on the next line; this plain pointer is kept only to read
    // the recorded events.
    audio_ = audio.get();
    ze::AudioEngine::shared().setBackend(std::move(audio));
}

// The order matters: scenes, garments and cached textures go while the GL context still exists,
// then the renderer, then the context. The pool is drained twice because emptying the caches comes
// after the first drain.
void GameFixture::TearDown() {
    ze::Director::instance().reset();
    ze::AutoreleasePool::current().drain();
    takeEverythingOff(*globals::sharedGlobals());
    ze::SpriteFrameCache::shared().removeAllSpriteFrames();
    ze::TextureCache::shared().removeAllTextures();
    ze::AutoreleasePool::current().drain();
    renderer_.reset();
    context_.reset();
    ze::GLView::shared().reset();
    ze::random::install({});
    ze::clock::install(nullptr);
    ze::setLogSink({});
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(scratch_, ignored);
}

void GameFixture::startCharacter(int character) {
    globals& g = *globals::sharedGlobals();
    takeEverythingOff(g);
    for (int c = 0; c < kCharacterCount; ++c)
        for (int id = 0; id < kMaxDresses; ++id) {
            g.iconDisplay[c][id] = true;
            g.paintedDress[c][id] = "empty";
        }
    g.paintPromptDone = false;
    g.girlDressDisplay = g.boyDressDisplay = g.catDressDisplay = g.princessDressDisplay = true;
    g.keepStripOffset = false;
    g.selectDressesIndex = -1;
    g.currentCharacter = character;
    // Comes after currentCharacter is set, because the catalogue loaded is that character's.
    g.setDressesData();
}

void GameFixture::writeFile(const std::string& name, std::string_view text) {
    std::filesystem::path path = scratch_ + name;
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

Dress* GameFixture::wear(int id) {
    globals& g = *globals::sharedGlobals();
    int c = g.currentCharacter;
    ze::Dictionary* e = g.dressDictionary(id);
    EXPECT_NE(e, nullptr) << "no garment " << id;
    // EXPECT_NE does not stop the function, so an unknown id carries on with mask 0 instead of
    // dereferencing null.
    int mask = e ? e->intValue("mask") : 0;
    OwnedDress d = Dress::createOwned();
    d->initWithIdAndParent(id);
    d->setDress(createDressSprite(c, id));
    // Taken before the move below gives d away; the caller gets a pointer it does not own.
    Dress* worn = Dress::of(d.get());
    // Whatever held those slots is taken off and ended.
    WornGarments(g, c).occupy(std::move(d), mask);
    return worn;
}

ze::Scene* GameFixture::runWith(ze::Node* node) {
    ze::Scene* scene = ze::Scene::create();
    scene->addChild(node);
    ze::Director::instance().runWithScene(scene);
    return scene;
}

DressSelectViewScene* GameFixture::enterStage() {
    DressSelectViewScene* scene = DressSelectViewScene::create();
    EXPECT_NE(scene, nullptr);
    ze::Director::instance().runWithScene(scene);
    frames(1);
    return scene;
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so code reading it during the frame sees the same step that
        // mainLoop is given.
        clock_->advance(1.0 / 60.0);
        ze::Director::instance().mainLoop(1.0 / 60.0);
    }
}

void GameFixture::scriptRandom(std::vector<int> values) {
    randomValues_->assign(values.begin(), values.end());
    // The lambda shares the deque with the fixture, so each draw also lowers what randomLeft
    // reports.
    ze::random::install([queue = randomValues_, dry = 0]() mutable {
        if (queue->empty()) {
            // Counting on keeps a draw-until-different loop finite.
            if (dry++ == 0)
                ADD_FAILURE() << "the scripted random source ran dry";
            // dry was raised in the check above, so the first draw past the end gives 1 and the
            // next 2, while the failure is reported once.
            return dry;
        }
        int v = queue->front();
        queue->pop_front();
        return v;
    });
}

std::size_t GameFixture::traced(std::string_view part) const {
    std::size_t n = 0;
    for (const std::string& line : trace_)
        if (line.find(part) != std::string::npos)
            ++n;
    return n;
}

std::vector<std::string> GameFixture::effects() const {
    std::vector<std::string> out;
    const auto& events = audio_->events();
    // Starts at the mark left by clearSounds, skipping older events without erasing them.
    for (std::size_t i = soundMark_; i < events.size(); ++i)
        if (events[i].kind == ze::AudioEvent::Kind::PlayEffect)
            out.push_back(events[i].path);
    return out;
}

} // namespace zb::test
