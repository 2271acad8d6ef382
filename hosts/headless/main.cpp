// zimbarelle-headless: the game off screen, driven by a script.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Options.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptRunner.h"

#ifndef ZB_ASSET_DIR
// Used when the build sets no asset directory; being relative, the path resolves against the
// working directory.
#define ZB_ASSET_DIR "assets"
#endif

using namespace zb::headless;

namespace {

// Reads the whole script into `text`, taking "-" as standard input. When a named file cannot be
// opened it returns false and leaves `text` as it was; an empty file is a success and gives an
// empty string.
bool readScript(const std::string& path, std::string& text) {
    std::ostringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return false;
        buffer << file.rdbuf();
    }
    text = buffer.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args, ZB_ASSET_DIR);
    if (!parsed.options) {
        std::cerr << "zimbarelle-headless: " << parsed.error << "\n";
        return kExitBadInput;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << helpText(ZB_ASSET_DIR);
        return kExitOk;
    }

    // The whole script is checked before anything runs.
    Script script;
    // With no script path the script stays empty, so the host still starts and the run executes no
    // command.
    if (!options.scriptPath.empty()) {
        std::string text;
        if (!readScript(options.scriptPath, text)) {
            std::cerr << "zimbarelle-headless: cannot read script '" << options.scriptPath << "'\n";
            return kExitBadInput;
        }
        script = parseScript(text);
        for (const ScriptError& e : script.errors)
            std::cerr << "line " << e.line << ": " << e.source << "\n  " << e.message << "\n";
        if (!script.errors.empty())
            return kExitBadInput;
    }
    std::error_code ec;
    // The call returns false for a directory that already exists, so failure is judged by `ec`
    // instead.
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        std::cerr << "zimbarelle-headless: cannot make output directory '" << options.outDir
                  << "': " << ec.message() << "\n";
        return kExitBadInput;
    }

    HeadlessHost host(options);
    std::string error;
    if (!host.start(error)) {
        std::cerr << "zimbarelle-headless: " << error << "\n";
        return kExitCannotStart;
    }
    // The runner keeps a reference to `host`. Declaring it after the host means it is destroyed
    // first.
    ScriptRunner runner(host, options.outDir, std::cerr);
    runner.run(script);
    if (options.bench)
        std::cout << host.stats().report();
    if (runner.failures())
        std::cerr << "zimbarelle-headless: " << runner.failures() << " failure(s)\n";
    // Failures during the run do not stop it; they surface here as kExitFailed.
    return runner.status();
}
