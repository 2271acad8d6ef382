#include "engine/data/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/data/DurableFile.h"

namespace ze {

namespace fs = std::filesystem;

namespace {

// Empty text stays empty rather than becoming "/", which would name the file system's root.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/')
        directory.push_back('/');
    return directory;
}

// The error_code overload makes a missing or inaccessible path read as false instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A directory that already exists is no error. A failure is only traced, so callers go on with the
// path and later writes to it may fail.
void makeDirectory(const std::string& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        log("files: cannot create the writable directory '%s': %s", directory.c_str(),
            error.message().c_str());
}

// The writable directory, absolute and ending with '/': a relative one would
// be looked up among the asset roots (hiding what the game wrote) and would
// move with the working directory.
std::string absoluteDirectory(const std::string& directory) {
    std::error_code error;
    fs::path absolute = fs::absolute(directory, error);
    if (error)
        return withSlash(directory);
    return withSlash(absolute.lexically_normal().string());
}

// Makes the writable directory and clears what interrupted writes left there.
void prepareWritable(const std::string& directory) {
    makeDirectory(directory);
    removeDurableTemporaries(directory);
}

// Reads the whole file at `path` (already resolved) into a container of bytes.
template <class Bytes> std::optional<Bytes> readAll(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    Bytes bytes;
    char chunk[16384];
    std::size_t n = 0;
    // A count of 0 means either end of file or a read error, so the stream's error flag is checked
    // afterwards, before fclose ends the stream. An empty file gives an empty container, not
    // nullopt.
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

// With ZE_FILE_LOG naming a file, every asset name found under a search root
// is appended to it once, a line each: the reliability sweep learns from it
// which files a walk through the game touches.
void noteFound(const std::string& filename) {
    // The environment is read once, at the first name found; later changes to the variable have no
    // effect.
    static const char* const logPath = std::getenv("ZE_FILE_LOG");
    if (!logPath || !*logPath)
        return;
    // Repeats are filtered within this process only. The file is opened for appending, so a second
    // run can add the same names again.
    static std::set<std::string> noted;
    if (!noted.insert(filename).second)
        return;
    if (std::FILE* out = std::fopen(logPath, "a")) {
        std::fprintf(out, "%s\n", filename.c_str());
        std::fclose(out);
    }
}

} // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::addSearchRoot(const std::string& directory, float contentScale) {
    // Kept absolute: a path found under a relative root would itself be
    // relative, and a reader handed it would look it up under the root again.
    std::error_code error;
    fs::path absolute = directory.empty() ? fs::path(directory) : fs::absolute(directory, error);
    roots_.push_back(withSlash(error ? directory : absolute.lexically_normal().string()));
    rootScales_.push_back(contentScale > 0 ? contentScale : 1);
}

void FileUtils::setSearchRoots(const std::vector<std::string>& directories) {
    roots_.clear();
    rootScales_.clear();
    for (const auto& directory : directories)
        addSearchRoot(directory);
}

float FileUtils::contentScaleForPath(const std::string& path) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!roots_[i].empty() && path.compare(0, roots_[i].size(), roots_[i]) == 0)
            return rootScales_[i];
    return 1;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return {};
    // Returned without checking that the file exists, which is why `isFileExist` tests the result
    // again.
    if (isAbsolutePath(filename))
        return filename;
    // Without roots the name itself is tested, and a hit is not passed to `noteFound`.
    if (roots_.empty())
        return isRegularFile(filename) ? filename : std::string();
    for (const auto& root : roots_) {
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) {
            noteFound(filename);
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    return !path.empty() && isRegularFile(path);
}

std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string base;
        if (dataHome && *dataHome == '/')
            base = withSlash(dataHome);
        else if (home && *home)
            base = withSlash(home) + ".local/share/";
        else
            base = withSlash(fs::temp_directory_path().string());
        writablePath_ = absoluteDirectory(base + "zimbarelle/");
        prepareWritable(writablePath_);
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& directory) {
    std::string path = absoluteDirectory(directory.empty() ? "." : directory);
    prepareWritable(path);
    if (path != writablePath_) {
        writablePath_ = path;
        ++writableGeneration_;
    }
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("files: cannot find '%s' in the search roots", filename.c_str());
        return std::nullopt;
    }
    auto bytes = readAll<std::vector<std::uint8_t>>(path);
    if (!bytes)
        log("files: cannot read '%s'", path.c_str());
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("files: cannot find '%s' in the search roots", filename.c_str());
        return std::nullopt;
    }
    auto text = readAll<std::string>(path);
    if (!text)
        log("files: cannot read '%s'", path.c_str());
    return text;
}

} // namespace ze
