#include "engine/data/DurableFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace ze {

namespace {

// Temporary files are hidden and carry this marker, then the writer's process
// id and a number: ".NAME.zetmp-PID-N".
constexpr const char* kMarker = ".zetmp-";

std::atomic<unsigned> temporaryCounter{0};

DurableWrite failure(const char* step, const std::string& path, int error) {
    return {false, "cannot write '" + path + "' (" + step + "): " + std::strerror(error)};
}

// The folder part of `path` ("." for a bare name) and the name part.
void split(const std::string& path, std::string& folder, std::string& name) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; the rename is then as
    // durable as they make it.
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

} // namespace

DurableWrite writeFileDurably(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string folder;
    std::string name;
    split(path, folder, name);
    if (name.empty() || name == "." || name == "..")
        return {false, "cannot write '" + path + "': not a file name"};
    std::string temporary = (folder == "/" ? "" : folder) + "/." + name + kMarker +
                            std::to_string(::getpid()) + "-" +
                            std::to_string(temporaryCounter.fetch_add(1));

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure("making its temporary file", path, errno);
    int error = 0;
    const char* step = nullptr;
    auto failed = [&](const char* what) {
        step = what;
        error = errno;
    };
    if (!writeAll(fd, bytes.data(), bytes.size(), error))
        step = "writing it";
    else if (::fsync(fd) != 0)
        failed("syncing it");
    // A file system may report a failed write only when the file closes.
    if (::close(fd) != 0 && !step)
        failed("writing it");
    // The rename replaces whatever the name was: a file, or a link (never
    // followed). Until here the old file is untouched.
    if (!step && ::rename(temporary.c_str(), path.c_str()) != 0)
        failed("replacing the old file");
    if (step) {
        ::unlink(temporary.c_str());
        return failure(step, path, error);
    }
    if ((error = syncFolder(folder)) != 0)
        return failure("syncing its folder", path, error);
    return {true, {}};
}

bool isDurableTemporary(const std::string& name) {
    if (name.size() < 2 || name[0] != '.')
        return false;
    std::size_t marker = name.rfind(kMarker);
    if (marker == std::string::npos || marker == 0)
        return false;
    std::string rest = name.substr(marker + std::strlen(kMarker));
    std::size_t dash = rest.find('-');
    auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(rest.substr(0, dash)) &&
           digits(rest.substr(dash + 1));
}

int removeDurableTemporaries(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code error;
    int removed = 0;
    fs::directory_iterator it(directory, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!isDurableTemporary(name) || it->is_directory(error))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            log("files: removed '%s', left by a write that did not finish", name.c_str());
        }
    }
    return removed;
}

} // namespace ze
