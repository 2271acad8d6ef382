#pragma once
// The Java side's answers to the game, delivered on the rendering thread.

#include <string>

namespace zb::common {

/// Posts the game's native callback `name` to the engine's render-thread
/// queue; it runs at the start of the next frame. Names: "exitOK",
/// "selectPhotoOk" (with the picture's full path as `argument`),
/// "selectPhotoCancel", "shareComplete", "shareFailed", "shareCancel".
/// Unknown names are dropped with a trace line. Callable from any thread.
void postNativeCallback(const std::string& name, const std::string& argument = {});

} // namespace zb::common
