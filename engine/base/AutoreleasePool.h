#pragma once
// The pool of pending releases, drained by the director after every frame.

#include <vector>

namespace ze {

class Ref;

/// Holds objects whose release was deferred with `Ref::autorelease()`.
///
/// There is one pool for the rendering thread. The director calls `drain()`
/// at the end of every frame; tests may drain it themselves.
class AutoreleasePool {
public:
    /// The rendering thread's pool.
    static AutoreleasePool& current();

    /// Defers one release of `object` to the next drain.
    void add(Ref* object);
    /// Releases every object added since the last drain, once per add.
    void drain();
    /// Number of pending releases.
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
    std::vector<Ref*> draining_;
};

} // namespace ze
