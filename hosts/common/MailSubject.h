#pragma once
// The subject of the mail the game's buttons send.

#include <string>

namespace zb::common {

/// The subject of the mail a mail method sends with the picture: "My
/// Zimbarelle trophy" for "sendTrophyEmail", else "My Zimbarelle picture".
std::string mailSubjectFor(const std::string& method);

} // namespace zb::common
