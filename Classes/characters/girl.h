#pragma once
// The girl (character 0) and the tables that the shared character procedure runs on.

#include "characters/character.h"

/// The girl (character 0). Built by the stage for `currentCharacter` 0.
class girl : public character {
public:
    /// A new girl; call `createCharacter()` before anything else. Autoreleased.
    static girl* create();

    void createCharacter() override;
    void playStandbyAni() override;
    void moveDressAni(ze::Vec2 point) override;
    void takeOnDressAni(int kind) override;
    void startMoveDressAni() override;
    void stopMoveDressAni() override;

    /// The girl's tables.
    static const CharacterData& characterData();

    ~girl() override;

private:
    girl();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
