// Feeds arbitrary text to the headless script reader and checks what it
// returns: every command and every error names a line of the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zb::headless::Script script = zb::headless::parseScript(text);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const zb::headless::Command& command : script.commands) {
        if (command.line < 1 || command.line > lines)
            std::abort();
        if (command.count < 0)
            std::abort();
    }
    for (const zb::headless::ScriptError& error : script.errors)
        if (error.line < 1 || error.line > lines || error.message.empty())
            std::abort();
    return 0;
}
