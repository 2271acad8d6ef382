#pragma once
// The test game's application object.

#include "engine/runtime/Application.h"

namespace testgame {

/// Sets the 768 x 1024 show-all design, 60 frames a second and runs the
/// test scene; traces the background and foreground events.
class TestApp : public ze::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace testgame
