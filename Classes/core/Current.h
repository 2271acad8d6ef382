#pragma once
// The one object of a kind that lower layers reach without knowing its class.

/// Where code below a screen finds the screen that answers an interface `T`
/// (the Java side's answers, the photo screens' stage) while it exists.
///
/// The object attaches itself when it is built and detaches itself when it
/// goes; nothing is owned here. A newer object attached over an older one
/// wins, and the older one's detach leaves the newer one in place, so a
/// screen built before the last one is destroyed is never lost.
template <class T> class Current {
public:
    /// The attached object, or null.
    static T* get() { return slot(); }
    /// `object` becomes the one reached.
    static void attach(T* object) { slot() = object; }
    /// Nothing is reached any more, unless another object was attached since.
    static void detach(T* object) {
        if (slot() == object)
            slot() = nullptr;
    }

private:
    static T*& slot() {
        static T* object = nullptr;
        return object;
    }
};
