// A library preloaded into the game that records what it does to the files
// of one folder: every open, write (with its bytes), truncation, sync,
// rename, unlink and close, in the order they happened. The power-loss suite
// replays the record to rebuild the states a power cut could leave.
//
// ZB_FILEOPS_DIR names the folder (absolute); ZB_FILEOPS_LOG the record, one
// operation a line; the bytes written go to ZB_FILEOPS_LOG + ".bytes", and a
// write line names where they start there. Only calls that succeeded are
// recorded, with what they did (a short write with the bytes it wrote).

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The mutex lives inside a function so that it is built on first use: a hook can be called from
// another library's start-up code, before namespace-scope objects here would exist. It is
// recursive so that a hooked call made on the same thread while a helper holds it re-enters
// instead of deadlocking.
std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
}

// State shared by every hook. The helpers opened, wrote, fdOp and pathOp take lock() before they
// call record(). An empty folder means recording is off: inside() then matches nothing, so no
// descriptor is ever tracked.
struct Record {
    std::string folder; // ends with '/'
    int log = -1;
    int bytes = -1;
    long long bytesWritten = 0;
    // Indexed by descriptor, and set only by opened(). Writes, truncations, syncs and closes carry
    // no path, so this flag alone decides whether they are recorded; descriptors from 4096 up are
    // ignored.
    bool tracked[4096] = {};
    bool ready = false;
};

// RTLD_NEXT finds the definition that comes after this library in the search order. Calling the
// plain name instead would land in the hook below and recurse. F must match the function's real
// signature, since the cast checks nothing.
template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WritevFn = ssize_t (*)(int, const struct iovec*, int);
using TruncFn = int (*)(int, off_t);
using FdFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameAtFn = int (*)(int, const char*, int, const char*);
using UnlinkFn = int (*)(const char*);
using UnlinkAtFn = int (*)(int, const char*, int);
using FopenFn = FILE* (*)(const char*, const char*);
using FcloseFn = int (*)(FILE*);

Record& record() {
    static Record r;
    if (!r.ready) {
        // Set before the work, so the environment is read and the logs are truncated only once,
        // even if a variable is absent or the folder is not absolute.
        r.ready = true;
        const char* folder = std::getenv("ZB_FILEOPS_DIR");
        const char* log = std::getenv("ZB_FILEOPS_LOG");
        if (folder && log && *folder == '/') {
            r.folder = folder;
            if (r.folder.back() != '/')
                r.folder += '/';
            auto realOpen = next<OpenFn>("open");
            r.log = realOpen(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            r.bytes = realOpen((std::string(log) + ".bytes").c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        }
    }
    return r;
}

// The absolute path of `path` (relative to the working directory).
std::string absolute(const char* path) {
    if (!path)
        return {};
    // Paths are joined as text only; "..", "." and symbolic links are not resolved. With working
    // directory /data, "a/b" becomes "/data/a/b".
    if (*path == '/')
        return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

// The name inside the folder ("" for the folder itself), or nothing.
bool inside(const Record& r, const std::string& path, std::string& name) {
    if (r.folder.empty())
        return false;
    // With folder "/tmp/zb/", both "/tmp/zb" and "/tmp/zb/" get the name ".", so opening and
    // syncing the directory itself is recorded too.
    if (path + "/" == r.folder || path == r.folder) {
        name = ".";
        return true;
    }
    // The closing slash of the folder matters here: "/tmp/zb/sub/a" yields "sub/a", while
    // "/tmp/zbx/a" does not match.
    if (path.compare(0, r.folder.size(), r.folder) != 0)
        return false;
    name = path.substr(r.folder.size());
    return !name.empty();
}

void line(Record& r, const std::string& text) {
    auto realWrite = next<WriteFn>("write");
    std::string l = text + "\n";
    if (r.log >= 0 && realWrite(r.log, l.data(), l.size()) < 0)
        return;
}

// Starts the tracking that wrote() and fdOp() depend on. The flags are logged as a raw number
// because O_TRUNC in them is the only sign that the open emptied the file; on x86-64 Linux, fopen
// with "w" gives 577 (1 + 64 + 512).
void opened(int fd, const char* path, int flags) {
    if (fd < 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(lock());
    Record& r = record();
    std::string name;
    if (fd >= 4096 || !inside(r, absolute(path), name))
        return;
    r.tracked[fd] = true;
    line(r, "open " + std::to_string(fd) + " " + std::to_string(flags) + " " + name);
}

// Takes the result of the real call as n, so failed and empty writes drop out here. Two writes of
// 10 and 4 bytes from the start of file 5, first in the record, give "write 5 0 10 0" and "write 5
// 10 4 10".
void wrote(int fd, const void* data, ssize_t n, long long offset) {
    if (n <= 0 || fd < 0 || fd >= 4096)
        return;
    std::lock_guard<std::recursive_mutex> guard(lock());
    Record& r = record();
    if (!r.tracked[fd])
        return;
    auto realWrite = next<WriteFn>("write");
    long long at = r.bytesWritten;
    const char* p = static_cast<const char*>(data);
    ssize_t left = n;
    // The bytes go out before the line that points at them, and the loop continues after a short
    // write.
    while (left > 0) {
        ssize_t k = realWrite(r.bytes, p, static_cast<size_t>(left));
        if (k <= 0)
            break;
        p += k;
        left -= k;
    }
    r.bytesWritten += n;
    line(r, "write " + std::to_string(fd) + " " + std::to_string(offset) + " " + std::to_string(n) +
                " " + std::to_string(at));
}

void fdOp(const char* what, int fd, long long value = -1) {
    if (fd < 0 || fd >= 4096)
        return;
    std::lock_guard<std::recursive_mutex> guard(lock());
    Record& r = record();
    if (!r.tracked[fd])
        return;
    std::string text = std::string(what) + " " + std::to_string(fd);
    // The default of -1 means there is no value to print; a truncation to zero still prints its 0.
    if (value >= 0)
        text += " " + std::to_string(value);
    line(r, text);
    // The system reuses descriptor numbers, so a stale flag would record operations on an
    // unrelated file.
    if (std::strcmp(what, "close") == 0)
        r.tracked[fd] = false;
}

// One path inside the folder is enough; the other is shown as "-". Moving "a" out of the folder
// gives "rename a -", and moving a file in gives "rename - a".
void pathOp(const char* what, const char* a, const char* b = nullptr) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    Record& r = record();
    std::string first, second;
    bool inA = inside(r, absolute(a), first);
    bool inB = b && inside(r, absolute(b), second);
    if (!inA && !inB)
        return;
    std::string text = std::string(what) + " " + (inA ? first : "-");
    if (b)
        text += " " + (inB ? second : "-");
    line(r, text);
}

// The open flags a stdio mode stands for.
int streamFlags(const char* mode) {
    // Only the first letter counts, so "w", "wb" and "w+" give the same flags. They serve the
    // record alone; the real fopen receives the mode itself.
    return mode[0] == 'w'   ? O_WRONLY | O_CREAT | O_TRUNC
           : mode[0] == 'a' ? O_WRONLY | O_CREAT | O_APPEND
                            : O_RDONLY;
}

mode_t modeArgument(int flags, va_list args) {
    // Reading an argument the caller never passed is undefined, so the mode is fetched only when
    // the flags require one. O_TMPFILE consists of several bits, one shared with O_DIRECTORY,
    // hence the comparison with the whole value.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArgument(flags, args);
    va_end(args);
    int fd = next<OpenFn>("open")(path, flags, mode);
    opened(fd, path, flags);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArgument(flags, args);
    va_end(args);
    int fd = next<OpenFn>("open64")(path, flags, mode);
    opened(fd, path, flags);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArgument(flags, args);
    va_end(args);
    int fd = next<OpenAtFn>("openat")(dir, path, flags, mode);
    // absolute() knows only the working directory, so a path relative to another directory
    // descriptor is left out. For an absolute path the system ignores dir.
    if (dir == AT_FDCWD || path[0] == '/')
        opened(fd, path, flags);
    return fd;
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArgument(flags, args);
    va_end(args);
    int fd = next<OpenAtFn>("openat64")(dir, path, flags, mode);
    if (dir == AT_FDCWD || path[0] == '/')
        opened(fd, path, flags);
    return fd;
}

FILE* fopen(const char* path, const char* mode) {
    FILE* f = next<FopenFn>("fopen")(path, mode);
    if (f)
        opened(fileno(f), path, streamFlags(mode));
    return f;
}

FILE* fopen64(const char* path, const char* mode) {
    FILE* f = next<FopenFn>("fopen64")(path, mode);
    if (f)
        opened(fileno(f), path, streamFlags(mode));
    return f;
}

int fclose(FILE* f) {
    // Must come before the real fclose, after which f may no longer be used, not even by fileno.
    if (f)
        fdOp("close", fileno(f));
    return next<FcloseFn>("fclose")(f);
}

ssize_t write(int fd, const void* data, size_t size) {
    // Read before the real write, which moves the position. Pipes and sockets have none, so lseek
    // returns -1 and nothing is recorded.
    off_t at = lseek(fd, 0, SEEK_CUR);
    ssize_t n = next<WriteFn>("write")(fd, data, size);
    if (at >= 0)
        wrote(fd, data, n, at);
    return n;
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    off_t at = lseek(fd, 0, SEEK_CUR);
    ssize_t n = next<WritevFn>("writev")(fd, parts, count);
    // Recorded as one write per part, as far as the call got.
    ssize_t left = n;
    // With two parts of 8 bytes and a result of 10, this records 8 bytes at the start position and
    // 2 at 8 past it. A failed call leaves left negative, so the loop never runs.
    for (int i = 0; i < count && left > 0 && at >= 0; ++i) {
        auto part = static_cast<ssize_t>(parts[i].iov_len);
        ssize_t done = part < left ? part : left;
        wrote(fd, parts[i].iov_base, done, at);
        at += done;
        left -= done;
    }
    return n;
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    ssize_t n = next<PwriteFn>("pwrite")(fd, data, size, offset);
    // The offset comes from the caller, as pwrite neither uses nor moves the file position.
    wrote(fd, data, n, offset);
    return n;
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    ssize_t n = next<PwriteFn>("pwrite64")(fd, data, size, offset);
    wrote(fd, data, n, offset);
    return n;
}

int ftruncate(int fd, off_t length) {
    int rc = next<TruncFn>("ftruncate")(fd, length);
    if (rc == 0)
        fdOp("trunc", fd, length);
    return rc;
}

int ftruncate64(int fd, off_t length) {
    int rc = next<TruncFn>("ftruncate64")(fd, length);
    if (rc == 0)
        fdOp("trunc", fd, length);
    return rc;
}

int fsync(int fd) {
    int rc = next<FdFn>("fsync")(fd);
    if (rc == 0)
        fdOp("sync", fd);
    return rc;
}

int fdatasync(int fd) {
    int rc = next<FdFn>("fdatasync")(fd);
    // Logged with the same word as fsync, so the record does not tell the two apart.
    if (rc == 0)
        fdOp("sync", fd);
    return rc;
}

int close(int fd) {
    // Recorded first because, once closed, the number may go to another thread's open, whose new
    // flag would then be cleared.
    fdOp("close", fd);
    return next<FdFn>("close")(fd);
}

int rename(const char* from, const char* to) {
    int rc = next<RenameFn>("rename")(from, to);
    if (rc == 0)
        pathOp("rename", from, to);
    return rc;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    int rc = next<RenameAtFn>("renameat")(fromDir, from, toDir, to);
    // Both names must be relative to the working directory, as pathOp() resolves them that way.
    if (rc == 0 && fromDir == AT_FDCWD && toDir == AT_FDCWD)
        pathOp("rename", from, to);
    return rc;
}

int unlink(const char* path) {
    int rc = next<UnlinkFn>("unlink")(path);
    if (rc == 0)
        pathOp("unlink", path);
    return rc;
}

int unlinkat(int dir, const char* path, int flags) {
    int rc = next<UnlinkAtFn>("unlinkat")(dir, path, flags);
    // With AT_REMOVEDIR the call removes a directory, which is not recorded as an unlink.
    if (rc == 0 && dir == AT_FDCWD && !(flags & AT_REMOVEDIR))
        pathOp("unlink", path);
    return rc;
}

int remove(const char* path) {
    struct stat st;
    // The type has to be looked up before the removal, while the entry still exists. lstat judges
    // a symbolic link itself, which is what remove deletes, rather than its target.
    bool file = ::lstat(path, &st) == 0 && !S_ISDIR(st.st_mode);
    int rc = next<UnlinkFn>("remove")(path);
    if (rc == 0 && file)
        pathOp("unlink", path);
    return rc;
}

} // extern "C"
