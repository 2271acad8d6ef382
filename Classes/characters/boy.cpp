/*
 * Ties the boy to boyDescription, the tables the shared character code runs on.
 */
#include "characters/boy.h"

#include "characters/CharacterDescriptions.h"

const CharacterData& boy::characterData() {
    return boyDescription;
}

boy::boy() : CharacterKind(boyDescription) {}
