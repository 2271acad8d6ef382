#!/usr/bin/python3
"""Writes outfit_shots_<character>.script: each character dressed in three
outfits from the strip, one shot each (kept in the test's output folder).

    /usr/bin/python3 tests/game/dressup/make_outfit_scripts.py <build>/assets

The strokes that scroll the strip to each garment are worked out from the
package's cell heights and the strip's stacking rule, so the scripts follow
the package when its cells change; rerun this after such a change. Every
outfit fills the same kinds of slots, so it displaces the one before.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "assetgen"))

from zbassets import gamedata, plist  # noqa: E402

H = 1024
X = 693          # the strip column's centre
PULL_Y = 500     # where a garment's cell is brought before it is pulled out
LOW, HIGH = 60, 964
BUTTON = {"girl": 1, "princess": 2, "boy": 3, "cat": 4}

OUTFITS = {
    "girl": [(0, 19, 27, 33, 38, 8), (1, 9, 16, 26, 34, 39, 7), (2, 22, 30, 37, 33, 8, 35)],
    "princess": [(0, 9, 26, 24, 34, 31), (3, 17, 21, 27, 23, 35, 32, 8), (1, 11, 28, 25, 36, 33, 7, 29)],
    "boy": [(0, 13, 19, 28, 35, 32, 8), (3, 14, 18, 30, 36, 34, 7, 37), (2, 23, 29, 33, 35, 9, 38)],
    "cat": [(0, 18, 24, 29, 34, 6, 39), (2, 10, 16, 25, 30, 33, 7), (3, 19, 26, 31, 32, 5, 35)],
}


class Strip:
    def __init__(self, root, character):
        doc = plist.load(os.path.join(root, gamedata.PROPERTY_LIST[character]))
        self.names = doc["displayIndex"]
        self.heights = [int(doc[n]["iconBottomFrameLength"]) for n in self.names]
        self.order = gamedata.strip_order(character)
        self.total = sum(self.heights)
        self.offset = H - self.total  # after the first-open slide
        self.lines = []

    def centre(self, gid):
        p = self.order.index(gid)
        top = sum(self.heights[:p + 1])
        return self.offset + top - self.heights[gid] / 2.0

    def scroll(self, delta):
        """Strokes that move the content by `delta` points (up positive),
        each ending slowly so that it does not fling."""
        while abs(delta) >= 1:
            step = max(-(HIGH - LOW - 40), min(HIGH - LOW - 40, delta))
            start = LOW if step > 0 else HIGH
            end = start + int(step)
            back = -1 if step > 0 else 1
            self.lines += ["down 1 %d %d" % (X, start), "move 1 %d %d" % (X, end + back), "wait 0.5",
                           "move 1 %d %d" % (X, end), "up 1 %d %d" % (X, end), "wait 0.1"]
            self.offset += int(step)
            delta -= int(step)

    def pull(self, gid):
        y = self.centre(gid)
        if not (PULL_Y - 300 <= y <= PULL_Y + 300):
            want = min(0, max(H - self.total, self.offset + PULL_Y - y))
            self.scroll(int(want - self.offset))
            y = self.centre(gid)
        assert LOW <= y <= HIGH, (gid, y)
        y = int(round(y))
        self.lines += ["# garment %d (%s)" % (gid, self.names[gid]),
                       "down 1 %d %d" % (X, y), "move 1 600 %d" % y, "move 1 400 500", "up 1 400 500",
                       "wait 0.5", "expect screens.DressSelectViewScene.status == 0"]


def script(root, character):
    s = Strip(root, character)
    head = ["# The %s dressed in three outfits, one shot each (kept in the test's" % character,
            "# output folder); each outfit replaces the one before. Written by",
            "# make_outfit_scripts.py from the package's strip.",
            "", "wait 1", "tap 690 930", "wait 1", "tap-item startGame:", "wait 3", "",
            "tap-item Botton%dClick:" % BUTTON[character], "wait 6",
            "expect scene == DressSelectViewScene",
            "expect screens.character.class == %s" % character,
            "expect screens.DressLayer.offset == %d" % s.offset]
    s.lines = head
    for k, outfit in enumerate(OUTFITS[character]):
        for gid in outfit:
            s.pull(gid)
        s.lines += ["wait 1", "shot %s_outfit%d" % (character, k + 1)]
        s.lines += ["expect screens.character.garments contains %d" % g for g in outfit]
    if character == "girl":
        # the top cell, held low on her left: eyes and head follow it
        s.scroll(H - s.total - s.offset)
        top = s.order[-1]
        y = int(round(s.centre(top)))
        s.lines += ["# Held low on her left: eyes and head follow it.",
                    "down 1 %d %d" % (X, y), "move 1 600 %d" % y, "move 1 150 350", "frames 2",
                    "expect screens.character.headTurn > 2", "shot girl_looking",
                    "move 1 700 %d" % y, "up 1 700 %d" % y, "expect screens.character.headTurn == 0",
                    "wait 0.5", "expect globals.iconDisplay.0.%d == true" % top]
    s.lines += ["tap-item backButtonClick", "wait 3", "expect scene == CharacterSelectView"]
    return "\n".join(s.lines) + "\n"


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: make_outfit_scripts.py PACKAGE_DIR")
    for c in gamedata.CHARACTERS:
        with open(os.path.join(HERE, "outfit_shots_%s.script" % c), "w") as f:
            f.write(script(argv[1], c))


if __name__ == "__main__":
    main(sys.argv)
