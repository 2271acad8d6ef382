/*
 * Maps a button's method name to a web address by exact comparison. "openGame" and "review" share
 * one page, and an unknown name falls through to the empty string.
 */
#include "hosts/common/OutsidePages.h"

namespace zb::common {

std::string outsidePageFor(const std::string& method) {
    if (method == "openFaceBook")
        return "https://www.facebook.com/";
    if (method == "openTwitter")
        return "https://twitter.com/";
    if (method == "openMoreGame")
        return "https://www.tavrino.com/games";
    if (method == "openTrophyPage")
        return "https://www.tavrino.com/trophies";
    if (method == "openGame" || method == "review")
        return "https://www.tavrino.com/zimbarelle";
    return {};
}

} // namespace zb::common
