#pragma once
// The girl (character 0) and the tables that the shared character procedure runs on.

#include "characters/CharacterKind.h"

/// The girl (character 0). Built by the stage for `currentCharacter` 0; call
/// `createCharacter()` before anything else.
class girl final : public CharacterKind<girl> {
public:
    /// The girl's tables.
    static const CharacterData& characterData();

private:
    girl();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
