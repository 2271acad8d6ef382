// Feeds arbitrary bytes to the scene-file reader, then runs every timeline of
// what it built for a few frames on the director's clock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/reader/CallbackResolver.h"
#include "engine/reader/MemberAssigner.h"
#include "engine/reader/NodeLoaderLibrary.h"
#include "engine/reader/SceneReader.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Takes every member and answers every callback, so binding runs in full.
class Owner : public ze::Ref, public ze::MemberAssigner, public ze::CallbackResolver {
public:
    bool onAssignMember(ze::Ref*, const std::string&, ze::Node*) override { return true; }
    // The handler captures nothing, so it stays valid even after its owner is gone.
    std::function<void(ze::Node*)> resolveMenuItemCallback(ze::Ref*, const std::string&) override {
        return [](ze::Node*) {};
    }
};

// Kept for the whole process, as are the scene and the director's state; all inputs share them.
std::unique_ptr<ze::EglHeadlessContext> context;
ze::Scene* scene = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ze::setLogSink([](std::string_view) {});
    // The context comes first, so that GL is available to whatever the scene and its nodes create.
    context = ze::EglHeadlessContext::create(64, 64);
    ze::GLView::shared().setFrameSize(64, 64);
    ze::GLView::shared().setDesignResolutionSize(64, 64, ze::ResolutionPolicy::ShowAll);
    ze::Director::instance().setOpenGLView(&ze::GLView::shared());
    auto& library = ze::NodeLoaderLibrary::shared();
    // Gives these custom class names plain layers and nodes, so that inputs using them are built
    // instead of stopping at an unknown class.
    library.registerNodeLoader("MainMenu", ze::NodeLoaderFor<ze::Layer>::create());
    library.registerNodeLoader("CharacterSelectView", ze::NodeLoaderFor<ze::Layer>::create());
    library.registerNodeLoader("Badge", ze::NodeLoaderFor<ze::Node>::create());
    scene = ze::Scene::create();
    // The pointer is raw and create's reference is not kept, so this retain holds the scene across
    // inputs.
    scene->retain();
    ze::Director::instance().runWithScene(scene);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ze::Director& director = ze::Director::instance();
    {
        // This block ends the lives of owner, reader, root and manager before the pool is drained
        // below.
        Owner owner;
        ze::SceneReader reader;
        ze::RefPtr<ze::Node> root =
            reader.readNodeGraphFromData(std::span(data, size), "fuzz", &owner);
        ze::RefPtr<ze::AnimationManager> manager = reader.getAnimationManager();
        if (root) {
            scene->addChild(root);
            // One frame with the graph attached, before any timeline is started by name.
            director.mainLoop(0.05);
            for (const std::string& name : manager->getSequenceNames()) {
                // Each sequence gets three frames of 0.1 seconds, then the next one starts on the
                // same nodes, whether or not the first had ended.
                manager->runAnimations(name);
                for (int frame = 0; frame < 3; ++frame)
                    director.mainLoop(0.1);
            }
            // The scene is shared, so it must be empty again before the next input.
            scene->removeAllChildren();
        }
    }
    director.mainLoop(0); // drains the pool: the graph is freed here
    ze::AutoreleasePool::current().drain();
    return 0;
}
