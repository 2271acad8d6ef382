#include "hosts/common/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "engine/platform/StandInJniBackend.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/common/GameEntryPoints.h"

namespace zb::common {

void postNativeCallback(const std::string& name, const std::string& argument) {
    using Task = void (*)(JNIEnv*, jobject);
    Task task = nullptr;
    if (name == "exitOK")
        task = Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK;
    else if (name == "selectPhotoCancel")
        task = Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel;
    else if (name == "shareComplete")
        task = Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete;
    else if (name == "shareFailed")
        task = Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed;
    else if (name == "shareCancel")
        task = Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel;

    auto& queue = ze::RenderThreadQueue::shared();
    if (task) {
        queue.post([task] { task(nullptr, nullptr); });
    } else if (name == "selectPhotoOk") {
        queue.post([argument] {
        // The text becomes a stand-in Java string that the engine's JNI
        // support turns back into text inside the game.
#ifdef ZB_HAVE_STANDIN_STRINGS
            jstring path = ze::StandInJniBackend::newString(argument);
#else
            ze::log("host: the engine makes no stand-in Java strings; '%s' is passed as null",
                    argument.c_str());
            jstring path = nullptr;
#endif
            Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(nullptr, nullptr, path);
        });
    } else {
        ze::log("host: unknown native callback '%s'", name.c_str());
    }
}

} // namespace zb::common
