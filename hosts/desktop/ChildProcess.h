#pragma once
// Running helper programs (file chooser, browser opener) without a shell.

#include <optional>
#include <string>
#include <vector>

namespace zb::desktop {

/// Finds `program` in the directories of $PATH; its full path, or nothing.
std::optional<std::string> findProgram(const std::string& program);

/// The outcome of a finished child process.
struct ChildResult {
    bool started = false; ///< false when the program could not be run at all
    int status = -1;      ///< exit status, or 128 + signal number
    std::string output;   ///< what it wrote to standard output
};

/// Runs `argv` (argv[0] looked up in $PATH) with no shell involved: every
/// argument reaches the program exactly as given, so paths from outside are
/// safe. Standard input is /dev/null, standard error is inherited. Blocks
/// until the child ends; call it off the rendering thread.
ChildResult runProgram(const std::vector<std::string>& argv);

/// Ends every child still running from `runProgram` (sent SIGTERM), so that
/// waiting threads return. Used when the window closes.
void terminateChildren();

} // namespace zb::desktop
