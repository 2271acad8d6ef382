#pragma once
// The key-value settings store: typed gets with defaults, sets kept until a flush.

#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ze {

/// Persistent settings: bool, integer and text values under text keys, kept
/// in a SQLite database file.
///
/// Sets are kept in memory (reads see them at once) until `flush()`, which
/// commits everything set since the previous flush in one transaction: a
/// process that dies before or during a flush leaves the file holding the
/// previous flush whole. The database runs in WAL mode with full sync, so a
/// flush costs one disk sync. Every stored value is read into memory when the
/// file is opened; reads never touch the disk.
///
/// A damaged file (not a database, failed integrity check, foreign schema) is
/// renamed to "<file>.damaged-N" with one trace line and a fresh store is
/// started. A whole file that cannot be written (a read-only folder, or one
/// too full for the log's files) is opened for reading only: its values are
/// read and every `flush()` reports false, naming why. When no file can be
/// used at all the store keeps working in memory and `flush()` reports
/// false. Nothing here crashes on bad files.
///
/// The shared store lives in the writable directory (`kFileName`) and reopens
/// there when the writable directory changes; `open(path)` pins a store to a
/// file. Unflushed sets are dropped when the store closes or reopens, just as
/// when the process ends. Used on the rendering thread only.
class SettingsStore {
public:
    /// Name of the shared store's file in the writable directory.
    static constexpr const char* kFileName = "settings.sqlite";

    /// The process-wide store, following the writable directory.
    static SettingsStore& shared();

    /// A store that follows the writable directory; it opens on first use.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (or creates) the database at `path` and keeps the store on it.
    /// False, with a trace line, when no file could be used; the store then
    /// works in memory.
    bool open(const std::string& path);
    /// Makes the store follow the writable directory again (reopening lazily).
    void followWritablePath();
    /// Closes the file, dropping unflushed sets.
    void close();
    /// The database file in use; empty before the first use or when in memory.
    const std::string& getPath() const { return path_; }

    /// The value under `key`, or `defaultValue` when absent. A text value
    /// reads by boolean parsing ("", "0", "false" are false).
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    /// The value under `key`, or `defaultValue` when absent. A text value
    /// reads by integer parsing. A stored number outside the 32-bit range is
    /// a damaged entry: it reads as `defaultValue`, with a trace line.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    /// True when a value is stored (or set) under `key`, readable or not.
    bool hasKey(const std::string& key);
    /// The value under `key`, or `defaultValue` when absent. An integer value
    /// reads as its decimal text.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    /// Sets `key`; kept in memory until the next `flush()`.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Commits every set since the previous flush in one transaction. True
    /// when nothing was pending or the commit reached the disk; false (with a
    /// trace line, the sets still pending) when it could not be written, or
    /// when the file (or its folder) was removed or moved since it was opened.
    [[nodiscard("a false flush left the settings unsaved")]] bool flush();
    /// Number of keys set since the previous successful flush.
    std::size_t pendingCount() const { return dirtyKeys_.size(); }

private:
    struct Entry {
        bool isText = false;
        long long number = 0;
        std::string text;
        bool dirty = false;
    };

    void ensureOpen();
    void set(const std::string& key, Entry entry);
    // Opens `path` and loads it; on damage sets the file aside and starts fresh.
    bool openFile(const std::string& path);
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };
    // One attempt: 0 on success, otherwise the SQLite result that stopped it.
    int tryOpen(const std::string& path, std::string& why, OpenMode mode);
    void setAside(const std::string& path, const std::string& why);
    void closeDatabase();
    // True when the open file is no longer reachable under its name.
    bool hasMoved() const;
    // 0 on success; otherwise the result, with its message in `why`.
    int writePending(std::string& why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, Entry> values_;
    std::vector<std::string> dirtyKeys_;
    std::string path_;
    std::string readOnlyWhy_; // why the file is open for reading only; empty when writable
    bool pinned_ = false;     // opened by open(path): ignores the writable directory
    bool attempted_ = false;  // an open was tried for the current location
    unsigned generation_ = 0; // writable-path generation of the current location
};

} // namespace ze
