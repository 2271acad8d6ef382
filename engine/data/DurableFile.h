#pragma once
// Writing a whole file so that a crash or a power cut leaves the old one or the new one.

#include <cstdint>
#include <span>
#include <string>

namespace ze {

/// What a durable write did: `ok`, or why it failed.
struct DurableWrite {
    bool ok = false;
    /// Empty on success; otherwise the step that failed and the system's reason
    /// ("no space left on device", "no such file or directory", ...).
    std::string error;
    explicit operator bool() const { return ok; }
};

/// Replaces the file at `path` with `bytes`, durably: the bytes go into a
/// temporary file in the same folder, which is synced, renamed over `path`
/// and the folder synced. Until the rename the old file stays whole; after
/// it the new one is whole, even after a power cut. A symbolic link at `path`
/// is replaced, never followed. Every failure (short write, no space, no
/// folder, no permission, a folder in the way) is reported, the temporary
/// file removed and the old file left as it was. Thread-safe.
[[nodiscard]] DurableWrite writeFileDurably(const std::string& path,
                                            std::span<const std::uint8_t> bytes);

/// True when `name` (a file name without folder) is the temporary file of a
/// durable write.
bool isDurableTemporary(const std::string& name);

/// Removes the temporary files that interrupted durable writes left in
/// `directory` (one trace line each); they are never read. Returns how many
/// were removed.
int removeDurableTemporaries(const std::string& directory);

} // namespace ze
