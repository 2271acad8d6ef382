#pragma once
// Intrusive reference counting for every engine and game object made by create().

namespace ze {

/// Base of every reference-counted object.
///
/// A new object starts with a count of 1 owned by its creator. `create()`
/// functions hand that count to the autorelease pool, so an object nobody
/// retains dies when the pool drains at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one owner.
    void retain();
    /// Drops one owner; deletes the object when the count reaches 0.
    void release();
    /// Hands one owner to the current autorelease pool; returns this.
    Ref* autorelease();
    /// Current number of owners (pending autoreleases included).
    unsigned referenceCount() const { return count_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned count_ = 1;
};

/// Retains `p` if it is not null.
inline void safeRetain(Ref* p) {
    if (p)
        p->retain();
}
/// Releases `p` if it is not null.
inline void safeRelease(Ref* p) {
    if (p)
        p->release();
}

} // namespace ze
