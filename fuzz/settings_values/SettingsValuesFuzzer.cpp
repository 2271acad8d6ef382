// Builds a settings database from arbitrary bytes (a table shape, then rows
// of keys and values of any type), opens it with the settings store, reads
// every key the game stores with every getter, saves over it and checks that
// what was saved reads back.
//
// Input: byte 0 picks the table's shape; then rows of
// [key length][key][value type][value length][value bytes].
// Seeds: ZE_FUZZ_SEED_DIR=DIR writes a few inputs there and exits.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"

namespace {

std::string databasePath() {
    static const std::string path = [] {
        std::string dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        return dir + "/zb-fuzz-settings-" + std::to_string(getpid()) + ".sqlite";
    }();
    return path;
}

void removeDatabase() {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(databasePath() + suffix, ignored);
    for (int n = 1; n < 4; ++n)
        std::filesystem::remove(databasePath() + ".damaged-" + std::to_string(n), ignored);
}

// The shapes a store may be found in: the store's own, and foreign ones.
constexpr const char* kShapes[] = {
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE settings (key, value)",
    "CREATE TABLE settings (key TEXT, value TEXT, extra)",
    "CREATE TABLE settings (value, key)",
    "CREATE TABLE other (key, value)",
    "CREATE VIEW settings AS SELECT 1 AS key, 2 AS value",
};

// The keys the game reads and writes.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {"isPrompt_1",      "girlDressDisplay",     "boyDressDisplay",
                                     "catDressDisplay", "princessDressDisplay", "CharacterCount",
                                     "MAX_DRESSES"};
    for (int c = 0; c < 4; ++c)
        keys.push_back("bodyMask" + std::to_string(c));
    for (int n = 0; n < 160; ++n) {
        keys.push_back("paintedDress" + std::to_string(n));
        keys.push_back("selectDressTool_IconDisplay" + std::to_string(n));
        keys.push_back("takeOnDress" + std::to_string(n));
    }
    return keys;
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::string_view bytes(std::size_t n) {
        n = std::min(n, size - at);
        std::string_view out(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return out;
    }
};

void build(Reader& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(databasePath().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    const std::size_t shapes = sizeof kShapes / sizeof kShapes[0];
    sqlite3_exec(db, kShapes[in.byte() % shapes], nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                       &insert, nullptr);
    const std::vector<std::string> keys = gameKeys();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int row = 0; insert && in.more() && row < 500; ++row) {
        // A key length of 0xff picks one of the game's keys by the next byte.
        std::uint8_t keyLength = in.byte();
        std::string key = keyLength == 0xff ? keys[in.byte() % keys.size()]
                                            : std::string(in.bytes(keyLength % 64));
        std::uint8_t type = in.byte();
        std::string_view value = in.bytes(in.byte());
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (type % 6) {
        case 0: {
            long long number = 0;
            for (char c : value)
                number = number * 256 + static_cast<unsigned char>(c);
            sqlite3_bind_int64(insert, 2, number);
            break;
        }
        case 1:
            sqlite3_bind_double(insert, 2, std::strtod(std::string(value).c_str(), nullptr));
            break;
        case 2:
            sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        case 4:
            sqlite3_bind_null(insert, 2);
            break;
        default:
            sqlite3_bind_int(insert, 1, static_cast<int>(value.size())); // a number as key
            sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void writeSeeds(const char* dir) {
    std::filesystem::create_directories(dir);
    const std::vector<std::string> seeds = {
        std::string("\x00", 1),
        std::string("\x00\xff\x05\x00\x01\x04\xff\x07\x02\x05"
                    "empty",
                    15),
        std::string("\x01\x03"
                    "key\x02\x03"
                    "abc\xff\x0a\x03\x02\xff\xfe",
                    16),
        std::string("\x03\xff\x20\x04\x00\xff\x21\x05\x01z", 10),
    };
    for (std::size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(std::string(dir) + "/seed" + std::to_string(i), std::ios::binary) << seeds[i];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ze::setLogSink([](std::string_view) {}); // trace lines only slow the run down
    if (const char* dir = std::getenv("ZE_FUZZ_SEED_DIR")) {
        writeSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    removeDatabase();
    Reader in{data, size};
    build(in);
    const std::vector<std::string> keys = gameKeys();
    {
        ze::SettingsStore store;
        store.open(databasePath());
        for (const std::string& key : keys) {
            (void)store.getBoolForKey(key, true);
            (void)store.getIntegerForKey(key, -1);
            (void)store.getStringForKey(key, "empty");
        }
        for (const std::string& key : keys)
            store.setIntegerForKey(key, static_cast<int>(key.size()));
        if (!store.flush())
            return 0; // a store that cannot save must at least not lose what it holds
    }
    ze::SettingsStore again;
    if (!again.open(databasePath()))
        std::abort();
    for (const std::string& key : keys)
        if (again.getIntegerForKey(key, -1) != static_cast<int>(key.size()))
            std::abort();
    return 0;
}
