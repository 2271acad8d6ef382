#pragma once
// The screens by name: how one screen opens the next without knowing its class.

#include <functional>
#include <string>

namespace ze {
class Scene;
}

/// The names under which the full screens are offered.
namespace screens {
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kCharacterSelectView = "CharacterSelectView";
inline constexpr const char* kDressSelectViewScene = "DressSelectViewScene";
inline constexpr const char* kPaintDressView = "PaintDressView";
} // namespace screens

/// Makes a screen's scene from its name. The game's top layer offers every
/// screen once, when the library loads; a screen asks for the next one by name.
class ScreenDirectory {
public:
    /// Makes a new scene, autoreleased, or null when it cannot be built.
    using Maker = std::function<ze::Scene*()>;

    /// `maker` builds the screen called `name` from now on (replacing any
    /// earlier one).
    static void offer(const std::string& name, Maker maker);
    /// A new scene of the screen called `name`; null when its maker fails or
    /// when no screen of that name was offered (with a trace line).
    static ze::Scene* make(const std::string& name);
};
