// `expect`: each operator on each kind of value.

#include <gtest/gtest.h>

#include "hosts/headless/Expectation.h"

using zb::headless::evaluateExpectation;
using ze::debug::Json;

namespace {
// Checks evaluateExpectation against one small parsed dump, which both tests share through a
// static built on first use and only read after that. The first test walks a table of path,
// operator, value and quoting, and compares the pass flag with the expected one. The second looks
// at the text a failed result carries. Both depend on the literal values in the dump, so changing
// a member there can change results expected further down.
const Json& dump() {
    static const Json j = *ze::debug::parse(R"({
        "scene": "MainMenu",
        "globals": {"currentCharacter": -1, "bodyMask": [0, 5, 15], "volume": 0.5,
                    "ready": true, "photo": null, "count": "7"},
        "trace": ["MainMenu::startGame", "exit game!"],
        "java": [{"class": "com/tavrino/zimbarelle/zimbarelle", "method": "exitDialog"}],
        "box": [0, 0, 768, 1024]
    })");
    return j;
}
} // namespace

// A path that leads nowhere fails `==` and `contains` but satisfies `!=`, so a mistyped path in a
// `!=` line passes unnoticed.
TEST(Expectation, OperatorsOnEachKindOfValue) {
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool quoted;
        bool passes;
    } cases[] = {
        {"scene", "==", "MainMenu", false, true},
        {"scene", "!=", "MainMenu", false, false},
        {"scene", "contains", "Menu", false, true},
        {"globals.currentCharacter", "==", "-1", false, true},
        {"globals.currentCharacter", "==", "-1.0", false, true},
        {"globals.currentCharacter", "==", "-1", true, false}, // quoted: text, not a number
        {"globals.currentCharacter", "<", "0", false, true},
        {"globals.currentCharacter", ">", "-1", false, false},
        {"globals.volume", "==", "0.5", false, true},
        {"globals.volume", ">", "0.49", false, true},
        {"globals.count", "==", "7", false, true}, // a string holding a number
        {"globals.count", ">", "6", false, false}, // ... does not compare as one
        {"globals.ready", "==", "true", false, true},
        {"globals.photo", "==", "null", false, true},
        {"globals.bodyMask", "==", "[0,5,15]", false, true},
        {"globals.bodyMask", "==", "[0, 5, 15]", false, true},
        {"globals.bodyMask", "contains", "5", false, true},
        {"globals.bodyMask", "contains", "1", false, false}, // 15 does not contain 1
        {"globals.bodyMask.2", "==", "15", false, true},
        {"trace", "contains", "exit game!", false, true},
        {"trace", "contains", "startGame", false, true},
        {"java", "contains", "exitDialog", false, true},
        {"java.0.method", "==", "exitDialog", false, true},
        {"globals", "contains", "bodyMask", false, true}, // a member name
        {"globals.nothing", "==", "1", false, false},
        {"globals.nothing", "!=", "1", false, true},
        {"globals.bodyMask.9", "contains", "0", false, false},
    };
    for (const Case& c : cases) {
        auto r = evaluateExpectation(dump(), c.path, c.op, c.value, c.quoted);
        // The rows share this one check and the loop goes on after a failure, so the streamed
        // path, operator and value are what identify the failing row.
        EXPECT_EQ(r.passed, c.passes) << c.path << " " << c.op << " " << c.value;
    }
}

TEST(Expectation, AFailureReportsTheValueFound) {
    auto r = evaluateExpectation(dump(), "globals.bodyMask", "==", "[1]", false);
    EXPECT_FALSE(r.passed);
    // The value found is written compactly, without the spaces the dump's source text has after
    // its commas.
    EXPECT_EQ(r.actual, "[0,5,15]");
    EXPECT_EQ(evaluateExpectation(dump(), "scene", "==", "X", false).actual, "MainMenu");
    EXPECT_EQ(evaluateExpectation(dump(), "no.such", "==", "X", false).actual, "(missing)");
    // Ordering a text against a number fails with a reason instead of comparing alphabetically.
    auto text = evaluateExpectation(dump(), "scene", "<", "3", false);
    EXPECT_FALSE(text.passed);
    EXPECT_FALSE(text.reason.empty());
}
