#pragma once
// Test helpers: a trace sink that keeps lines, and a scratch directory.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"

namespace ze::test {

/// Keeps every trace line written while it lives, then restores the old sink.
class TraceCapture {
public:
    TraceCapture() {
        previous_ = setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceCapture() { setLogSink(std::move(previous_)); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    /// Number of lines that contain `part`.
    std::size_t count(std::string_view part) const {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](auto& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    /// True when some line contains `part`.
    bool has(std::string_view part) const { return count(part) > 0; }
    /// Every line, each ending with a newline (for a failure's message).
    std::string all() const {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        return text;
    }

    std::vector<std::string> lines;

private:
    LogSink previous_;
};

/// A fresh directory under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zengine-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        path_ += '/';
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// The directory, ending with '/'.
    const std::string& path() const { return path_; }
    /// Writes `content` to `name` inside the directory (creating folders);
    /// returns the full path.
    std::string write(const std::string& name, std::string_view content) const {
        std::filesystem::path full = path_ + name;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
        return full.string();
    }

private:
    std::string path_;
};

} // namespace ze::test
