"""The characters' description as C++: the header the game compiles in.

The game builds its four characters from the same tables the generator
draws them by (gamedata.py), so the pictures in the package and the code
that shows them cannot drift apart. Two headers are written:

- "characters/CharacterNames.h": the part and expression names, the
  enumerations that index them and the body pictures;
- "characters/CharacterDescriptions.h": one `CharacterData` a character,
  `girlDescription`, `princessDescription`, `boyDescription` and
  `catDescription` (the types are the game's own, in
  "characters/CharacterData.h").
"""

from . import gamedata

#: The whole pictures of a character, in the order their indexes follow the parts.
WHOLE_PICTURES = ("shadow", "body", "base", "underwear1", "underwear2")

#: The rotation factors of the gaze turn, as the game's `GazeTurn` names them.
_TURNS = {None: "GazeTurn::None", 22: "GazeTurn::R22", 20: "GazeTurn::R20", 12: "GazeTurn::R12"}

#: The room the game's `ReactionRule` has for choices.
_MOST_CHOICES = 5

#: What each expression shows, for the enumeration's readers.
_EXPRESSION_NOTES = {
    "zhayan": "blink, in every idle cycle", "buxie": "disdain, `standby1`",
    "weixiao": "smile, `standby2`", "zuoyoukan": "looking left and right, `standby3`",
    "yihuo": "doubt", "shengqi": "anger", "gaoguai": "pulling a face", "jingya": "surprise",
    "deyi": "pride",
}

_BANNER = ("// Written by the asset generator from its character description; do not edit.\n"
           "// Change the description in the generator, and both the package and this file follow.\n")


def _camel(name):
    return "".join(word.capitalize() for word in name.split("_"))


def piece(name):
    """The `CharacterPiece` enumerator of a part or whole picture: "erduo_l" -> kErduoL."""
    if name in WHOLE_PICTURES:
        return "k%sPicture" % _camel(name)
    if name not in gamedata.PART_ORDER:
        raise ValueError("%r is neither a part nor a whole picture" % name)
    return "k" + _camel(name)


def expression(name):
    """The `CharacterExpression` enumerator of an expression: "zhayan" -> kZhayan."""
    if name not in gamedata.EXPRESSIONS:
        raise ValueError("%r is no expression" % name)
    return "k" + _camel(name)


def _string(text):
    return "nullptr" if text is None else '"%s"' % text


def _number(value):
    return "%d" % value if float(value).is_integer() else "%sf" % repr(float(value))


def _vec(pair):
    return "{%s, %s}" % (_number(pair[0]), _number(pair[1])) if pair else "{0, 0}"


def _list(items, indent):
    pad = " " * indent
    return "{\n" + "".join("%s%s,\n" % (pad, item) for item in items) + " " * (indent - 4) + "}"


def _turn(factor):
    if factor not in _TURNS:
        raise ValueError("no gaze turn with factor %r" % factor)
    return _TURNS[factor]


def _rule(character, rule):
    modulus, choices = rule
    if len(choices) > _MOST_CHOICES or (choices and len(choices) != modulus):
        raise ValueError("%s: a reaction rule draws modulo %d but names %d reactions"
                         % (character, modulus, len(choices)))
    for choice in choices:
        if choice is not None and choice not in gamedata.REACTIONS:
            raise ValueError("%s: %r is no reaction" % (character, choice))
    names = ", ".join("Reaction::%s" % (c or "None") for c in choices)
    return "{%d, {%s}}" % (modulus, names)


def names_header():
    """The text of "characters/CharacterNames.h"."""
    parts = gamedata.PART_ORDER
    out = [_BANNER, "#pragma once\n// The names of the characters' parts and expressions, and their body pictures.\n\n",
           "#include <array>\n\n"]
    out.append("/// Number of face and head parts a character may have.\n")
    out.append("inline constexpr int kPartCount = %d;\n\n" % len(parts))
    out.append("/// The part names, in the order in which a character creates its part\n"
               "/// sprites; they are also the middle word of every part frame name.\n")
    out.append("inline constexpr std::array<const char*, kPartCount> partNames = %s;\n\n"
               % _list(map(_string, parts), 4))
    out.append("/// Indexes of the face and head parts (the order of `partNames`), followed by\n"
               "/// the five whole pictures; together they name everything a character node\n"
               "/// holds besides garments.\n")
    pieces = [piece(p) for p in parts]
    pieces.append("%s = kPartCount" % piece(WHOLE_PICTURES[0]))
    pieces += [piece(w) for w in WHOLE_PICTURES[1:]]
    out.append("enum CharacterPiece : int %s;\n\n" % _list(pieces, 4))
    out.append("/// The expressions: frame-name prefixes of the part atlases.\n")
    expressions = "".join("    %s, ///< %s\n" % (expression(e), _EXPRESSION_NOTES.get(e, e))
                          for e in gamedata.EXPRESSIONS)
    out.append("enum CharacterExpression : int {\n%s    kExpressionCount,\n};\n\n" % expressions)
    out.append("/// The frame-name prefix of each expression.\n")
    out.append("inline constexpr std::array<const char*, kExpressionCount> expressionNames = %s;\n\n"
               % _list(map(_string, gamedata.EXPRESSIONS), 4))
    out.append("/// The body picture of each character, by character index (0 girl, 1\n"
               "/// princess, 2 boy, 3 cat).\n")
    out.append("inline constexpr std::array<const char*, %d> bodyPictures = %s;\n"
               % (len(gamedata.CHARACTERS), _list((_string(gamedata.BODY_PICTURE[c]) for c in gamedata.CHARACTERS), 4)))
    return "".join(out)


def _description(c):
    gaze = gamedata.GAZE_ROTATION[c]
    if gaze.get("base") != 20:
        raise ValueError("%s: the base picture turns by R20 in every character" % c)
    created = set(gamedata.CREATED_PARTS[c])
    for p in gaze:
        if p != "base" and p not in created:
            raise ValueError("%s: turns %s, which it does not create" % (c, p))
    rules = gamedata.REACTION_RULES[c]
    if len(rules) != 4:
        raise ValueError("%s: reaction rules for kinds 0, 1, 2 and the others are wanted" % c)
    atlases = list(gamedata.ATLASES[c]) + [None] * (2 - len(gamedata.ATLASES[c]))
    expressions = gamedata.EXPRESSIONS
    voices = [None if e == "zhayan" else gamedata.VOICES[c][e] for e in expressions]
    fields = [
        ("className", _string(c)),
        ("atlasFiles", "{%s}" % ", ".join(map(_string, atlases))),
        ("initialExpression", expression(gamedata.INITIAL_EXPRESSION[c])),
        ("underwear1Picture", _string(gamedata.UNDERWEAR1_PICTURE.get(c))),
        ("underwear2Picture", _string(gamedata.UNDERWEAR2_PICTURE.get(c))),
        ("basePicture", _string(gamedata.BASE_PICTURE[c])),
        ("shadowPicture", _string(gamedata.SHADOW_PICTURE)),
        ("bodyPosition", _vec(gamedata.BODY_POSITION[c])),
        ("underwear1Position", _vec(gamedata.UNDERWEAR1_POSITION.get(c))),
        ("underwear2Position", _vec(gamedata.UNDERWEAR2_POSITION.get(c))),
        ("shadowPosition", _vec(gamedata.SHADOW_POSITION[c])),
        ("nodeX", _number(gamedata.NODE_POSITION[c][0])),
        ("drawingOrder", "%sDrawingOrder" % c),
        ("animatedParts", "%sAnimatedParts" % c),
        ("frameCounts", "{%s}" % ", ".join("%d" % gamedata.FRAME_COUNTS[c][e] for e in expressions)),
        ("voices", _list(map(_string, voices), 8)),
        ("partTurns", _list(("%s /* %s */" % (_turn(gaze.get(p)), p) for p in gamedata.PART_ORDER), 8)),
        ("slotTurns", _list((_turn(gamedata.TILT_SLOTS[c].get(s)) for s in range(21)), 8)),
        ("kindRules", "{%s}" % _list((_rule(c, r) for r in rules[:3]), 8)),
        ("otherKinds", _rule(c, rules[3])),
        ("tracesDragStart", "true" if c in gamedata.TRACES_DRAG_START else "false"),
        ("dropsAtlasesWhenMade", "true" if c in gamedata.DROPS_ATLASES_WHEN_MADE else "false"),
    ]
    order = [piece(p) for p in gamedata.DRAWING_ORDER[c]]
    animated = [piece(p) for p in gamedata.ANIMATED_PARTS[c]]
    return ("/// The %s's drawing order, back to front.\n" % c
            + "inline constexpr CharacterPiece %sDrawingOrder[] = %s;\n" % (c, _list(order, 4))
            + "/// The parts every expression animation of the %s walks.\n" % c
            + "inline constexpr CharacterPiece %sAnimatedParts[] = %s;\n" % (c, _list(animated, 4))
            + "/// Everything that tells the %s from the other characters.\n" % c
            + "inline constexpr CharacterData %sDescription = %s;\n\n"
            % (c, _list((".%s = %s" % f for f in fields), 4)))


def descriptions_header():
    """The text of "characters/CharacterDescriptions.h"."""
    out = [_BANNER, "#pragma once\n// The four characters' tables.\n\n", '#include "characters/CharacterData.h"\n\n']
    out += [_description(c) for c in gamedata.CHARACTERS]
    return "".join(out)


HEADERS = {
    "characters/CharacterNames.h": names_header,
    "characters/CharacterDescriptions.h": descriptions_header,
}
