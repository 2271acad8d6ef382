// The settings store on real database files, across real processes.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

// Runs the settings store against real SQLite files and checks what survives closing, killing,
// damage and refused writes. Sets stay pending in memory, where reads already see them, until
// flush saves them; most tests therefore set, flush, and then read through a second store to prove
// the values came from the file. Child processes and plain SQLite connections play the part of
// crashes and of other writers. The fixture supplies a scratch directory and a trace capture,
// since the store reports its troubles as log lines as well as return values.
class SettingsStoreTest : public ::testing::Test {
protected:
    std::string file() const { return dir.path() + "settings.sqlite"; }

    // Runs `body` in a child process that ends with _exit(0) (no destructors,
    // no close: like a process that is stopped right after). Returns its status.
    template <class Body> int inChild(Body body) {
        // The child gets a copy of the fixture's memory, so lines it logs and checks it fails do
        // not reach the parent. The body must report through its exit code instead.
        pid_t pid = fork();
        if (pid == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        // This is the raw wait status, not the exit code: callers have to take it apart with
        // WIFEXITED and WEXITSTATUS.
        waitpid(pid, &status, 0);
        return status;
    }

    test::ScratchDir dir;
    test::TraceCapture trace;
};

TEST_F(SettingsStoreTest, ReadsSeePendingSetsAndConvertBetweenTypes) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    // The file is new, so each of these reads falls back to the default passed in.
    EXPECT_EQ(store.getIntegerForKey("CharacterCount", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("girlDressDisplay", true));
    EXPECT_EQ(store.getStringForKey("paintedDress3", "empty"), "empty");

    store.setIntegerForKey("CharacterCount", 4);
    store.setBoolForKey("isPrompt_1", true);
    store.setStringForKey("paintedDress3", "qunzi_01_big.png");
    store.setStringForKey("numberText", "12");
    store.setIntegerForKey("CharacterCount", 5); // a key set twice is one pending write
    // Five sets on four different keys: CharacterCount was set twice and holds its last value, 5.
    EXPECT_EQ(store.pendingCount(), 4u);

    EXPECT_EQ(store.getIntegerForKey("CharacterCount", -1), 5);
    EXPECT_TRUE(store.getBoolForKey("isPrompt_1", false));
    EXPECT_EQ(store.getStringForKey("paintedDress3"), "qunzi_01_big.png");
    // Values convert on reading: the text "12" reads as the integer 12, the integer 5 as the text
    // "5", and a nonzero integer as true.
    EXPECT_EQ(store.getIntegerForKey("numberText"), 12);
    EXPECT_EQ(store.getStringForKey("CharacterCount"), "5");
    EXPECT_TRUE(store.getBoolForKey("CharacterCount"));
    EXPECT_TRUE(store.getBoolForKey("paintedDress3")); // text: boolean parsing
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.pendingCount(), 0u);
    // Defaults, conversions and a successful flush are ordinary use and must not log anything.
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(SettingsStoreTest, KeysAndTextAreDataNotSql) {
    // If the text were pasted into a statement, its quote and bracket would end the value early
    // and the rest would run as SQL. It is used as both key and value to cover both places.
    const std::string hostile = "x'); DROP TABLE settings; --";
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(file()));
        store.setStringForKey(hostile, hostile);
        // The length is given because a plain C string would stop at the NUL: 3 + 1 + 6 makes 10
        // bytes, all of which must come back.
        store.setStringForKey("unicode \xe2\x9c\x93", std::string("nul\0inside", 10));
        // The empty string is a key like any other and must keep its value through the file.
        store.setIntegerForKey("", -7);
        ASSERT_TRUE(store.flush());
    }
    // The first store is gone by now, so these values can come only from the file.
    SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    EXPECT_EQ(store.getStringForKey(hostile), hostile);
    EXPECT_EQ(store.getStringForKey("unicode \xe2\x9c\x93"), std::string("nul\0inside", 10));
    EXPECT_EQ(store.getIntegerForKey("", 0), -7);
}

TEST_F(SettingsStoreTest, WhatOneProcessFlushedTheNextReads) {
    int status = inChild([&] {
        // The child leaves through _exit without closing the store, so the flush alone has to make
        // the values visible to the next process. Exit code 2 means the open failed, 3 the flush.
        SettingsStore store;
        if (!store.open(file()))
            _exit(2);
        store.setIntegerForKey("bodyMask0", 96);
        store.setStringForKey("paintedDress0", "qunzi_01_big.png");
        store.setBoolForKey("isPrompt_1", true);
        if (!store.flush())
            _exit(3);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    EXPECT_EQ(store.getIntegerForKey("bodyMask0"), 96);
    EXPECT_EQ(store.getStringForKey("paintedDress0"), "qunzi_01_big.png");
    EXPECT_TRUE(store.getBoolForKey("isPrompt_1"));
}

TEST_F(SettingsStoreTest, AProcessKilledBeforeItsFlushLeavesThePreviousValues) {
    {
        // This store lives in its own scope so that it is closed before the fork: an SQLite
        // connection must not be carried into a child process.
        SettingsStore store;
        ASSERT_TRUE(store.open(file()));
        store.setIntegerForKey("bodyMask0", 1);
        store.setStringForKey("paintedDress0", "empty");
        ASSERT_TRUE(store.flush());
    }
    // The pipe lets the child say that its sets are done, so the kill lands after them and not at
    // some earlier moment.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        SettingsStore store;
        store.open(file());
        store.setIntegerForKey("bodyMask0", 2);
        store.setStringForKey("paintedDress0", "changed");
        store.setIntegerForKey("newKey", 3);
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        pause(); // killed here, before any flush
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child's byte arrives. From then on the child holds three pending values and
    // does nothing but wait.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Confirms that the child died by the signal and did not reach its own _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    EXPECT_EQ(store.getIntegerForKey("bodyMask0"), 1);
    EXPECT_EQ(store.getStringForKey("paintedDress0"), "empty");
    // The key was only ever pending in the killed child, so it must be absent, not merely hold an
    // older value.
    EXPECT_EQ(store.getIntegerForKey("newKey", -1), -1);
}

// A child rewrites all 415 keys with one round number per flush, over and
// over, and is killed wherever it happens to be. Whatever the moment, the file
// must hold one whole round: never keys of two rounds.
TEST_F(SettingsStoreTest, AProcessKilledDuringFlushesLeavesOneWholeRound) {
    constexpr int kKeys = 415;
    // The attempts share one file, so the second and third also have to open what a killed process
    // left behind.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        if (pid == 0) {
            SettingsStore store;
            store.open(file());
            for (int round = 1;; ++round) {
                for (int k = 0; k < kKeys; ++k)
                    store.setIntegerForKey("takeOnDress" + std::to_string(k), round);
                (void)store.flush();
                // The signal waits for the first flush, so the file is known to hold at least one
                // complete round before the kill.
                if (round == 1) {
                    char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        // Waits 2000, 9000 and then 16000 microseconds, so the kills tend to strike at different
        // points of the child's loop.
        usleep(static_cast<useconds_t>(2000 + attempt * 7000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(ready[0]);
        close(ready[1]);

        SettingsStore store;
        ASSERT_TRUE(store.open(file()));
        // The first key names the round that all the others must match. A missing key reads as -1,
        // which is no round, so lost keys are counted as mixed too.
        int round = store.getIntegerForKey("takeOnDress0", -1);
        EXPECT_GE(round, 1);
        int mixed = 0;
        for (int k = 0; k < kKeys; ++k)
            mixed += store.getIntegerForKey("takeOnDress" + std::to_string(k), -1) != round;
        EXPECT_EQ(mixed, 0) << "attempt " << attempt << ", round " << round;
        store.close();
    }
}

// Builds a real store file holding `count` keys, closed cleanly.
void makeStore(const std::string& path, int count) {
    // With 300 keys the values alone take 60000 bytes, so the file spans many pages and can be cut
    // or overwritten well inside its data. A failed ASSERT here returns from this helper only, not
    // from the test that called it.
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < count; ++i)
        store.setStringForKey("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(store.flush());
}

void overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would empty the file first. The file must already exist.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(SettingsStoreTest, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    // The damage ranges from a file SQLite cannot recognise to a sound database with the wrong
    // columns. In the overwritten case the junk covers bytes 4196 to 7195, so the database header
    // at the start stays intact and the file still looks valid at first. The last case has a
    // settings table without the key and value columns, which is just as unusable to the store.
    const Case cases[] = {
        {"not a database",
         [](const std::string& p) { std::ofstream(p) << "this is not a database at all....."; }},
        {"truncated",
         [](const std::string& p) {
             makeStore(p, 300);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"pages overwritten",
         [](const std::string& p) {
             makeStore(p, 300);
             overwrite(p, 4096 + 100, std::string(3000, '\x5a'));
         }},
        {"foreign schema",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE settings (a INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a directory of its own, so the file set aside always takes the first
        // suffix, ".damaged-1".
        test::ScratchDir place;
        std::string path = place.path() + "settings.sqlite";
        c.damage(path);
        // The trace is shared by all cases; clearing it here lets the counts below cover this case
        // alone.
        trace.lines.clear();

        SettingsStore store;
        // Damage is not a failed open: the store moves the bad file away and carries on with an
        // empty one.
        EXPECT_TRUE(store.open(path));
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
        ASSERT_EQ(trace.count("moved it aside to '" + path + ".damaged-1'"), 1u)
            << (trace.lines.empty() ? "" : trace.lines[0]);
        // The truncated and overwritten files were built with a "key1", so getting the default
        // shows that nothing was carried over from them.
        EXPECT_EQ(store.getStringForKey("key1", "none"), "none");

        store.setIntegerForKey("fresh", 1);
        EXPECT_TRUE(store.flush());
        store.close();
        // The replacement has to be a proper database: it opens again, returns the saved value,
        // and adds no second line to the trace.
        EXPECT_TRUE(store.open(path));
        EXPECT_EQ(store.getIntegerForKey("fresh"), 1);
        EXPECT_EQ(trace.lines.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, ASecondDamageGetsTheNextSuffix) {
    std::ofstream(file()) << "garbage garbage garbage garbage garbage";
    // The first suffix is already taken, so the new damage must move on to ".damaged-2" and leave
    // the earlier file's content alone.
    std::ofstream(file() + ".damaged-1") << "an earlier one";
    SettingsStore store;
    EXPECT_TRUE(store.open(file()));
    EXPECT_EQ(trace.count(file() + ".damaged-2"), 1u);
    std::ifstream earlier(file() + ".damaged-1");
    std::string text;
    std::getline(earlier, text);
    EXPECT_EQ(text, "an earlier one");
}

TEST_F(SettingsStoreTest, WithoutAUsableFileTheStoreWorksInMemory) {
    SettingsStore store;
    // The parent folder does not exist and the store does not create it, so open returns false.
    // Sets and reads still work from memory afterwards.
    EXPECT_FALSE(store.open(dir.path() + "missing/dir/settings.sqlite"));
    EXPECT_EQ(trace.count("settings: cannot open"), 1u);
    store.setIntegerForKey("a", 5);
    EXPECT_EQ(store.getIntegerForKey("a"), 5);
    EXPECT_FALSE(store.flush());
    // A failed flush keeps its values pending, so they stay readable and are not lost from memory.
    EXPECT_EQ(store.pendingCount(), 1u);
    EXPECT_EQ(trace.count("settings: 1 settings not saved"), 1u);
}

// Rows written by something else: a key with a NUL byte in it and numbers
// the store never writes. Each is an entry of its own; none hides another
// or takes the rest down with it.
TEST_F(SettingsStoreTest, ForeignRowsStayApartAndOutOfRangeNumbersReadAsAbsent) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(file()));
        store.setIntegerForKey("takeOnDress5", 12);
        store.setIntegerForKey("bodyMask0", 96);
        ASSERT_TRUE(store.flush());
    }
    {
        // The store above is closed by now; a plain connection adds rows that the store's own
        // setters would not produce.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO settings (key, value) VALUES (?1, ?2)", -1,
                                     &insert, nullptr),
                  SQLITE_OK);
        auto row = [&](std::string_view key, long long value) {
            // The key is bound with its length so that a NUL inside it is kept. SQLITE_TRANSIENT
            // has SQLite copy the bytes, so the key need not outlive the call.
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, value);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // A statement that has been stepped must be reset before new values can be bound for
            // the next row.
            sqlite3_reset(insert);
        };
        using namespace std::string_view_literals;
        // The sv suffix keeps the whole literal, 12 + 1 + 6 = 19 characters. Handled as a C string
        // it would shrink to "takeOnDress5" and collide with the real key.
        row("takeOnDress5\0shadow"sv, -1);
        // 2147483648 is one more than a 32-bit integer can hold, while bodyMask2 below gets
        // exactly the largest value that fits, so both sides of the limit are tested.
        row("CharacterCount", 1ll << 31);
        row("bodyMask1", -(1ll << 40));
        row("bodyMask2", 2147483647);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    EXPECT_EQ(store.getIntegerForKey("takeOnDress5", -1), 12);
    EXPECT_EQ(store.getIntegerForKey(std::string("takeOnDress5\0shadow", 19), 0), -1);
    EXPECT_EQ(store.getIntegerForKey("bodyMask0"), 96);
    EXPECT_EQ(store.getIntegerForKey("bodyMask2"), 2147483647);
    // Clears earlier lines so that the counts below come from the out-of-range reads alone.
    trace.lines.clear();
    // The caller's default comes back, not a clamped or cut-off number. The two reads use
    // different defaults, -1 and 0, to show that the result follows the argument.
    EXPECT_EQ(store.getIntegerForKey("CharacterCount", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("bodyMask1", 0), 0);
    EXPECT_EQ(trace.count("'CharacterCount' holds 2147483648, outside the integer range"), 1u);
    EXPECT_EQ(trace.count("'bodyMask1' holds -1099511627776"), 1u);
    // The row exists even though its number cannot be returned, so hasKey and the integer read
    // disagree on purpose.
    EXPECT_TRUE(store.hasKey("CharacterCount"));
    EXPECT_FALSE(store.hasKey("CharacterCount2"));

    // A later save of the real key is the one read back.
    store.setIntegerForKey("takeOnDress5", 30);
    // Saving must update the row of the exact key, and reopening must not let the longer key with
    // the NUL take its place.
    ASSERT_TRUE(store.flush());
    store.close();
    ASSERT_TRUE(store.open(file()));
    EXPECT_EQ(store.getIntegerForKey("takeOnDress5", -1), 30);
}

// A store whose folder is removed while the game runs: its file is still
// open, but a save into it could never be read again.
TEST_F(SettingsStoreTest, ASaveWhoseFolderHasGoneFails) {
    test::ScratchDir place;
    std::string folder = place.path() + "data/";
    std::filesystem::create_directories(folder);
    SettingsStore store;
    ASSERT_TRUE(store.open(folder + "settings.sqlite"));
    store.setIntegerForKey("bodyMask0", 1);
    ASSERT_TRUE(store.flush());
    // On POSIX systems an open file outlives its name, so writing to it could still succeed. The
    // store has to notice that the path is gone and report the save as failed.
    std::filesystem::remove_all(folder);
    store.setIntegerForKey("bodyMask0", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(trace.count("the file or its folder was removed or moved"), 1u);
    // The value 2 stays pending, because the refused save must not count as done.
    EXPECT_EQ(store.pendingCount(), 1u);
}

// The message of a failed save is the one that stopped it, not the one the
// rollback after it leaves behind.
TEST_F(SettingsStoreTest, AFailedSaveNamesItsOwnCauseAndKeepsThePreviousSave) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    store.setIntegerForKey("bodyMask0", 1);
    ASSERT_TRUE(store.flush());
    {
        // A second connection changes the database while the store has it open. The trigger lets
        // the store begin its save normally and then aborts it at the first insert, with a message
        // the test can recognise.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN"
                               " SELECT RAISE(ABORT, 'refused by the test'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    store.setIntegerForKey("bodyMask0", 2);
    store.setIntegerForKey("bodyMask1", 3);
    EXPECT_FALSE(store.flush());
    // Neither value was saved, so both stay pending, not only the one whose insert was refused.
    EXPECT_EQ(store.pendingCount(), 2u);
    EXPECT_EQ(trace.count("settings: cannot save to"), 1u);
    EXPECT_EQ(trace.count("refused by the test"), 1u);
    // "not an error" is SQLite's text for a connection whose last call succeeded, and the next
    // phrase comes from a rollback with nothing to roll back. Either one would mean the message
    // was read too late.
    EXPECT_EQ(trace.count("not an error"), 0u);
    EXPECT_EQ(trace.count("no transaction is active"), 0u);

    SettingsStore reader;
    // A second store on the same file sees only what was committed: the old 1 for bodyMask0 and no
    // bodyMask1 at all.
    ASSERT_TRUE(reader.open(file()));
    EXPECT_EQ(reader.getIntegerForKey("bodyMask0"), 1);
    EXPECT_EQ(reader.getIntegerForKey("bodyMask1", -1), -1);
}

// A folder the store cannot write to: it is made read-only (a root test
// process drops to an unprivileged user first, since root writes anyway), or
// no file may grow past 16 KiB, so the log's 32 KiB shared-memory file cannot
// be made. Either way the save in it is read whole, and saving fails
// without touching it.
TEST_F(SettingsStoreTest, ASaveInAFolderThatCannotBeWrittenIsStillRead) {
    enum Limit { ReadOnlyFolder, NoRoomToGrow };
    for (Limit limit : {ReadOnlyFolder, NoRoomToGrow}) {
        SCOPED_TRACE(limit == ReadOnlyFolder ? "read-only folder" : "no room to grow");
        test::ScratchDir folder;
        const std::string path = folder.path() + "settings.sqlite";
        {
            SettingsStore store;
            ASSERT_TRUE(store.open(path));
            store.setIntegerForKey("bodyMask0", 5);
            store.setStringForKey("paintedDress3", "qunzi_01_big.png");
            ASSERT_TRUE(store.flush());
        } // closed: the log is folded into the file and removed
        // Makes sure no shared-memory file is left from the setup. If one were, the child would
        // not have to create it and the size limit would not be put to the test.
        ASSERT_FALSE(std::filesystem::exists(path + "-shm"));
        if (limit == ReadOnlyFolder) {
            // The file's mode is changed as well as the folder's, since a read-only folder alone
            // still lets an existing file be written.
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
            ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
        }
        // Runs in a child because neither restriction can be undone by the process that takes it
        // on: it gives up its user, or lowers its hard size limit. Each check has its own exit
        // code from 10 to 16, so the status tells which step failed.
        int status = inChild([&] {
            // The group has to change first: once the user is no longer root, setgid would be
            // refused.
            if (limit == ReadOnlyFolder && geteuid() == 0 &&
                (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(10);
            if (limit == NoRoomToGrow) {
                // Without this the first write past the limit would kill the child by signal, and
                // the store would have no error to report.
                signal(SIGXFSZ, SIG_IGN);
                rlimit small{16 * 1024, 16 * 1024};
                setrlimit(RLIMIT_FSIZE, &small);
            }
            // Takes over from the fixture's capture inside the child, so the counts include only
            // lines logged by the store opened next.
            test::TraceCapture childTrace;
            SettingsStore store;
            if (!store.open(path))
                _exit(11);
            // The open has to succeed and return the whole earlier save, even though nothing can
            // be written beside it.
            if (store.getIntegerForKey("bodyMask0") != 5 ||
                store.getStringForKey("paintedDress3") != "qunzi_01_big.png")
                _exit(12);
            if (childTrace.count("for writing") != 1)
                _exit(13);
            store.setIntegerForKey("bodyMask0", 6);
            if (store.flush())
                _exit(14);
            if (childTrace.count("settings: cannot save to") != 1)
                _exit(15);
            // After the failed save the new value 6 is still what reads return, and it is still
            // pending; only the file keeps 5.
            if (store.getIntegerForKey("bodyMask0") != 6 || store.pendingCount() != 1)
                _exit(16);
        });
        // Modes go back before the checks, so that a failed ASSERT still leaves a folder
        // ScratchDir can delete and the store below can open the file normally.
        chmod(folder.path().c_str(), 0755);
        chmod(path.c_str(), 0644);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Nothing was set aside, and the save is as it was.
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.getIntegerForKey("bodyMask0"), 5);
    }
}

TEST_F(SettingsStoreTest, TheSharedStoreFollowsTheWritableDirectory) {
    FileUtils& files = FileUtils::shared();
    // The writable path and the shared store outlive this test, so the old path is kept to be set
    // again at the end.
    std::string saved = files.getWritablePath();
    test::ScratchDir other;
    SettingsStore& store = SettingsStore::shared();

    files.setWritablePath(dir.path());
    store.setIntegerForKey("bodyMask1", 7);
    EXPECT_EQ(store.getPath(), dir.path() + "settings.sqlite");
    // The flush has to come before the directory changes, because values still pending at a switch
    // are dropped.
    ASSERT_TRUE(store.flush());

    files.setWritablePath(other.path());
    // The new directory has its own, still empty store, so the value saved under the first one
    // must not show through.
    EXPECT_EQ(store.getIntegerForKey("bodyMask1", -1), -1);
    EXPECT_EQ(store.getPath(), other.path() + "settings.sqlite");
    store.setIntegerForKey("unsaved", 1);

    files.setWritablePath(dir.path());
    EXPECT_EQ(store.getIntegerForKey("bodyMask1", -1), 7);
    // The pending value was neither written on leaving nor carried into the store that was
    // switched to; the trace reports the one loss.
    EXPECT_EQ(store.getIntegerForKey("unsaved", -1), -1);
    EXPECT_EQ(trace.count("1 unsaved settings dropped"), 1u);

    // The shared store is closed and pointed back while both scratch directories still exist, so
    // it does not hold a file that is about to be removed.
    store.close();
    files.setWritablePath(saved);
}

} // namespace
} // namespace ze
