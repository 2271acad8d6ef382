/*
 * Picks the class for a character index; the default branch takes 0 as well as negative and too
 * large values.
 */
#include "characters/MakeCharacter.h"

#include "characters/boy.h"
#include "characters/cat.h"
#include "characters/girl.h"
#include "characters/princess.h"

character* makeCharacter(int c) {
    switch (c) {
    case 1:
        return princess::create();
    case 2:
        return boy::create();
    case 3:
        return cat::create();
    default:
        return girl::create();
    }
}
