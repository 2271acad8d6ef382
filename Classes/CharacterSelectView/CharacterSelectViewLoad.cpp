/*
 * Gives the scene reader an empty, autoreleased selection layer; the class name is ignored, as
 * registration already names it.
 */
#include "CharacterSelectView/CharacterSelectViewLoad.h"

#include "CharacterSelectView/CharacterSelectView.h"

CharacterSelectViewLoad* CharacterSelectViewLoad::create() {
    auto* loader = new CharacterSelectViewLoad();
    loader->autorelease();
    return loader;
}

ze::Node* CharacterSelectViewLoad::createNode(const std::string&) {
    return CharacterSelectView::create();
}
