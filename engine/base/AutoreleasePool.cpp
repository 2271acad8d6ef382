#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

namespace ze {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    pending_.push_back(object);
}

void AutoreleasePool::drain() {
    // A destructor may autorelease more objects; those wait for the next drain.
    // Swapping keeps both vectors' capacity, so a steady frame allocates nothing.
    draining_.swap(pending_);
    for (Ref* object : draining_)
        object->release();
    draining_.clear();
}

} // namespace ze
