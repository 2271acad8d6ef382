/*
 * Builds the test screen and records what reaches it. Input handlers log what they receive, and
 * some also raise counters in the one TestState, which outlives the layer. Tapping the camera item
 * sets a flag there, and from then on update() polls the Java side and stores the results. Two
 * providers registered in init() expose the state and the child count to the debug registry until
 * the destructor removes them.
 */
#include "TestLayer.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Jni.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace testgame {

using ze::debug::Json;

namespace {
constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";

// Gives the director's frame total in the type that %llu expects. It stands in both the per-touch
// and the per-event lines, so the two can be matched by frame.
unsigned long long frame() {
    return static_cast<unsigned long long>(ze::Director::instance().getTotalFrames());
}
/// Traces every touch event whole, as a screen that takes all touches at
/// once sees it: one line per event with each touch's id and design point.
class TouchEventLog : public ze::Layer {
public:
    TouchEventLog() = default;
    bool init() override {
        if (!Layer::init())
            return false;
        // This mode delivers a whole event through the onTouches callbacks below, while TestLayer
        // uses OneByOne and gets each touch in a call of its own.
        setTouchMode(ze::TouchMode::AllAtOnce);
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<ze::Touch*>& t, ze::Event*) override {
        trace("began", t);
    }
    void onTouchesMoved(const std::vector<ze::Touch*>& t, ze::Event*) override {
        trace("moved", t);
    }
    void onTouchesEnded(const std::vector<ze::Touch*>& t, ze::Event*) override {
        trace("ended", t);
    }

private:
    // Joins one bracketed part per touch into a single line. Touch 0 at (100, 100) and touch 1 at
    // (600, 100) that begin together in frame 12 give "TestLayer event began [0 100 100] [1 600
    // 100] at frame 12". Coordinates are rounded to whole numbers, and snprintf cuts a part that
    // would not fit its 64 bytes.
    static void trace(const char* phase, const std::vector<ze::Touch*>& touches) {
        std::string line;
        for (ze::Touch* touch : touches) {
            char part[64];
            ze::Vec2 p = touch->getLocation();
            std::snprintf(part, sizeof part, " [%d %.0f %.0f]", touch->getId(), p.x, p.y);
            line += part;
        }
        ze::log("TestLayer event %s%s at frame %llu", phase, line.c_str(), frame());
    }
};

} // namespace

// The static is built on the first call and kept until the process ends, so counts carry over when
// a layer is destroyed and another is made.
TestState& state() {
    static TestState s;
    return s;
}

// If the layer cannot be made, the scene still comes back, without it; the result is null only
// when the scene itself is.
ze::Scene* TestLayer::scene() {
    ze::Scene* scene = ze::Scene::create();
    TestLayer* layer = ze::makeAutoreleased<TestLayer>();
    if (scene && layer)
        scene->addChild(layer);
    return scene;
}

bool TestLayer::init() {
    if (!Layer::init())
        return false;
    setName("TestLayer");
    ze::Sprite* sprite = ze::Sprite::create("pic.png");
    if (sprite) {
        // Half of the 768 x 1024 design size, which is the centre.
        sprite->setPosition(384, 512);
        sprite->setName("testSprite");
        addChild(sprite, 1, 7);
    }

    // Builds one menu item from the shared picture, with no second sprite. The name is what tells
    // the items apart, as they all look the same.
    auto item = [](const char* name, ze::Vec2 at, ze::MenuItem::Handler handler) {
        ze::MenuItemSprite* i =
            ze::MenuItemSprite::create(ze::Sprite::create("pic.png"), nullptr, std::move(handler));
        if (i) {
            i->setName(name);
            i->setPosition(at);
        }
        return i;
    };
    ze::MenuItem* test = item("testItem:", {100, 100}, [](ze::Node*) {
        ze::log("TestLayer::testItem");
        ++state().itemTaps;
        ze::AudioEngine::shared().playEffect("click.mp3");
        ze::Jni::callStaticVoidMethod(kMain, "exitDialog", "()V");
    });
    ze::MenuItem* camera = item("cameraItem:", {600, 100}, [](ze::Node*) {
        ze::log("TestLayer::cameraItem");
        ze::Jni::callStaticVoidMethod(kMain, "startCamera", "()V");
        // Set only after startCamera has been called, so update() does not ask for frames earlier.
        // Nothing in this class clears it again.
        state().cameraOn = true;
    });
    ze::MenuItem* hidden =
        item("hiddenItem:", {384, 900}, [](ze::Node*) { ze::log("TestLayer::hiddenItem"); });
    if (hidden)
        hidden->setVisible(false);
    ze::Menu* menu = ze::Menu::createWithItems({test, camera, hidden});
    if (menu)
        addChild(menu, 2);

    if (TouchEventLog* log = ze::makeAutoreleased<TouchEventLog>())
        addChild(log);

    setTouchMode(ze::TouchMode::OneByOne);
    setSwallowsTouches(false); // the event log sees them too
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    scheduleUpdate();

    auto& registry = ze::debug::StateRegistry::shared();
    // This provider reads only the process-wide state. The last argument, this, is the owner that
    // the destructor names when it unregisters.
    registry.registerProvider(
        "globals",
        [] {
            const TestState& s = state();
            Json g = Json::object();
            g["surfaceCreations"] = s.surfaceCreations;
            g["itemTaps"] = s.itemTaps;
            g["touchMoves"] = s.touchMoves;
            g["backKeys"] = s.backKeys;
            g["backgrounds"] = s.backgrounds;
            g["foregrounds"] = s.foregrounds;
            g["photoPath"] = s.photoPath;
            g["shareResult"] = s.shareResult;
            g["cameraWidth"] = s.cameraWidth;
            g["cameraLength"] = s.cameraLength;
            g["cameraFirstPixel"] = s.cameraFirstPixel;
            // Pictures in the texture cache, and how many it decoded again
            // after lost contexts.
            g["texturesCached"] = static_cast<int>(ze::TextureCache::shared().count());
            g["texturesReloaded"] = static_cast<int>(ze::TextureCache::shared().reloadCount());
            return g;
        },
        this);
    // This one captures the layer itself, so it must not stay registered after the layer is gone.
    registry.registerProvider(
        "screens.TestLayer",
        [this] {
            Json s = Json::object();
            s["children"] = static_cast<int>(getChildrenCount());
            return s;
        },
        this);
    return true;
}

TestLayer::~TestLayer() {
    auto& registry = ze::debug::StateRegistry::shared();
    registry.unregisterProvider("globals", this);
    registry.unregisterProvider("screens.TestLayer", this);
}

void TestLayer::onEnter() {
    Layer::onEnter();
    // The volume is set first so that the track starts at half level.
    ze::AudioEngine::shared().setBackgroundMusicVolume(0.5f);
    ze::AudioEngine::shared().playBackgroundMusic("music.mp3", true);
}

void TestLayer::update(float) {
    if (!state().cameraOn)
        return;
    state().cameraWidth = ze::Jni::callStaticIntMethod(kMain, "previewWidth", "()I");
    // The local name hides the frame() function for the rest of this method. The signature "()[I"
    // means no arguments and an int array as the result.
    auto frame = ze::Jni::callStaticIntArrayMethod(kMain, "getCameraData", "()[I");
    // A null result stores length -1 and pixel 0, an empty array 0 and 0, and an array {7, 8, 9}
    // stores 3 and 7. The emptiness check must come before the element is read.
    state().cameraLength = frame ? static_cast<int>(frame->size()) : -1;
    state().cameraFirstPixel = frame && !frame->empty() ? (*frame)[0] : 0;
}

bool TestLayer::onTouchBegan(ze::Touch* touch, ze::Event*) {
    ze::Vec2 p = touch->getLocation();
    ze::log("TestLayer touch began %d %.0f %.0f at frame %llu", touch->getId(), p.x, p.y, frame());
    return true;
}

void TestLayer::onTouchMoved(ze::Touch* touch, ze::Event*) {
    // Counts callbacks, not events: two fingers reported moving in one event add 2.
    ++state().touchMoves;
    ze::Vec2 p = touch->getLocation();
    ze::log("TestLayer touch moved %d %.0f %.0f at frame %llu", touch->getId(), p.x, p.y, frame());
}

void TestLayer::onTouchEnded(ze::Touch* touch, ze::Event*) {
    ze::Vec2 p = touch->getLocation();
    ze::log("TestLayer touch ended %d %.0f %.0f at frame %llu", touch->getId(), p.x, p.y, frame());
}

void TestLayer::onTouchCancelled(ze::Touch* touch, ze::Event*) {
    ze::Vec2 p = touch->getLocation();
    ze::log("TestLayer touch cancelled %d %.0f %.0f at frame %llu", touch->getId(), p.x, p.y,
            frame());
}

void TestLayer::onBackKey() {
    ++state().backKeys;
    ze::log("TestLayer::onBackKey");
}

} // namespace testgame
