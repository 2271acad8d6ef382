#pragma once
// The cat (character 3) and the tables that the shared character procedure runs on.

#include "characters/character.h"

/// The cat (character 3). Built by the stage for `currentCharacter` 3.
class cat : public character {
public:
    /// A new cat; call `createCharacter()` before anything else. Autoreleased.
    static cat* create();

    void createCharacter() override;
    void playStandbyAni() override;
    void moveDressAni(ze::Vec2 point) override;
    void takeOnDressAni(int kind) override;
    void startMoveDressAni() override;
    void stopMoveDressAni() override;

    /// The cat's tables.
    static const CharacterData& characterData();

    ~cat() override;

private:
    cat();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
