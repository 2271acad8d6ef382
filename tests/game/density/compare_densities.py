#!/usr/bin/python3
"""Runs one script through the headless host at 768 x 1024 (1x pictures)
and at 1536 x 2048 with --density 2 (the package's 2x pictures), and checks
that the two runs are the same game: every state dump identical, every shot
the same layout (the 2x shot, averaged down to 768 x 1024, matches the 1x
one region by region) and the 2x shot crisp (it holds detail an upscale of
the 1x shot cannot).

    compare_densities.py HOST ASSETS SCRIPT OUT
"""

import os
import subprocess
import sys

import numpy as np
from PIL import Image

# Largest difference of a 16 x 16 point region's mean colour, per channel.
REGION_TOLERANCE = 8
# Share of pixels (of the averaged-down shot) that may differ by more than 40.
OUTLIER_SHARE = 0.002
# The 2x shot's detail over an upscaled 1x shot's, at least.
CRISPNESS = 1.5


def run(host, assets, script, out, extra):
    os.makedirs(out, exist_ok=True)
    done = subprocess.run([host, "--assets", assets, "--script", script, "--out", out, *extra],
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("%s %s failed (%d):\n%s%s" % (host, " ".join(extra), done.returncode, done.stdout,
                                               done.stderr))


def rgb(path, size=None):
    img = Image.open(path).convert("RGB")
    return img if size is None else img.resize(size, Image.BILINEAR)


def detail(img):
    """Mean difference between a 2x picture and its averaged-down copy
    scaled back up: what only the 2x texels hold."""
    w, h = img.size
    back = img.resize((w // 2, h // 2), Image.BOX).resize((w, h), Image.BILINEAR)
    return np.abs(np.asarray(img, dtype=np.float64) - np.asarray(back, dtype=np.float64)).mean()


def main():
    host, assets, script, out = sys.argv[1:5]
    one, two = os.path.join(out, "1x"), os.path.join(out, "2x")
    run(host, assets, script, one, [])
    run(host, assets, script, two, ["--frame", "1536x2048", "--density", "2"])
    failures = []
    dumps = sorted(f for f in os.listdir(one) if f.endswith(".json"))
    shots = sorted(f for f in os.listdir(one) if f.endswith(".png"))
    if not dumps or not shots:
        failures.append("the script wrote no dumps or no shots")
    for name in dumps:
        with open(os.path.join(one, name), "rb") as a, open(os.path.join(two, name), "rb") as b:
            if a.read() != b.read():
                failures.append("%s differs between 1x and 2x" % name)
    for name in shots:
        a = np.asarray(rgb(os.path.join(one, name)), dtype=np.float64)
        hi = rgb(os.path.join(two, name))
        if hi.size != (1536, 2048):
            failures.append("%s at 2x is %d x %d" % (name, hi.size[0], hi.size[1]))
            continue
        b = np.asarray(hi, dtype=np.float64).reshape(1024, 2, 768, 2, 3).mean(axis=(1, 3))
        regions = np.abs(a.reshape(64, 16, 48, 16, 3).mean(axis=(1, 3)) -
                         b.reshape(64, 16, 48, 16, 3).mean(axis=(1, 3)))
        if regions.max() > REGION_TOLERANCE:
            y, x, _ = np.unravel_index(regions.argmax(), regions.shape)
            failures.append("%s: the region at points (%d, %d) differs by %.1f" %
                            (name, x * 16, 1024 - (y + 1) * 16, regions.max()))
        outliers = (np.abs(a - b).max(axis=2) > 40).mean()
        if outliers > OUTLIER_SHARE:
            failures.append("%s: %.2f %% of the pixels differ" % (name, outliers * 100))
        crisp = detail(hi) / max(detail(rgb(os.path.join(one, name), hi.size)), 1e-9)
        if crisp < CRISPNESS:
            failures.append("%s at 2x holds %.2f times the detail of a stretched 1x shot" % (name, crisp))
    if failures:
        sys.exit("\n".join(failures))
    print("%d dumps identical, %d shots of the same layout at 1x and 2x" % (len(dumps), len(shots)))


if __name__ == "__main__":
    main()
