/*
 * Keeps one atomic, process-wide count by which GL owners tell names of a dead context apart.
 */
#include "engine/render/GLContext.h"

#include <atomic>

namespace ze {

namespace {
std::atomic<std::uint32_t> contextGeneration{1};
}

GLContext::~GLContext() = default;

std::uint32_t GLContext::generation() {
    return contextGeneration.load();
}

void GLContext::markContextGone() {
    ++contextGeneration;
}

} // namespace ze
