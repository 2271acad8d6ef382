// zimbarelle: the game in a window.

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "hosts/desktop/DesktopHost.h"

#ifndef ZB_ASSET_DIR
// Fallback for a build that does not define the folder; being relative, it is looked up from the
// working directory.
#define ZB_ASSET_DIR "assets"
#endif

namespace {

// Printed as it stands. The defaults and option names in it are written by hand, so a change to
// the parsing in `main` needs one here too.
const char* kHelp = R"(Usage: zimbarelle [options]

The game in a window. The mouse is a finger; the wheel pinches with two
fingers about the pointer and shift+wheel turns them; Escape or Backspace is
the back key; F12 writes a screenshot. Minimising the window or leaving it
pauses the game. Closing the window, SIGTERM, SIGINT and SIGHUP save the
game before it ends.

Options:
  --assets DIR   root of the asset package (default: the built package)
  --data DIR     writable directory (default: the user's data folder for the
                 game, $XDG_DATA_HOME/zimbarelle or ~/.local/share/zimbarelle)
  --lang CODE    the engine's language code (0 English, 1 Chinese, 7 Korean,
                 8 Japanese; default: from the locale)
  --size WxH     window size (default: 576x768)
  --density D    device pixels a point (default: the window's drawable
                 pixels over its points); 1.5 or more draws the 2x pictures
                 of the package's variant beside DIR (DIR-2x), if built
  --help         this text

Environment: ZB_DESKTOP_SHOT=FILE makes F12 write FILE;
ZB_DESKTOP_SHOT_AFTER=N also writes it once after N frames.

Without a display, run the game off screen with zimbarelle-headless (see its
--help), or use scripts/run, which does that for you.
)";

// Accepts only text that is a number to its last character: "576" passes, while "576px" stops at
// the p and returns false although `out` already holds 576. Text with no leading number, or one
// too large for an int, leaves `out` alone.
bool parseInt(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

// Exit status 2 means a bad command line and 1 a missing display; otherwise the status is the one
// the host's run returns.
int main(int argc, char** argv) {
    zb::desktop::DesktopOptions options;
    options.assetDir = ZB_ASSET_DIR;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
        // Every option past this point takes a value, so a known option in last place is refused
        // with the same message as an unknown one. Help is tested earlier because it stands alone.
        if (i + 1 >= args.size() || (arg != "--assets" && arg != "--data" && arg != "--lang" &&
                                     arg != "--size" && arg != "--density")) {
            std::cerr << "zimbarelle: unknown option or missing value: '" << arg
                      << "' (see --help)\n";
            return 2;
        }
        // Steps over the value, so the loop's own increment lands on the next option. The value is
        // taken whatever it looks like: in "--data --help" the folder is named "--help".
        const std::string& value = args[++i];
        if (arg == "--assets") {
            options.assetDir = value;
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--lang") {
            auto language = ze::Language::parse(value);
            if (!language) {
                std::cerr << "zimbarelle: --lang wants a language code, not '" << value << "'\n";
                return 2;
            }
            options.language = static_cast<int>(*language);
        } else if (arg == "--density") {
            auto r = std::from_chars(value.data(), value.data() + value.size(), options.density);
            // Written as "not greater than 0" so that NaN, which `from_chars` can parse, is
            // refused as well; a plain "0 or less" test would let it through. Exactly 8 is
            // accepted.
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() ||
                !(options.density > 0) || options.density > 8) {
                std::cerr << "zimbarelle: --density wants device pixels a point between 0 "
                             "and 8, e.g. 2, not '"
                          << value << "'\n";
                return 2;
            }
        } else {
            // Only --size is left here. For "576x768" the x is at 3, giving "576" and "768";
            // "576x" fails on its empty half and "576x768x2" on the second x. Each side must lie
            // within 1 to 16384.
            std::size_t x = value.find_first_of("xX");
            if (x == std::string::npos || !parseInt(value.substr(0, x), options.windowWidth) ||
                !parseInt(value.substr(x + 1), options.windowHeight) || options.windowWidth < 1 ||
                options.windowHeight < 1 || options.windowWidth > 16384 ||
                options.windowHeight > 16384) {
                std::cerr << "zimbarelle: --size wants WxH, e.g. 576x768, not '" << value << "'\n";
                return 2;
            }
        }
    }
    if (const char* shot = std::getenv("ZB_DESKTOP_SHOT"))
        options.shotPath = shot;
    // The result is ignored, so a value such as "abc" leaves the default count and does not stop
    // the game.
    if (const char* after = std::getenv("ZB_DESKTOP_SHOT_AFTER"))
        parseInt(after, options.shotAfterFrames);

    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One display variable is enough, and one that is set but empty counts as unset. Testing
    // before the host is built gives the player this advice in place of a window error.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        std::cerr << "zimbarelle: there is no display ($DISPLAY and $WAYLAND_DISPLAY are not "
                     "set).\nRun the game off screen with zimbarelle-headless (see its --help), "
                     "or use scripts/run, which does that for you.\n";
        return 1;
    }

    zb::desktop::DesktopHost host(options);
    std::string error;
    int status = host.run(error);
    if (status != 0)
        std::cerr << "zimbarelle: " << error
                  << "\nWithout a usable display, run the game with zimbarelle-headless.\n";
    return status;
}
