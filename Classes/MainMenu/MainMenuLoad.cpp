/*
 * Gives the scene reader an empty, autoreleased main menu layer, ignoring the class name.
 */
#include "MainMenu/MainMenuLoad.h"

#include "MainMenu/MainMenu.h"

MainMenuLoad* MainMenuLoad::create() {
    auto* loader = new MainMenuLoad();
    loader->autorelease();
    return loader;
}

ze::Node* MainMenuLoad::createNode(const std::string&) {
    return MainMenu::create();
}
