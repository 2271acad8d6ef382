// A program that fails on purpose, one way per mode, so that the tests of the
// test launcher can check which failures it forgives (only the leak
// checker's tracer crashing at exit) and which it must report.
//
// Usage: zb_testlaunch_faults MODE COUNT_FILE
// Each run appends a line to COUNT_FILE, so a test can tell how often the
// launcher started it.
#include <gtest/gtest.h>

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void* volatile sink = nullptr;

// Loses the only pointer to a block; noinline so that no stale copy of it
// stays in main's frame, where the leak checker would still find it.
__attribute__((noinline)) void leak() {
    sink = std::malloc(1337);
    sink = nullptr;
}

__attribute__((noinline)) void scrubStack() {
    volatile char junk[4096];
    for (auto& c : junk)
        c = 0;
}

__attribute__((noinline)) int overflow() {
    char* block = static_cast<char*>(std::malloc(16));
    std::memset(block, 0, 16);
    int value = block[16];
    std::free(block);
    return value;
}

__attribute__((noinline)) int signedOverflow(int base) {
    return base + INT_MAX;
}

// What the leak checker prints when its stop-the-world tracer crashes, and
// the status it dies with.
[[noreturn]] void tracerCrash() {
    std::fprintf(stderr,
                 "Tracer caught signal 11: addr=0xe90 pc=0x7f0000000000 sp=0x7f0000001000\n"
                 "==%d==LeakSanitizer has encountered a fatal error.\n"
                 "==%d==HINT: For debugging, try setting environment variable "
                 "LSAN_OPTIONS=verbosity=1:log_threads=1\n"
                 "==%d==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n",
                 getpid(), getpid(), getpid());
    std::fflush(stderr);
    _exit(1);
}

int runs(const std::string& countFile) {
    int count = 0;
    std::ifstream in(countFile);
    for (std::string line; std::getline(in, line);)
        ++count;
    return count;
}

TEST(Faults, FailsAnExpectation) {
    EXPECT_EQ(1 + 1, 3);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zb_testlaunch_faults MODE COUNT_FILE\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int earlierRuns = runs(argv[2]);
    std::ofstream(argv[2], std::ios::app) << "run\n";

    if (mode == "pass")
        return 0;
    if (mode == "leak") {
        leak();
        scrubStack();
        return 0;
    }
    if (mode == "heap-overflow")
        return overflow();
    if (mode == "undefined")
        return signedOverflow(argc);
    if (mode == "assert") {
        assert(earlierRuns < 0 && "a failed assertion");
        return 0;
    }
    if (mode == "tracer-once") {
        if (earlierRuns == 0)
            tracerCrash();
        return 0;
    }
    if (mode == "tracer-always")
        tracerCrash();
    if (mode == "tracer-after-failed-test") {
        int fakeArgc = 2;
        char filter[] = "--gtest_filter=Faults.FailsAnExpectation";
        char* fakeArgv[] = {argv[0], filter, nullptr};
        testing::InitGoogleTest(&fakeArgc, fakeArgv);
        if (RUN_ALL_TESTS() != 0)
            tracerCrash();
        return 0;
    }
    std::fprintf(stderr, "zb_testlaunch_faults: unknown mode %s\n", mode.c_str());
    return 2;
}
