#pragma once
// Makes the main menu's layer for the scene reader.

#include <string>

#include "engine/reader/NodeLoader.h"

/// The node loader of the custom class "MainMenu": creates the layer with
/// `MainMenu::create()`. Registered by `MainMenu::scene()` and unregistered
/// when the main menu is left.
class MainMenuLoad : public ze::NodeLoader {
public:
    /// A new loader. Autoreleased.
    static MainMenuLoad* create();
    /// A new `MainMenu` (autoreleased), whatever the class name.
    ze::Node* createNode(const std::string& className) override;

private:
    MainMenuLoad() = default;
};
