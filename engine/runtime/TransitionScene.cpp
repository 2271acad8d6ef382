/*
 * Keeps the outgoing and incoming scenes running for a set time, then has the director replace the
 * transition with the incoming one. onEnter() switches touches off, enters the incoming scene and
 * starts a timer that adds up elapsed_; finish() ends the run once. onExit() switches touches on
 * again and takes the outgoing scene through its exit and cleanup.
 */
#include "engine/runtime/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

namespace ze {

namespace {
const std::string kFinishKey = "TransitionScene.finish";
}

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene();
    if (!t->initWithDuration(duration, scene)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: null incoming scene; no transition made");
        return false;
    }
    Scene* running = Director::instance().getRunningScene();
    if (scene == running) {
        log("TransitionScene: the incoming scene is the running scene; no transition made");
        return false;
    }
    if (!Scene::init())
        return false;
    in_ = scene;
    out_ = running;
    duration_ = std::max(0.0f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids a division by zero; 0.5 elapsed of 2
    // gives 0.25.
    if (finished_ || duration_ <= 0)
        return 1;
    return std::min(1.0f, elapsed_ / duration_);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().getTouchDispatcher().setDispatchEvents(false);
    elapsed_ = 0;
    if (!in_->isRunning())
        in_->onEnter();
    schedule(
        [this](float dt) {
            // With a duration of 0.5 and steps of 0.2, the third call finishes; a duration of 0
            // finishes on the first call.
            elapsed_ += dt;
            if (elapsed_ >= duration_)
                finish();
        },
        kFinishKey);
}

void TransitionScene::finish() {
    if (finished_)
        return;
    // Set before the scene is replaced: onExit() reads it to leave the incoming scene running.
    finished_ = true;
    unschedule(kFinishKey);
    Director& director = Director::instance();
    // A transition that was itself replaced must not take the screen back.
    if (director.getRunningScene() == this && !director.getNextScene())
        director.replaceScene(in_);
}

void TransitionScene::onExit() {
    Director::instance().getTouchDispatcher().setDispatchEvents(true);
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    out_ = nullptr;
    // Replaced before the end: the incoming scene never becomes the running one.
    if (!finished_ && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
    Scene::onExit();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible())
        return;
    in_->visit(renderer, parentTransform);
}

} // namespace ze
