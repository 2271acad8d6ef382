#pragma once
// The boy (character 2) and the tables that the shared character procedure runs on.

#include "characters/character.h"

/// The boy (character 2). Built by the stage for `currentCharacter` 2.
class boy : public character {
public:
    /// A new boy; call `createCharacter()` before anything else. Autoreleased.
    static boy* create();

    void createCharacter() override;
    void playStandbyAni() override;
    void moveDressAni(ze::Vec2 point) override;
    void takeOnDressAni(int kind) override;
    void startMoveDressAni() override;
    void stopMoveDressAni() override;

    /// The boy's tables.
    static const CharacterData& characterData();

    ~boy() override;

private:
    boy();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
