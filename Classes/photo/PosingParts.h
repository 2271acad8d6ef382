#pragma once
// What the two posing screens (over a gallery picture, over the camera)
// share: the character borrowed from the stage, the bars and hints, the
// round buttons, the covering scale.

#include <functional>

#include "engine/base/Geometry.h"

namespace ze {
class MenuItemSprite;
class Node;
class RenderTexture;
} // namespace ze

class PanZoomLayer;

namespace posing {

/// The uniform scale at which a `picture` covers the window `win` whole.
float coverScale(ze::Size picture, ze::Size win);

/// Takes the dress-up scene's character off the stage into `holder`, at the
/// window's centre line and its own height, and restarts its idle chain.
/// Returns where it stood on the stage (zero when there is no character).
ze::Vec2 borrowCharacter(PanZoomLayer* holder);

/// Puts the character back on the stage at `saved`, unscaled and unrotated
/// (the pan-zoom layer, not the character, was turned and scaled).
void returnCharacter(ze::Vec2 saved);

/// Adds the bottom and top bars and the finger, rotate and scale hints to
/// `screen`, at z-order 0 in that order.
void addBarsAndHints(ze::Node* screen);

/// A button of `file` whose pressed picture is the same scaled by 1.2; its
/// name is its handler's, so scripts can find it. Null when the picture is
/// missing.
ze::MenuItemSprite* button(const char* file, const char* name, std::function<void()> handler);

/// A window-sized render target, or null with a trace line naming `what`.
ze::RenderTexture* windowTarget(const char* what);

} // namespace posing
