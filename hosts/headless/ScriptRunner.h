#pragma once
// Runs a parsed script on a headless host.

#include <ostream>
#include <string>

#include "hosts/headless/Script.h"

namespace zb::headless {

class HeadlessHost;

/// Exit statuses of a run.
enum ExitStatus {
    kExitOk = 0,          ///< every line ran and every expectation held
    kExitFailed = 1,      ///< an expectation failed, or a command could not act
    kExitBadInput = 2,    ///< bad options or bad script lines
    kExitCannotStart = 3, ///< no off-screen context, or the game did not start
};

/// Executes commands in order on `host`, writing shots and dumps into
/// `outDir` and messages about failures to `err`.
class ScriptRunner {
public:
    /// `host` must be started; it is not owned and must outlive the runner.
    ScriptRunner(HeadlessHost& host, std::string outDir, std::ostream& err);

    /// Runs every command. A failed expectation or a command that cannot act
    /// (no such menu item, a file that cannot be written) is reported with
    /// its line number and line, and the run goes on.
    void run(const Script& script);
    /// Runs one command; false when it failed (already reported).
    bool execute(const Command& command);

    /// Number of failed commands and expectations so far.
    int failures() const { return failures_; }
    /// kExitOk, or kExitFailed after any failure.
    int status() const { return failures_ ? kExitFailed : kExitOk; }

private:
    bool fail(const Command& command, const std::string& message);
    void tap(float x, float y);
    /// Taps the visible menu item `name`; false (with a failure) when none.
    bool tapItem(const Command& command, const std::string& name);
    /// The `gate` command: switches the grown-ups' question or answers it.
    bool gate(const Command& command);
    void twoFingers(const Command& command);

    HeadlessHost& host_;
    std::string outDir_;
    std::ostream& err_;
    int failures_ = 0;
    bool reportedEnd_ = false;
};

} // namespace zb::headless
