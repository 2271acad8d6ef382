#!/usr/bin/python3
"""Checks the package's 2x density variant against the 1x package:

    check_variant.py PACKAGE_1X PACKAGE_2X

Every file of the variant replaces a 1x file of the same path; every picture
is exactly twice its 1x size each way (so its size in points is the same);
every atlas names the same frames with the same picture, its rectangles,
offsets and untrimmed sizes in texels of the 2x picture (the untrimmed sizes
exactly twice the 1x ones, the offsets within a texel of twice); the
dress-up stage's pictures and the other screens' it names are all there; no
data file is in it (nor the brush tip, the brush's footprint in the paint
canvas's texels).
"""

import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assetgen"))
from zbassets import gamedata, plist  # noqa: E402

MARKER = ".zimbarelle-assetgen"


def files(root):
    for d, _, names in os.walk(root):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), root)
            if rel != MARKER:
                yield rel


def main():
    one, two = sys.argv[1:3]
    problems = []
    variant = sorted(files(two))
    for rel in variant:
        a, b = os.path.join(one, rel), os.path.join(two, rel)
        if not os.path.exists(a):
            problems.append("%s: no 1x file of that path" % rel)
            continue
        ext = os.path.splitext(rel)[1]
        if ext in (".png", ".jpg"):
            sa, sb = Image.open(a).size, Image.open(b).size
            if sb != (2 * sa[0], 2 * sa[1]):
                problems.append("%s: %d x %d, the 1x picture %d x %d" % (rel, sb[0], sb[1], sa[0], sa[1]))
        elif ext == ".plist":
            pa, pb = plist.load(a), plist.load(b)
            if "frames" not in pa:
                problems.append("%s: a property list that is not an atlas" % rel)
                continue
            if pa["texture"] != pb["texture"] or sorted(pa["frames"]) != sorted(pb["frames"]):
                problems.append("%s: not the same picture and frames as at 1x" % rel)
                continue
            for name, fa in pa["frames"].items():
                fb = pb["frames"][name]
                size_ok = all(int(fb[k]) == 2 * int(fa[k]) for k in ("sourceW", "sourceH"))
                offset_ok = all(abs(float(fb[k]) - 2 * float(fa[k])) <= 1.0 for k in ("offsetX", "offsetY"))
                if not (size_ok and offset_ok):
                    problems.append("%s: frame %s does not keep its point geometry" % (rel, name))
                    break
        else:
            problems.append("%s: a data file in a picture variant" % rel)
    present = set(variant)
    wanted = list(gamedata.BACKDROPS.values()) if isinstance(gamedata.BACKDROPS, dict) else list(gamedata.BACKDROPS)
    wanted += list(gamedata.DRESS_BUTTONS) + [gamedata.SHADOW_PICTURE, gamedata.PROMPT_ATLAS,
                                              gamedata.PAINT_BACKGROUND, gamedata.LOADING_SPINNER]
    wanted += list(gamedata.PALETTE_ATLASES.values())
    for paths in gamedata.ATLASES.values():
        wanted += list(paths)
    for rel in wanted:
        if rel not in present:
            problems.append("%s: missing from the 2x variant" % rel)
    if gamedata.BRUSH_TIP in present:
        problems.append("%s: the brush's footprint belongs to the 1x package" % gamedata.BRUSH_TIP)
    if problems:
        sys.exit("\n".join(problems[:40]) + ("\n... %d in all" % len(problems) if len(problems) > 40 else ""))
    print("2x variant: %d files, each the 1x file's picture at twice the texels" % len(variant))


if __name__ == "__main__":
    main()
