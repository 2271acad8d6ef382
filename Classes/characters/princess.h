#pragma once
// The princess (character 1) and the tables that the shared character procedure runs on.

#include "characters/CharacterKind.h"

/// The princess (character 1). Built by the stage for `currentCharacter` 1; call
/// `createCharacter()` before anything else.
class princess final : public CharacterKind<princess> {
public:
    /// The princess's tables.
    static const CharacterData& characterData();

private:
    princess();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
