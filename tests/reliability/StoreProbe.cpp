// Opens a settings file the way the game does and prints what it holds, as
// one JSON object: "setAside" (the store found it damaged), "opened", and
// "values" (every stored key with its value, numbers as numbers).
// Usage: zb_store_probe FILE

#include <cstdio>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zb_store_probe FILE\n");
        return 2;
    }
    bool setAside = false;
    ze::setLogSink([&](std::string_view line) {
        if (line.find("damaged") != std::string_view::npos)
            setAside = true;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    bool opened = false;
    {
        ze::SettingsStore store;
        opened = store.open(argv[1]);
    } // closed: the log is folded into the file

    std::printf("{\"setAside\": %s, \"opened\": %s, \"values\": {", setAside ? "true" : "false",
                opened ? "true" : "false");
    sqlite3* db = nullptr;
    if (opened && sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &all,
                               nullptr) == SQLITE_OK) {
            const char* separator = "";
            while (sqlite3_step(all) == SQLITE_ROW) {
                const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                std::string value;
                if (sqlite3_column_type(all, 1) == SQLITE_INTEGER)
                    value = std::to_string(sqlite3_column_int64(all, 1));
                else
                    value = quoted(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)));
                std::printf("%s%s: %s", separator, quoted(key ? key : "").c_str(), value.c_str());
                separator = ", ";
            }
        }
        sqlite3_finalize(all);
    }
    sqlite3_close(db);
    std::printf("}}\n");
    return 0;
}
