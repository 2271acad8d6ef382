#pragma once
// The boy (character 2) and the tables that the shared character procedure runs on.

#include "characters/CharacterKind.h"

/// The boy (character 2). Built by the stage for `currentCharacter` 2; call
/// `createCharacter()` before anything else.
class boy final : public CharacterKind<boy> {
public:
    /// The boy's tables.
    static const CharacterData& characterData();

private:
    boy();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
