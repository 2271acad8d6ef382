#pragma once
// A smart handle that owns one reference of a Ref-counted object.

#include <cassert>
#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace ze {

/// Owns one reference to a `T` (a `Ref` subclass) while it points to it.
///
/// A retained field of a screen is a `RefPtr` member: assigning retains the
/// new object and releases the old one; destruction releases.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Retains `p`.
    RefPtr(T* p) : p_(p) { safeRetain(p_); }
    RefPtr(const RefPtr& o) : p_(o.p_) { safeRetain(p_); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : p_(o.get()) { safeRetain(p_); }
    ~RefPtr() { safeRelease(p_); }

    RefPtr& operator=(T* p) {
        safeRetain(p);
        safeRelease(std::exchange(p_, p));
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o.p_; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o)
            safeRelease(std::exchange(p_, std::exchange(o.p_, nullptr)));
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        safeRelease(std::exchange(p_, nullptr));
        return *this;
    }

    T* get() const { return p_; }
    /// Dereferencing a null handle is a programmer's mistake (asserts).
    T* operator->() const { return nonNull(); }
    T& operator*() const { return *nonNull(); }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

    /// Adopts `p` without retaining it (takes over the creator's count).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

private:
    // The constructors' null checks give the optimiser a null path; saying
    // that a dereferenced handle is never null removes it (and the false
    // null-dereference warnings of optimised builds that came with it).
    T* nonNull() const {
        assert(p_ && "RefPtr: dereferenced a null handle");
        if (!p_)
            __builtin_unreachable();
        return p_;
    }

    T* p_ = nullptr;
};

/// Allocates a `T`, runs `init(args...)` and hands the new object to the
/// autorelease pool; returns null (and deletes the object) when init fails.
/// This is the body of every `create()`.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace ze
