// Asset look-up through several search roots, the writable directory, reading bytes.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/data/FileUtils.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

// Points the shared FileUtils at two scratch directories and restores the former roots afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files.getSearchRoots();
        files.setSearchRoots({first.path(), second.path()});
    }
    void TearDown() override { files.setSearchRoots(saved_); }

    FileUtils& files = FileUtils::shared();
    // Search order follows the list given in SetUp, so `first` outranks `second`.
    test::ScratchDir first, second;
    test::TraceCapture trace;

private:
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, FirstRootHoldingTheFileWins) {
    first.write("gfx/a.png", "first");
    second.write("gfx/a.png", "second");
    second.write("gfx/b.png", "only second");

    // Only the first root's copy is reported, although both roots hold the name. path() already
    // ends with a slash.
    EXPECT_EQ(files.fullPathForFilename("gfx/a.png"), first.path() + "gfx/a.png");
    EXPECT_EQ(files.fullPathForFilename("gfx/b.png"), second.path() + "gfx/b.png");
    EXPECT_EQ(files.getStringFromFile("gfx/b.png"), "only second");
    EXPECT_TRUE(files.isFileExist("gfx/b.png"));
    // A directory is not a file.
    EXPECT_FALSE(files.isFileExist("gfx"));
    EXPECT_EQ(files.fullPathForFilename("gfx"), "");
    // Queries leave no trace, even for the directory that was turned down.
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(FileUtilsTest, APathFoundUnderARelativeRootResolvesToItself) {
    first.write("gfx/a.png", "first");
    std::string relative =
        std::filesystem::relative(first.path(), std::filesystem::current_path()).string();
    // The test proves something only if the root really is relative.
    ASSERT_FALSE(FileUtils::isAbsolutePath(relative));
    files.setSearchRoots({relative});
    std::string found = files.fullPathForFilename("gfx/a.png");
    EXPECT_TRUE(FileUtils::isAbsolutePath(found)) << found;
    // Joining the found path to the root a second time would point nowhere, so the result has to
    // come back as it is.
    EXPECT_EQ(files.fullPathForFilename(found), found);
    EXPECT_EQ(files.getStringFromFile(found), "first");
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
    std::string path = second.write("x.bin", "x");
    EXPECT_EQ(files.fullPathForFilename(path), path);
    // An absolute path is returned without a check that the file exists; isFileExist() does look.
    EXPECT_EQ(files.fullPathForFilename("/nowhere/y.bin"), "/nowhere/y.bin");
    EXPECT_FALSE(files.isFileExist("/nowhere/y.bin"));
}

TEST_F(FileUtilsTest, BytesComeBackUnchanged) {
    // The length is given because the bytes include zeros, at which a plain C string would end.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    first.write("raw.bin", bytes);
    auto data = files.getFileData("raw.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    // write() returns the full path. An empty file yields a result with no bytes, distinct from
    // the null result for a missing file.
    auto empty = files.getFileData(first.write("empty.bin", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, MissingFilesAreSilentQueriesAndTracedReads) {
    EXPECT_EQ(files.fullPathForFilename("gfx/none.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("gfx/none.png"));
    EXPECT_TRUE(trace.lines.empty());

    // Reads do trace, one line for each failure, unlike the queries above.
    EXPECT_FALSE(files.getFileData("gfx/none.png"));
    EXPECT_FALSE(files.getStringFromFile(first.path())); // a directory
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[0], "files: cannot find 'gfx/none.png' in the search roots");
    // rfind() at position 0 tests for a prefix; the rest of the line depends on the scratch path.
    EXPECT_EQ(trace.lines[1].rfind("files: cannot read", 0), 0u) << trace.lines[1];
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    std::string saved = files.getWritablePath();
    // The generation tells callers that the writable directory has changed since they last looked.
    unsigned generation = files.writablePathGeneration();

    files.setWritablePath(first.path() + "data/inner");
    // The missing slash is added, and both missing levels of the path are created.
    EXPECT_EQ(files.getWritablePath(), first.path() + "data/inner/");
    EXPECT_TRUE(std::filesystem::is_directory(first.path() + "data/inner"));
    EXPECT_NE(files.writablePathGeneration(), generation);

    generation = files.writablePathGeneration();
    // The paths are compared with the slash in place, so this spelling counts as the same
    // directory.
    files.setWritablePath(first.path() + "data/inner/");
    EXPECT_EQ(files.writablePathGeneration(), generation); // same directory: no change

    // The setting is shared, so it must not keep pointing into a scratch directory.
    files.setWritablePath(saved);
}

} // namespace
} // namespace ze
