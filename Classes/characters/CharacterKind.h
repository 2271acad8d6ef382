#pragma once
// What the four characters share: the seven operations run on their own
// tables.

#include "characters/character.h"

/// The operations every character carries out the same way on its own
/// `CharacterData`; a character class only names its tables.
class CharacterOperations : public character {
public:
    void createCharacter() override;
    void playStandbyAni() override;
    void moveDressAni(ze::Vec2 point) override;
    void takeOnDressAni(int kind) override;
    void startMoveDressAni() override;
    void stopMoveDressAni() override;

    ~CharacterOperations() override;

protected:
    /// Drops the expression atlases at once when `data` says so.
    explicit CharacterOperations(const CharacterData& data);
};

/// The base of character class `Self`, which runs on the tables
/// `description`: `Self::create()` makes one.
template <class Self, const CharacterData& description>
class CharacterKind : public CharacterOperations {
public:
    /// A new character; call `createCharacter()` before anything else.
    /// Autoreleased.
    static Self* create() { return ze::makeAutoreleased<Self>(); }

    /// The character's tables.
    static const CharacterData& characterData() { return description; }

protected:
    CharacterKind() : CharacterOperations(description) {}
};
