#pragma once
// The boy (character 2).

#include "characters/CharacterDescriptions.h"
#include "characters/CharacterKind.h"

/// The boy (character 2), on the tables the asset generator writes from its
/// character description. Built by the stage for `currentCharacter` 2; call
/// `createCharacter()` before anything else.
class boy final : public CharacterKind<boy, boyDescription> {
    boy() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
