/*
 * Checks who hears the back key, in which order, and what happens when the handlers change while a
 * key is being delivered. Each Key appends its letter to a shared string and then runs an optional
 * hook, which lets a handler edit the dispatcher from inside its own call.
 */
#include "engine/runtime/BackKeyDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/BackKeyHandler.h"

namespace ze {
namespace {

struct Key : BackKeyHandler {
    Key(char n, std::string& l) : name(n), log(l) {}
    char name;
    std::string& log;
    std::function<void()> then;
    void onBackKey() override {
        log += name;
        if (then)
            then();
    }
};

TEST(BackKeyDispatcherTest, TheNewestHandlerHearsTheKeyFirst) {
    BackKeyDispatcher d;
    std::string log;
    Key a('a', log), b('b', log), c('c', log);
    d.addHandler(&a);
    d.addHandler(&b);
    d.addHandler(&c);
    d.addHandler(&a); // already there
    d.dispatchBackKey();
    EXPECT_EQ(log, "cba");
}

TEST(BackKeyDispatcherTest, ChangesDuringADispatchAreSafe) {
    BackKeyDispatcher d;
    std::string log;
    Key a('a', log), b('b', log), late('n', log);
    // Being newest, b runs first and removes a before its turn, so the first key logs only "b".
    // The handler added here waits for the second key, which makes the log "bn".
    b.then = [&] {
        d.removeHandler(&a);
        d.removeHandler(&b);
        d.addHandler(&late);
    };
    d.addHandler(&a);
    d.addHandler(&b);
    d.dispatchBackKey();
    EXPECT_EQ(log, "b");
    d.dispatchBackKey();
    EXPECT_EQ(log, "bn");
    EXPECT_FALSE(d.hasHandler(&a));
}

} // namespace
} // namespace ze
