/*
 * Keeps the owner count inside the object, which deletes itself on the last release; autorelease
 * leaves the count unchanged and queues one release in the pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace ze {

Ref::~Ref() = default;

void Ref::retain() {
    assert(count_ > 0 && "retain on a dead object");
    ++count_;
}

void Ref::release() {
    assert(count_ > 0 && "release on a dead object (released once too often)");
    if (--count_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace ze
