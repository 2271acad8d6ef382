#pragma once
// The girl (character 0).

#include "characters/CharacterDescriptions.h"
#include "characters/CharacterKind.h"

/// The girl (character 0), on the tables the asset generator writes from its
/// character description. Built by the stage for `currentCharacter` 0; call
/// `createCharacter()` before anything else.
class girl final : public CharacterKind<girl, girlDescription> {
    girl() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
