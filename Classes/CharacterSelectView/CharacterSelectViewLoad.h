#pragma once
// Makes the character selection's layer for the scene reader.

#include <string>

#include "engine/reader/NodeLoader.h"

/// The node loader of the custom class "CharacterSelectView": creates the
/// layer with `CharacterSelectView::create()`. Registered by
/// `CharacterSelectView::scene()` and unregistered when the screen is left.
class CharacterSelectViewLoad : public ze::NodeLoader {
public:
    /// A new loader. Autoreleased.
    static CharacterSelectViewLoad* create();
    /// A new `CharacterSelectView` (autoreleased), whatever the class name.
    ze::Node* createNode(const std::string& className) override;

private:
    CharacterSelectViewLoad() = default;
};
