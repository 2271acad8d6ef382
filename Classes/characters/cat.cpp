/*
 * Ties the cat to catDescription, the tables the shared character code runs on.
 */
#include "characters/cat.h"

#include "characters/CharacterDescriptions.h"

const CharacterData& cat::characterData() {
    return catDescription;
}

cat::cat() : CharacterKind(catDescription) {}
