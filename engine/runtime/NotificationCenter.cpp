/*
 * Keeps a list of heap-allocated entries and calls the ones that match a posted name. Removal
 * first marks an entry dead and deletes it only when no post is running, because
 * postNotification() walks entries_ by index and may be inside the very function that would be
 * destroyed. posting_ counts nested posts, so only the outermost one sweeps.
 */
#include "engine/runtime/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace ze {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Observer fn,
                                     Ref* object) {
    if (!fn) {
        log("NotificationCenter: observer of '%s' without a function ignored", name.c_str());
        return;
    }
    // Dead entries do not count, so a target can remove and re-add a name during a post. `object`
    // is not compared: a second registration with another object is refused too.
    for (Entry* e : entries_)
        if (!e->dead && e->target == target && e->name == name) {
            log("NotificationCenter: '%s' is already observed by this target", name.c_str());
            return;
        }
    entries_.push_back(new Entry{target, name, std::move(fn), object});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Entry* e : entries_)
        if (!e->dead && e->target == target && e->name == name)
            e->dead = true;
    if (!posting_)
        std::erase_if(entries_, [](Entry* e) {
            if (!e->dead)
                return false;
            delete e;
            return true;
        });
}

std::size_t NotificationCenter::removeAllObservers(const void* target) {
    std::size_t n = 0;
    for (Entry* e : entries_)
        if (!e->dead && e->target == target) {
            e->dead = true;
            ++n;
        }
    if (!posting_)
        std::erase_if(entries_, [](Entry* e) {
            if (!e->dead)
                return false;
            delete e;
            return true;
        });
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Entries added during the post are appended beyond `count`.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The pointer is copied because the call-back may add observers and reallocate entries_;
        // the Entry itself stays put.
        Entry* e = entries_[i];
        if (!e->dead && e->name == name && (!e->object || e->object == object))
            e->fn(object);
    }
    if (--posting_ == 0)
        std::erase_if(entries_, [](Entry* e) {
            if (!e->dead)
                return false;
            delete e;
            return true;
        });
}

void NotificationCenter::clear() {
    // During a post the flags alone stop the remaining calls, and the end of the post deletes the
    // entries.
    for (Entry* e : entries_)
        e->dead = true;
    if (!posting_)
        std::erase_if(entries_, [](Entry* e) {
            delete e;
            return true;
        });
}

} // namespace ze
