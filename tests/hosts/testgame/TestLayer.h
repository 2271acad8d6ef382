#pragma once
// The test game's one screen: a sprite, a menu and hooks that make every
// host input visible in the trace and the state dump.

#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace testgame {

/// What the test game remembers across its screen (the dump's "globals").
struct TestState {
    int surfaceCreations = 0;
    int itemTaps = 0;
    int touchMoves = 0;
    int backKeys = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    std::string photoPath;   ///< from the gallery callback
    std::string shareResult; ///< "complete", "failed", "cancel" or ""
    bool cameraOn = false;
    int cameraWidth = 0;      ///< previewWidth as the Java side answered
    int cameraLength = -1;    ///< elements of the last camera frame; -1 for null
    int cameraFirstPixel = 0; ///< its first element
};

/// The process's test state.
TestState& state();

/// A layer with a sprite ("pic.png", tag 7, named "testSprite") in the
/// centre, a menu with the visible item "testItem:" (asks the Java side for
/// the exit dialog and plays "click.mp3"), the item "cameraItem:" (starts the
/// camera and polls it every frame), and the hidden item "hiddenItem:".
/// Touches and the back key are traced with design coordinates, each touch
/// alone and each touch event whole (a child layer takes them all at once).
class TestLayer : public ze::Layer {
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

public:
    /// A scene holding a new TestLayer. Autoreleased.
    static ze::Scene* scene();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(ze::Touch* touch, ze::Event* event) override;
    void onTouchMoved(ze::Touch* touch, ze::Event* event) override;
    void onTouchEnded(ze::Touch* touch, ze::Event* event) override;
    void onTouchCancelled(ze::Touch* touch, ze::Event* event) override;
    void onBackKey() override;

protected:
    TestLayer() = default;
    ~TestLayer() override;
};

} // namespace testgame
