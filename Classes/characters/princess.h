#pragma once
// The princess (character 1).

#include "characters/CharacterDescriptions.h"
#include "characters/CharacterKind.h"

/// The princess (character 1), on the tables the asset generator writes from its
/// character description. Built by the stage for `currentCharacter` 1; call
/// `createCharacter()` before anything else.
class princess final : public CharacterKind<princess, princessDescription> {
    princess() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
