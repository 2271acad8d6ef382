#pragma once
// The headless host's command-line options.

#include <optional>
#include <string>
#include <vector>

namespace zb::headless {

/// What the command line asked for. Defaults are those of `--help`.
struct Options {
    std::string assetDir; ///< --assets: root of the asset package
    std::string dataDir;  ///< --data: writable directory; empty = a fresh temporary one
    int frameWidth = 768; ///< --frame W x H, pixels
    int frameHeight = 1024;
    float density = 1;        ///< --density: device pixels a point (picks the pictures' variant)
    int language = 0;         ///< --lang: the engine's language code, 0 English
    std::string scriptPath;   ///< --script: a file, or "-" for standard input; empty = none
    std::string outDir = "."; ///< --out: where shots and dumps go
    bool bench = false;       ///< --bench: per-frame timing report
    bool trace = false;       ///< --trace: echo the game's trace lines to standard error
    bool help = false;        ///< --help was given
};

/// The result of reading a command line: the options, or an error message.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

/// Reads `args` (without the program name). `defaultAssets` is the asset
/// root used when `--assets` is absent.
ParsedOptions parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets);

/// The text printed by `--help`: every option and the script language.
std::string helpText(const std::string& defaultAssets);

} // namespace zb::headless
