#!/usr/bin/python3
"""The character headers the game compiles in: a description the game's
tables cannot hold is refused with its reason, and a header whose text is
unchanged is not written again (so nothing is compiled again).

    /usr/bin/python3 tests/assets/character_headers_test.py
"""

import copy
import os
import sys
import tempfile
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "..", "tools", "assetgen")
sys.path.insert(0, GENERATOR)
import character_headers  # noqa: E402
from zbassets import character_header, gamedata  # noqa: E402


def changed(table, change):
    """A deep copy of the gamedata table `table`, changed by `change`."""
    t = copy.deepcopy(getattr(gamedata, table))
    change(t)
    return mock.patch.object(gamedata, table, t)


def _set(d, key, value):
    d[key] = value


class Refused(unittest.TestCase):
    def test_descriptions_the_tables_cannot_hold_are_refused(self):
        six = ("proud",) * 6
        cases = [
            ("REACTION_RULES", lambda t: _set(t, "cat", ((6, six),) + t["cat"][1:]), "draws modulo 6 but names 6"),
            ("REACTION_RULES", lambda t: _set(t, "girl", ((2, ("proud", "doubt", "angry")),) + t["girl"][1:]),
             "draws modulo 2 but names 3"),
            ("REACTION_RULES", lambda t: _set(t, "boy", ((1, ("sulk",)),) + t["boy"][1:]), "'sulk' is no reaction"),
            ("REACTION_RULES", lambda t: _set(t, "boy", t["boy"][:3]), "kinds 0, 1, 2 and the others"),
            ("GAZE_ROTATION", lambda t: t["girl"].update(huzi=22), "turns huzi, which it does not create"),
            ("GAZE_ROTATION", lambda t: t["cat"].update(bizi=15), "no gaze turn with factor 15"),
            ("GAZE_ROTATION", lambda t: t["boy"].update(base=22), "base picture turns by R20"),
            ("TILT_SLOTS", lambda t: t["princess"].update({4: 21}), "no gaze turn with factor 21"),
            ("DRAWING_ORDER", lambda t: _set(t, "cat", t["cat"] + ("hat",)), "'hat' is neither a part"),
            ("INITIAL_EXPRESSION", lambda t: _set(t, "boy", "grin"), "'grin' is no expression"),
        ]
        for table, change, reason in cases:
            with self.subTest(reason), changed(table, change):
                with self.assertRaises(ValueError) as caught:
                    character_header.descriptions_header()
                self.assertIn(reason, str(caught.exception))

    def test_the_description_as_it_stands_is_written(self):
        text = character_header.descriptions_header()
        for c in gamedata.CHARACTERS:
            self.assertIn("inline constexpr CharacterData %sDescription" % c, text)
        # the princess draws in every kind but reacts in kind 0 alone
        princess = text[text.index("princessDescription"):text.index("boyDrawingOrder")]
        self.assertIn(".otherKinds = {5, {}}", princess)
        self.assertIn(".dropsAtlasesWhenMade = true", princess)


class Rewriting(unittest.TestCase):
    def test_only_changed_text_is_written(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "characters", "CharacterNames.h")
            self.assertTrue(character_headers.write_if_changed(path, "one\n"))
            os.utime(path, ns=(1, 1))
            self.assertFalse(character_headers.write_if_changed(path, "one\n"))
            self.assertEqual(os.stat(path).st_mtime_ns, 1)
            self.assertTrue(character_headers.write_if_changed(path, "two\n"))
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), "two\n")
            self.assertEqual(os.listdir(os.path.dirname(path)), ["CharacterNames.h"])


if __name__ == "__main__":
    unittest.main()
