/*
 * Reroutes two entries of the current context's GL dispatch table through wrappers that bump one
 * shared counter, then forward to the function saved from the table.
 */
#include "bench/support/GLDrawCounter.h"

#include <dlfcn.h>

#include "engine/render/GL.h"

namespace zbench {

namespace {

using DrawArrays = void (*)(GLenum, GLint, GLsizei);
using DrawElements = void (*)(GLenum, GLsizei, GLenum, const void*);

// Shared by both wrappers and never reset, so a frame's draws are the difference of two readings,
// as `SdlPeer::frame` takes them.
std::uint64_t counted = 0;
DrawArrays realArrays = nullptr;
DrawElements realElements = nullptr;

void countedArrays(GLenum mode, GLint first, GLsizei count) {
    ++counted;
    realArrays(mode, first, count);
}

void countedElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++counted;
    realElements(mode, count, type, indices);
}

/// Puts `wrapper` in the table's entry of `name`, keeping the first real
/// function seen in `real` (every context of the driver has the same one).
template <typename Function>
bool wrap(void** table, int (*offsetOf)(const char*), const char* name, Function wrapper,
          Function& real) {
    int offset = offsetOf(name);
    if (offset < 0)
        return false;
    void*& entry = table[offset];
    // Already wrapped: without this test a repeated call on one context would compare the wrapper
    // with `real` and report failure.
    if (entry == reinterpret_cast<void*>(wrapper))
        return true;
    // One saved pointer serves every context, so a table holding a different function is refused.
    if (!real)
        real = reinterpret_cast<Function>(entry);
    else if (real != reinterpret_cast<Function>(entry))
        return false;
    entry = reinterpret_cast<void*>(wrapper);
    return true;
}

} // namespace

bool countDrawCalls() {
    // The driver's dispatch library, loaded with the driver.
    void* glapi = dlopen("libglapi.so.0", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD yields null unless the library is already in the process.
    if (!glapi)
        return false;
    auto getDispatch = reinterpret_cast<void** (*)()>(dlsym(glapi, "_glapi_get_dispatch"));
    auto offsetOf = reinterpret_cast<int (*)(const char*)>(dlsym(glapi, "_glapi_get_proc_offset"));
    void** table = getDispatch ? getDispatch() : nullptr;
    bool done = table && offsetOf &&
                wrap(table, offsetOf, "glDrawArrays", &countedArrays, realArrays) &&
                wrap(table, offsetOf, "glDrawElements", &countedElements, realElements);
    // Drops only the reference taken by dlopen above.
    dlclose(glapi);
    return done;
}

std::uint64_t drawCallsCounted() {
    return counted;
}

} // namespace zbench
