#pragma once
// Shared helpers for engine tests: a trace capture and a fixture that gives
// every test a fresh director with a 768 x 1024 view.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace ze {
class Scene;
}

namespace ze::test {

/// Keeps every trace line written while it lives, then restores the old sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Number of lines that contain `part`.
    std::size_t count(std::string_view part) const;
    /// Every line so far, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

/// A fixture that resets the director before and after each test and gives
/// it the shared view with a 768 x 1024 frame and design size (show-all).
/// Trace lines are captured in `trace`.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `n` frames of `dt` seconds each through the director.
    void frames(int n, double dt = 1.0 / 60.0);
    /// A new empty scene, made the running scene at once.
    Scene* runScene();

    LogCapture trace;
};

} // namespace ze::test
