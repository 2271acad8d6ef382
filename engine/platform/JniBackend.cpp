/*
 * Gives method and object handles single ownership: a move transfers the backend and handles, and
 * `reset` returns them to the backend that made them.
 */
#include "engine/platform/JniBackend.h"

#include <utility>

namespace ze {

// The members start out null, so the `reset` inside the assignment has nothing to release.
MethodInfo::MethodInfo(MethodInfo&& other) noexcept {
    *this = std::move(other);
}

MethodInfo& MethodInfo::operator=(MethodInfo&& other) noexcept {
    if (this == &other)
        return *this;
    // Must come before the handles are overwritten, or the reference held so far would leak.
    reset();
    classPath = std::move(other.classPath);
    name = std::move(other.name);
    signature = std::move(other.signature);
    isStatic = other.isStatic;
    parsed = std::move(other.parsed);
    // Nulling the source keeps its destructor from releasing the same handles again.
    backend = std::exchange(other.backend, nullptr);
    classHandle = std::exchange(other.classHandle, nullptr);
    methodHandle = std::exchange(other.methodHandle, nullptr);
    return *this;
}

// The backend sees the handles before they are nulled; a second `reset` does nothing.
void MethodInfo::reset() {
    if (backend)
        backend->release(*this);
    backend = nullptr;
    classHandle = nullptr;
    methodHandle = nullptr;
}

JniObject::JniObject(JniObject&& other) noexcept {
    *this = std::move(other);
}

JniObject& JniObject::operator=(JniObject&& other) noexcept {
    if (this == &other)
        return *this;
    reset();
    classPath = std::move(other.classPath);
    backend = std::exchange(other.backend, nullptr);
    handle = std::exchange(other.handle, nullptr);
    return *this;
}

void JniObject::reset() {
    if (backend)
        backend->release(*this);
    backend = nullptr;
    handle = nullptr;
}

} // namespace ze
