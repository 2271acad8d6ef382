#pragma once
// The character of an index.

class character;

/// A new character of kind `c`: 1 the princess, 2 the boy, 3 the cat, any
/// other value the girl. Not yet assembled (`createCharacter`).
/// Autoreleased; null when it cannot be made.
character* makeCharacter(int c);
