#pragma once
// Debug-build checking of GL calls: every pending GL error is reported with
// the call, the file and the line.

namespace ze::gl {

/// Reads every pending `glGetError()` and writes one trace line per error,
/// naming `expression`, `file` and `line`. Returns true when there was none.
bool checkErrors(const char* expression, const char* file, int line);

} // namespace ze::gl

/// Runs a GL call; in debug builds then reports any GL error it raised.
/// Use for calls without a result; check a call with a result with
/// `ZE_GL_CHECK("glCreateShader")` right after it.
#ifndef NDEBUG
#define ZE_GL(call)                                                                                \
    do {                                                                                           \
        call;                                                                                      \
        ::ze::gl::checkErrors(#call, __FILE__, __LINE__);                                          \
    } while (0)
#define ZE_GL_CHECK(what) ::ze::gl::checkErrors(what, __FILE__, __LINE__)
#else
#define ZE_GL(call) call
#define ZE_GL_CHECK(what) ((void)0)
#endif
