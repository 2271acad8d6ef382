// The registry that game screens fill with their part of the state dump.

#include <gtest/gtest.h>

#include "engine/debug/StateRegistry.h"

using ze::debug::at;
using ze::debug::Json;
using ze::debug::StateRegistry;

namespace {

// Checks that provider callables registered under dotted paths are assembled into one Json dump,
// and that removing one respects who registered it. Each test gets its own registry from the
// fixture, fills it, and reads the result back through collect() and at(), or asks hasProvider().
struct RegistryTest : testing::Test {
    StateRegistry registry;
};

TEST_F(RegistryTest, PlacesEachProviderAtItsDottedPath) {
    registry.registerProvider("scene", [] { return Json("MainMenu"); });
    registry.registerProvider("globals", [] {
        Json g;
        g["currentCharacter"] = -1;
        return g;
    });
    // The "globals" provider returns an object of its own, so this value has to be merged into it:
    // currentCharacter and sound are both looked up below.
    registry.registerProvider("globals.sound", [] { return Json(0.5); });
    registry.registerProvider("screens.MainMenu", [] { return Json::object(); });
    Json dump = registry.collect();
    EXPECT_EQ(at(dump, "scene")->get<std::string>(), "MainMenu");
    EXPECT_EQ(at(dump, "globals.currentCharacter")->get<double>(), -1);
    EXPECT_EQ(at(dump, "globals.sound")->get<double>(), 0.5);
    EXPECT_TRUE(at(dump, "screens.MainMenu")->is_object());
}

TEST_F(RegistryTest, AnOldScreenDyingLeavesItsSuccessorsProvider) {
    int oldScreen = 0, newScreen = 0;
    registry.registerProvider(
        "screens.DressSelectViewScene", [] { return Json("old"); }, &oldScreen);
    // The new instance registers before the old one is destroyed.
    registry.registerProvider(
        "screens.DressSelectViewScene", [] { return Json("new"); }, &newScreen);
    // The path now belongs to &newScreen, so an unregister that passes the old owner must leave
    // the entry in place.
    registry.unregisterProvider("screens.DressSelectViewScene", &oldScreen);
    EXPECT_EQ(at(registry.collect(), "screens.DressSelectViewScene")->get<std::string>(), "new");
    registry.unregisterProvider("screens.DressSelectViewScene", &newScreen);
    EXPECT_FALSE(registry.hasProvider("screens.DressSelectViewScene"));
    registry.unregisterProvider("screens.Unknown"); // ignored
}

} // namespace
