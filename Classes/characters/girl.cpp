/*
 * Accessor and constructor share one table, `girlDescription`, so both agree.
 */
#include "characters/girl.h"

#include "characters/CharacterDescriptions.h"

const CharacterData& girl::characterData() {
    return girlDescription;
}

girl::girl() : CharacterKind(girlDescription) {}
