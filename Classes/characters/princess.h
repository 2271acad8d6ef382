#pragma once
// The princess (character 1) and the tables that the shared character procedure runs on.

#include "characters/character.h"

/// The princess (character 1). Built by the stage for `currentCharacter` 1.
class princess : public character {
public:
    /// A new princess; call `createCharacter()` before anything else. Autoreleased.
    static princess* create();

    void createCharacter() override;
    void playStandbyAni() override;
    void moveDressAni(ze::Vec2 point) override;
    void takeOnDressAni(int kind) override;
    void startMoveDressAni() override;
    void stopMoveDressAni() override;

    /// The princess's tables.
    static const CharacterData& characterData();

    ~princess() override;

private:
    princess();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
