#pragma once
// The outside pages the game's buttons lead to.

#include <string>

namespace zb::common {

/// The address a host opens for an outside page method ("openFaceBook",
/// "openTwitter", "openMoreGame", "openTrophyPage", "openGame", "review");
/// empty for any other name.
std::string outsidePageFor(const std::string& method);

} // namespace zb::common
