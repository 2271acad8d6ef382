#pragma once
// The Java side's answers to the game, delivered on the rendering thread.

#include <string>

namespace zb::common {

/// Calls the game's native callback `name`, as the Java side does; the game
/// hands its work to the engine's render-thread queue, so that it acts at the
/// start of the next frame. Names: "exitOK",
/// "selectPhotoOk" (with the picture's full path as `argument`),
/// "selectPhotoCancel", "shareComplete", "shareFailed", "shareCancel".
/// Unknown names are dropped with a trace line. Callable from any thread.
void postNativeCallback(const std::string& name, const std::string& argument = {});

} // namespace zb::common
