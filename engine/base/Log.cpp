/*
 * Formats each trace line outside the lock, then delivers it under one mutex that also guards the
 * sink and the echo flag. A sink runs with that mutex held, so it must not call `log()` or
 * `setLogSink()`.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace ze {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}
bool echo = false;
} // namespace

void log(const char* format, ...) {
    char stackBuffer[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf consumes `args`, so a second pass needs its own copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string heap;
    const char* text = stackBuffer;
    // n excludes the terminator: 511 characters fit, 512 go to the heap with 513 bytes, then the
    // extra byte is trimmed.
    if (n >= static_cast<int>(sizeof stackBuffer)) {
        heap.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(heap.data(), heap.size(), format, copy);
        heap.resize(static_cast<std::size_t>(n));
        text = heap.c_str();
    }
    va_end(copy);
    if (n < 0)
        return;

    std::lock_guard lock(sinkMutex());
    LogSink& sink = sinkSlot();
    if (sink)
        sink(std::string_view(text, static_cast<std::size_t>(n)));
    if (!sink || echo)
        std::fprintf(stderr, "%s\n", text);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

void setLogEcho(bool on) {
    std::lock_guard lock(sinkMutex());
    echo = on;
}

} // namespace ze
