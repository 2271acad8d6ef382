#pragma once
// The cat (character 3) and the tables that the shared character procedure runs on.

#include "characters/CharacterKind.h"

/// The cat (character 3). Built by the stage for `currentCharacter` 3; call
/// `createCharacter()` before anything else.
class cat final : public CharacterKind<cat> {
public:
    /// The cat's tables.
    static const CharacterData& characterData();

private:
    cat();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
