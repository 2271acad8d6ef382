#include "engine/data/SettingsStore.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sqlite3.h> // the database engine behind the store

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Value.h"

namespace ze {

namespace {

// Results that say the file itself is bad, not the environment around it.
bool isDamage(int rc) {
    // An extended result code keeps its primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
}

bool exists(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return std::filesystem::exists(path, error);
}

// A "file:" URI naming `path` with the read-only parameters given: the
// characters a URI gives a meaning to are escaped.
std::string fileUri(const std::string& path, const char* parameters) {
    std::string uri = "file:";
    // The unsigned type keeps bytes from 0x80 up positive, so each escape is exactly two hex
    // digits and fits escaped with its terminator. '#' (0x23) becomes "%23"; '%' is escaped too,
    // or SQLite would decode it as the start of an escape.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + parameters;
}

} // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    closeDatabase();
}

// ---- opening -------------------------------------------------------------

bool SettingsStore::open(const std::string& path) {
    // The flags are set after close(), which resets attempted_. The store stays pinned even if
    // openFile fails, so ensureOpen will not move it to another file.
    close();
    pinned_ = true;
    attempted_ = true;
    return openFile(path);
}

void SettingsStore::followWritablePath() {
    // A store that is not pinned returns here and keeps its unflushed sets.
    if (!pinned_)
        return;
    close();
    pinned_ = false;
}

void SettingsStore::close() {
    // pinned_ is left alone: a pinned store that is closed works in memory until open() or
    // followWritablePath() is called, since ensureOpen skips pinned stores.
    closeDatabase();
    values_.clear();
    dirtyKeys_.clear();
    path_.clear();
    attempted_ = false;
}

void SettingsStore::closeDatabase() {
    // The statement goes before its connection, because sqlite3_close_v2 keeps a connection alive
    // while statements remain. Both calls accept null, so closing twice does nothing more.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::ensureOpen() {
    if (pinned_)
        return;
    FileUtils& files = FileUtils::shared();
    // A failed open also counts as attempted, so it is not retried on each get or set, only once
    // the generation changes.
    if (attempted_ && generation_ == files.writablePathGeneration())
        return;
    // This has to come before close(), which empties dirtyKeys_.
    if (attempted_ && !dirtyKeys_.empty())
        log("settings: the writable directory changed; %zu unsaved settings dropped",
            dirtyKeys_.size());
    close();
    attempted_ = true;
    generation_ = files.writablePathGeneration();
    openFile(files.getWritablePath() + kFileName);
}

bool SettingsStore::openFile(const std::string& path) {
    readOnlyWhy_.clear();
    std::string why;
    int rc = tryOpen(path, why, OpenMode::ReadWrite);
    // SQLite may open a write-protected file read-only although writing was asked for.
    // SQLITE_READONLY is not counted as damage, so such a file goes to the reading fallback and is
    // not set aside.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file cannot be written";
        rc = SQLITE_READONLY;
    }
    if (rc == SQLITE_OK) {
        path_ = path;
        return true;
    }
    // tryOpen can fail with the connection open and some rows loaded; both are dropped before the
    // next attempt.
    closeDatabase();
    values_.clear();
    if (!isDamage(rc) && exists(path)) {
        // A folder that cannot be written (read-only, or too full for the
        // log's shared-memory file) still holds a whole save: read it, so the
        // wardrobe shows; saves then fail and say why.
        std::string readWhy;
        // The plain read-only mode comes first because it still honours locks and the write-ahead
        // log; immutable mode ignores both. readWhy is separate so that why keeps the reason
        // writing failed.
        for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
            if (tryOpen(path, readWhy, mode) == SQLITE_OK) {
                path_ = path;
                readOnlyWhy_ = why;
                log("settings: cannot open '%s' for writing: %s; its settings are read, saves "
                    "will fail",
                    path.c_str(), why.c_str());
                return true;
            }
            closeDatabase();
            values_.clear();
        }
    }
    // rc still holds the first attempt's result here. Other failures, such as a lock held
    // elsewhere, leave the file in place.
    if (isDamage(rc)) {
        setAside(path, why);
        rc = tryOpen(path, why, OpenMode::ReadWrite);
        if (rc == SQLITE_OK) {
            path_ = path;
            return true;
        }
        closeDatabase();
        values_.clear();
    }
    log("settings: cannot open '%s': %s; settings are kept in memory only", path.c_str(),
        why.c_str());
    return false;
}

int SettingsStore::tryOpen(const std::string& path, std::string& why, OpenMode mode) {
    int rc = SQLITE_OK;
    if (mode == OpenMode::ReadWrite)
        rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    else
        // Immutable: no locks and no log files at all, for a folder where not
        // even the log's shared-memory file can be made.
        rc = sqlite3_open_v2(
            fileUri(path, mode == OpenMode::Immutable ? "mode=ro&immutable=1" : "mode=ro").c_str(),
            &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto failed = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code == SQLITE_OK ? SQLITE_CORRUPT : code;
    };
    if (rc != SQLITE_OK)
        return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // WAL with full sync: a commit appends to the log and syncs it once; a
    // commit cut short leaves no commit record, so readers never see it.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
    if (mode == OpenMode::ReadWrite &&
        (rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);

    // Catches a file whose header is fine but whose pages are not.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    std::string verdict;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    int finalRc = sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return failed(rc);
    if (finalRc != SQLITE_OK)
        return failed(finalRc);
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        return SQLITE_CORRUPT;
    }

    const char* schema = "CREATE TABLE IF NOT EXISTS settings ("
                         " key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
    if (mode == OpenMode::ReadWrite &&
        (rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &all, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        // The key is taken whole, with its length: read as a C string, a key
        // holding a NUL byte would stand in for (and shadow) the key before it.
        const unsigned char* keyText = sqlite3_column_text(all, 0);
        if (!keyText)
            continue;
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        Entry entry;
        switch (sqlite3_column_type(all, 1)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            entry.number = sqlite3_column_int64(all, 1);
            break;
        default: {
            entry.isText = true;
            const unsigned char* text = sqlite3_column_text(all, 1);
            entry.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
        }
        }
        values_[std::move(key)] = std::move(entry);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE)
        return failed(rc);
    if (mode != OpenMode::ReadWrite)
        return SQLITE_OK;

    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                            SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    return SQLITE_OK;
}

// Callers close the database first. The first unused number is taken: with "-1" and "-2" present,
// the file becomes ".damaged-3", so earlier copies are not overwritten.
void SettingsStore::setAside(const std::string& path, const std::string& why) {
    int n = 1;
    while (exists(path + ".damaged-" + std::to_string(n)))
        ++n;
    std::string aside = path + ".damaged-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        // Could not keep it; remove it so a fresh store can start.
        std::filesystem::remove(path, error);
        log("settings: '%s' is damaged (%s); removed it", path.c_str(), why.c_str());
    } else {
        log("settings: '%s' is damaged (%s); moved it aside to '%s'", path.c_str(), why.c_str(),
            aside.c_str());
    }
    // The write-ahead log belongs to the damaged file: it must not be replayed
    // into the fresh one.
    std::filesystem::rename(path + "-wal", aside + "-wal", error);
    // Only has something to remove if the rename above failed. The shared-memory file is just an
    // index SQLite can rebuild, so it is not kept.
    std::filesystem::remove(path + "-wal", error);
    std::filesystem::remove(path + "-shm", error);
}

bool SettingsStore::hasMoved() const {
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return true;
    // The file control may not know (some file systems): the name must still
    // lead to a file.
    return !exists(path_);
}

// ---- reading and writing ------------------------------------------------

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Any nonzero number is true, whereas text follows parseBool, so the text "0.0" is true as
    // well.
    return it->second.isText ? Value::parseBool(it->second.text) : it->second.number != 0;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->second.isText)
        return Value::parseInt(it->second.text);
    long long number = it->second.number;
    if (number < INT_MIN || number > INT_MAX) {
        // Not a value this store wrote: a damaged entry, read as absent.
        log("settings: '%s' holds %lld, outside the integer range; read as %d", key.c_str(), number,
            defaultValue);
        return defaultValue;
    }
    return static_cast<int>(number);
}

bool SettingsStore::hasKey(const std::string& key) {
    ensureOpen();
    return values_.count(key) != 0;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // A bool is stored as a number, so true reads back as "1".
    return it->second.isText ? it->second.text : std::to_string(it->second.number);
}

void SettingsStore::set(const std::string& key, Entry entry) {
    // Must run before the entry is stored, since reopening clears values_.
    ensureOpen();
    Entry& slot = values_[key];
    // Read before the assignment, because the incoming entry has dirty false. This keeps each key
    // in dirtyKeys_ once: setting a key twice before a flush writes one row with the last value.
    bool wasDirty = slot.dirty;
    slot = std::move(entry);
    slot.dirty = true;
    if (!wasDirty)
        dirtyKeys_.push_back(key);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, Entry{false, value ? 1 : 0, {}, false});
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, Entry{false, value, {}, false});
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Entry{true, 0, value, false});
}

// Needs db_ and upsert_ open. It leaves the dirty flags and dirtyKeys_ to flush, so a failed write
// can be tried again.
int SettingsStore::writePending(std::string& why) {
    // The message is read at once: a rollback replaces it with its own.
    auto failed = [&](int code) {
        why = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    };
    // IMMEDIATE takes the write lock now, so a competing writer shows up before any row is
    // written. If this fails no transaction was begun, hence no rollback.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    for (const std::string& key : dirtyKeys_) {
        const Entry& entry = values_[key];
        // SQLITE_STATIC makes SQLite use these bytes without copying; key and entry stay unchanged
        // until the step is done and the bindings are cleared.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (entry.isText)
            sqlite3_bind_text(upsert_, 2, entry.text.data(), static_cast<int>(entry.text.size()),
                              SQLITE_STATIC);
        else
            sqlite3_bind_int64(upsert_, 2, entry.number);
        rc = sqlite3_step(upsert_);
        // A stepped statement must be reset before it can be bound again for the next key.
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE)
            return failed(rc);
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    return rc;
}

bool SettingsStore::flush() {
    ensureOpen();
    if (dirtyKeys_.empty())
        return true;
    if (!db_) {
        log("settings: %zu settings not saved: no database file", dirtyKeys_.size());
        return false;
    }
    if (!readOnlyWhy_.empty()) {
        log("settings: cannot save to '%s': it is open for reading only (%s)", path_.c_str(),
            readOnlyWhy_.c_str());
        return false;
    }
    if (hasMoved()) {
        // Written there, the save would go into a file no one can open again.
        log("settings: cannot save to '%s': the file or its folder was removed or moved",
            path_.c_str());
        return false;
    }
    std::string why;
    int rc = writePending(why);
    if (rc != SQLITE_OK && isDamage(rc)) {
        // The file went bad under us: start a fresh one and write everything
        // known, so the flush still leaves a whole store behind.
        std::string path = path_;
        auto values = std::move(values_);
        closeDatabase();
        setAside(path, why);
        if (tryOpen(path, why, OpenMode::ReadWrite) == SQLITE_OK) {
            values_ = std::move(values);
            dirtyKeys_.clear();
            for (auto& [key, entry] : values_) {
                entry.dirty = true;
                dirtyKeys_.push_back(key);
            }
            rc = writePending(why);
        } else {
            closeDatabase();
            values_ = std::move(values);
            path_.clear();
        }
    }
    if (rc != SQLITE_OK) {
        log("settings: cannot save to '%s': %s", path_.c_str(), why.c_str());
        return false;
    }
    for (const std::string& key : dirtyKeys_)
        values_[key].dirty = false;
    dirtyKeys_.clear();
    return true;
}

} // namespace ze
