#pragma once
// The cat (character 3).

#include "characters/CharacterDescriptions.h"
#include "characters/CharacterKind.h"

/// The cat (character 3), on the tables the asset generator writes from its
/// character description. Built by the stage for `currentCharacter` 3; call
/// `createCharacter()` before anything else.
class cat final : public CharacterKind<cat, catDescription> {
    cat() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
