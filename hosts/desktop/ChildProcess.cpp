/*
 * Starts a helper program with its standard output on a pipe, gathers that output to its end and
 * then reaps the child. The ids of children being run are kept in a set under a mutex, so that
 * another thread can signal them while `runProgram` blocks.
 */
#include "hosts/desktop/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <spawn.h> // posix_spawnp: argument vectors, never a shell
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zb::desktop {

namespace {
std::mutex childrenMutex;
std::set<pid_t> children;
} // namespace

std::optional<std::string> findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos)
        return std::nullopt;
    std::string dirs = path;
    std::size_t start = 0;
    // For "/bin:/usr/bin" (13 characters) the starts are 0 and 5; the last piece then sets 14,
    // which ends the loop.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? dirs.size() + 1 : end + 1;
        if (dir.empty())
            continue;
        std::string candidate = dir + "/" + program;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

ChildResult runProgram(const std::vector<std::string>& args) {
    ChildResult result;
    if (args.empty())
        return result;
    int pipeFds[2];
    // Close-on-exec keeps these descriptors out of other children, where a stray write end would
    // hold off end of file. The duplicate made as descriptor 1 lacks the flag and survives.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go, or the read loop would never see end of file.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return result;
    }
    result.started = true;
    {
        std::lock_guard lock(childrenMutex);
        children.insert(pid);
    }
    // Output is drained before waiting, because a child blocked on a full pipe would never exit.
    char buffer[4096];
    while (true) {
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(childrenMutex);
        children.erase(pid);
    }
    // Exit code 3 gives 3; death by SIGTERM (15) gives 143.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// This only signals; each child is still reaped, and its id removed, by the `runProgram` call
// waiting for it.
void terminateChildren() {
    std::lock_guard lock(childrenMutex);
    for (pid_t pid : children)
        kill(pid, SIGTERM);
}

} // namespace zb::desktop
