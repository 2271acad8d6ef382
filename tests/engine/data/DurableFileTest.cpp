// Durable whole-file writes: the old file or the new one, every failure told.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/data/DurableFile.h"
#include "engine/data/FileUtils.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

namespace fs = std::filesystem;

// Exercises durable whole-file writes on real files in a scratch directory, then reads back both
// the bytes and the directory listing. The listing counts as much as the content, because a
// temporary file left beside the target shows up there. Where a test changes process-wide state,
// such as the file size limit, the current directory or the shared writable path, it puts that
// back before checking results, so a failed check cannot leak the change into later tests.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Directory iteration has no defined order, so the names are sorted to compare with a fixed list.
// Subfolders are listed by name but not entered.
std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DurableFileTest : public ::testing::Test {
protected:
    test::ScratchDir dir;
};

TEST_F(DurableFileTest, ReplacesTheOldFileAndLeavesNothingBeside) {
    std::string path = dir.write("picture.png", "old");
    DurableWrite written = writeFileDurably(path, bytesOf("new and longer"));
    EXPECT_TRUE(written) << written.error;
    EXPECT_EQ(readText(path), "new and longer");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"picture.png"});
    // A first write makes the file; an empty one is a file too.
    EXPECT_TRUE(writeFileDurably(dir.path() + "fresh.png", {}));
    EXPECT_TRUE(fs::is_regular_file(dir.path() + "fresh.png"));
    EXPECT_EQ(fs::file_size(dir.path() + "fresh.png"), 0u);
}

TEST_F(DurableFileTest, FailuresAreToldAndKeepTheOldFile) {
    std::string kept = dir.write("kept.png", "old");
    // The nested folder gives the blocked target some content, so the later check can tell an
    // untouched folder from one that was emptied or recreated.
    fs::create_directories(dir.path() + "folder.png/inside");
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    // The last path is the scratch directory itself; it ends with '/', so nothing is left to serve
    // as a file name.
    const Case cases[] = {
        {"no folder", dir.path() + "gone/shot.png", "No such file or directory"},
        {"a folder in the way", dir.path() + "folder.png", "Is a directory"},
        {"no file name", dir.path(), "not a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DurableWrite written = writeFileDurably(c.path, bytesOf("new"));
        EXPECT_FALSE(written);
        EXPECT_NE(written.error.find("cannot write '" + c.path + "'"), std::string::npos)
            << written.error;
        EXPECT_NE(written.error.find(c.reason), std::string::npos) << written.error;
    }
    EXPECT_TRUE(fs::is_directory(dir.path() + "folder.png/inside"));
    EXPECT_EQ(readText(kept), "old");
    // The exact list also shows that the missing "gone" folder was not created and that no failed
    // attempt left a temporary behind.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder.png", "kept.png"}));
}

TEST_F(DurableFileTest, AFullDiskIsAFailureAndTheOldFileStaysWhole) {
    // A file size limit stands in for a full disk: writes past it fail
    // part-way, as they do when the space runs out.
    std::string path = dir.write("painted_big.png", "the old painting");
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    // Passing the size limit raises SIGXFSZ, which kills the process by default. With the signal
    // ignored, the write call returns an error instead, so this must come before the limit is
    // lowered.
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old = {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so the process may raise it again without privileges. Of the
    // 100000 bytes at most 4096 fit, which makes the write fail after it has begun.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    DurableWrite written = writeFileDurably(path, std::vector<std::uint8_t>(100000, 7));
    // The limit covers every file this process writes, including redirected test output, so it is
    // lifted before any check can print. The signal action goes back last, while no write can hit
    // the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find("writing it"), std::string::npos) << written.error;
    EXPECT_EQ(readText(path), "the old painting");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"painted_big.png"});
}

TEST_F(DurableFileTest, ANonWritableFolderIsAFailure) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directories(dir.path() + "locked");
    // Read and search without write: paths inside the folder resolve, but no new entry can be made
    // in it.
    fs::permissions(dir.path() + "locked", fs::perms::owner_read | fs::perms::owner_exec);
    DurableWrite written = writeFileDurably(dir.path() + "locked/shareImage.png", bytesOf("x"));
    fs::permissions(dir.path() + "locked", fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find("Permission denied"), std::string::npos) << written.error;
}

TEST_F(DurableFileTest, ALinkInPlaceOfTheFileIsReplacedNotFollowed) {
    test::ScratchDir outside;
    std::string target = outside.write("elsewhere.png", "not ours");
    std::string path = dir.path() + "shareImage.png";
    // Opening this path for writing would go through the link and change elsewhere.png. Putting a
    // new file in its place swaps only the link.
    fs::create_symlink(target, path);
    ASSERT_TRUE(writeFileDurably(path, bytesOf("the photo")));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readText(path), "the photo");
    EXPECT_EQ(readText(target), "not ours");
}

TEST_F(DurableFileTest, LeftoverTemporariesGoWhenTheWritableFolderIsSet) {
    dir.write(".c01_cape_big.png.zetmp-4242-0", "cut short");
    dir.write(".shareImage.png.zetmp-17-3", "");
    // Names that only look alike are the player's, or someone else's.
    dir.write("c01_cape_big.png", "whole");
    dir.write(".hidden.zetmp-x-1", "");
    dir.write("plain.zetmp-1-2", "");
    // A temporary's name is a dot, the file's name, then ".zetmp-" and two numbers. The next name
    // has nothing between the dot and the marker, so it does not count.
    EXPECT_TRUE(isDurableTemporary(".a.png.zetmp-1-2"));
    EXPECT_FALSE(isDurableTemporary(".zetmp-1-2"));

    std::string saved = FileUtils::shared().getWritablePath();
    test::TraceCapture trace;
    // Setting the folder is what triggers the sweep, so the trace must already be capturing. The
    // saved path is set again at once, so the shared object does not keep pointing at a directory
    // about to be deleted.
    FileUtils::shared().setWritablePath(dir.path());
    FileUtils::shared().setWritablePath(saved);
    EXPECT_EQ(
        namesIn(dir.path()),
        (std::vector<std::string>{".hidden.zetmp-x-1", "c01_cape_big.png", "plain.zetmp-1-2"}));
    EXPECT_EQ(trace.count("left by a write that did not finish"), 2u);
}

TEST_F(DurableFileTest, ARelativeWritableFolderIsMadeAbsolute) {
    std::string saved = FileUtils::shared().getWritablePath();
    fs::path cwd = fs::current_path();
    // The relative path is resolved against the current directory, so the test moves into the
    // scratch directory to keep "data/games" from appearing wherever the tests were started.
    fs::current_path(dir.path());
    FileUtils::shared().setWritablePath("data/games");
    std::string writable = FileUtils::shared().getWritablePath();
    fs::current_path(cwd);
    FileUtils::shared().setWritablePath(saved);
    EXPECT_TRUE(FileUtils::isAbsolutePath(writable)) << writable;
    // Both sides are made canonical because the temporary folder may itself be reached through a
    // link. The call throws for a path that does not exist, so it also proves the folder was
    // created.
    EXPECT_EQ(fs::canonical(writable), fs::canonical(dir.path() + "data/games"));
    EXPECT_EQ(writable.back(), '/');
}

} // namespace
} // namespace ze
