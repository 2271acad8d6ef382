/*
 * Gives each engine test a known starting state and a record of the log. SetUp and TearDown both
 * reset the process-wide director, notification centre and view, so nothing set by one test
 * reaches the next.
 */
#include "tests/support/EngineTest.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace ze::test {

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the class cannot be copied. Each line is
    // copied, as a string_view does not own its text.
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or an outdated sink is put back.
    setLogSink(std::move(previous_));
}

std::size_t LogCapture::count(std::string_view part) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](auto& l) { return l.find(part) != std::string::npos; }));
}

void EngineTest::SetUp() {
    Director& director = Director::instance();
    director.reset();
    NotificationCenter::shared().clear();
    GLView& view = GLView::shared();
    view.reset();
    view.setFrameSize(768, 1024);
    view.setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    director.setOpenGLView(&view);
}

void EngineTest::TearDown() {
    Director::instance().reset();
    NotificationCenter::shared().clear();
    GLView::shared().reset();
    AutoreleasePool::current().drain();
}

void EngineTest::frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        Director::instance().mainLoop(dt);
}

Scene* EngineTest::runScene() {
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    return scene;
}

} // namespace ze::test
