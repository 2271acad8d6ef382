/*
 * Accessor and constructor share one table, `princessDescription`, so both agree.
 */
#include "characters/princess.h"

#include "characters/CharacterDescriptions.h"

const CharacterData& princess::characterData() {
    return princessDescription;
}

princess::princess() : CharacterKind(princessDescription) {}
