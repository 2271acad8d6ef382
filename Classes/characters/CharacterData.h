#pragma once
// The tables that make one character out of the shared character procedure:
// parts, pictures, positions, drawing order, animations, voices, gaze turns
// and reactions. The asset generator writes each character's values
// ("characters/CharacterDescriptions.h") and the names of the parts and
// expressions ("characters/CharacterNames.h", through CharacterTables.h)
// from the description it draws the characters by.

#include <array>
#include <cstdint>
#include <span>

#include "characters/CharacterTables.h"
#include "engine/base/Geometry.h"

/// How far a sprite turns toward a dragged garment: none, or -22, -20 or -12
/// degrees times the garment's angle from the vertical divided by 3.14.
enum class GazeTurn : std::uint8_t { None, R22, R20, R12 };

/// The five reactions to a garment being put on.
enum class Reaction : std::uint8_t { None, doubt, angry, psurprised, surprised, proud };

/// How one reaction kind ("actionindex") chooses its reaction.
struct ReactionRule {
    /// Draw modulo this value (without repeating `lastReactionIndex`); 0
    /// chooses nothing without drawing.
    int modulus = 0;
    /// The reaction for each drawn value; `Reaction::None` keeps the character still.
    std::array<Reaction, 5> choices{};
};

/// Everything that tells one character from another.
struct CharacterData {
    /// The class name (for traces and state dumps).
    const char* className;
    /// The expression atlases; the second is null for characters with one.
    std::array<const char*, 2> atlasFiles;
    /// Frame 1 of this expression is every part's first picture.
    CharacterExpression initialExpression;
    /// First and second underwear pictures; null when the character has none.
    const char* underwear1Picture;
    const char* underwear2Picture;
    const char* basePicture;
    const char* shadowPicture;
    /// Positions of the whole pictures in the character node, points.
    ze::Vec2 bodyPosition;
    ze::Vec2 underwear1Position;
    ze::Vec2 underwear2Position;
    ze::Vec2 shadowPosition;
    /// The node's x in the window, points.
    float nodeX;
    /// Everything the character shows, back to front; the parts listed are
    /// exactly the parts it creates.
    std::span<const CharacterPiece> drawingOrder;
    /// The parts every expression animation walks; the last one carries the
    /// call-backs.
    std::span<const CharacterPiece> animatedParts;
    /// Frames of each expression.
    std::array<int, kExpressionCount> frameCounts;
    /// The voice that opens each expression's animation (none for the blink).
    std::array<const char*, kExpressionCount> voices;
    /// How each part turns toward a dragged garment.
    std::array<GazeTurn, kPartCount> partTurns;
    /// How the garment worn in each slot turns toward a dragged garment.
    std::array<GazeTurn, 21> slotTurns;
    /// Reaction rules of kinds 0, 1 and 2.
    std::array<ReactionRule, 3> kindRules;
    /// The rule of every other kind.
    ReactionRule otherKinds;
    /// A drag's start writes the trace line "<className>::startMoveDressAni".
    bool tracesDragStart;
    /// The expression atlases are dropped from the frame cache when the
    /// character is made (and loaded afresh by `createCharacter`, then kept)
    /// rather than when it is destroyed.
    bool dropsAtlasesWhenMade;
};
