#include "hosts/common/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "engine/platform/StandInJniBackend.h"
#include "hosts/common/GameEntryPoints.h"

namespace zb::common {

void postNativeCallback(const std::string& name, const std::string& argument) {
    using Task = void (*)(JNIEnv*, jobject);
    Task task = nullptr;
    if (name == "exitOK")
        task = Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK;
    else if (name == "grownUpsOK")
        task = Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK;
    else if (name == "selectPhotoCancel")
        task = Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel;
    else if (name == "shareComplete")
        task = Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete;
    else if (name == "shareFailed")
        task = Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed;
    else if (name == "shareCancel")
        task = Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel;

    // The game's callbacks hand their work to the engine's render-thread
    // queue themselves, as they do when a phone's Java side calls them.
    if (task) {
        task(nullptr, nullptr);
    } else if (name == "selectPhotoOk") {
        // The text becomes a stand-in Java string that the engine's JNI
        // support turns back into text inside the game.
        jstring path = ze::StandInJniBackend::newString(argument);
        Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(nullptr, nullptr, path);
        ze::StandInJniBackend::deleteString(path); // a local reference ends with the call
    } else {
        ze::log("host: unknown native callback '%s'", name.c_str());
    }
}

} // namespace zb::common
