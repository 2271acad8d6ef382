#pragma once
// Named broadcasts between parts that do not know each other.

#include <functional>
#include <string>
#include <vector>

namespace ze {

class Ref;

/// Delivers a notification posted by name to every observer of that name.
///
/// Observers are identified by a target address plus the name; the centre
/// does not own or retain the target, which removes itself before it dies.
/// An observer registered with an `object` hears only posts with that same
/// object. Observers added or removed while a post is delivered are safe:
/// removed ones are not called any more, added ones hear the next post.
/// Rendering thread only.
class NotificationCenter {
public:
    /// The call-back; `object` is what the poster passed (may be null).
    using Observer = std::function<void(Ref* object)>;

    /// The process-wide centre.
    static NotificationCenter& shared();

    /// Registers `fn` for `name` on behalf of `target`. A second registration
    /// of the same target and name is ignored (trace line).
    void addObserver(const void* target, const std::string& name, Observer fn,
                     Ref* object = nullptr);
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of `target`; returns how many there were.
    std::size_t removeAllObservers(const void* target);
    /// Calls every observer of `name`, in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);
    /// Drops every observer (tests).
    void clear();

private:
    struct Entry {
        const void* target;
        std::string name;
        Observer fn;
        Ref* object;
        bool dead = false;
    };

    std::vector<Entry*> entries_; // owned
    int posting_ = 0;
};

} // namespace ze
