#!/usr/bin/python3
"""The validator's touch-rectangle and strip checks: they fail on a
deliberately bad rectangle and a deliberately overlapping strip, and pass on
the package.

    /usr/bin/python3 tests/assets/validator_checks_test.py <build>/assets
"""

import os
import sys
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import validate_assets as va  # noqa: E402

PACKAGE = None


def picture(w, h, box):
    """A w x h RGBA picture, opaque inside box (x0, y0, x1, y1), y down."""
    a = np.zeros((h, w, 4), dtype=np.uint8)
    x0, y0, x1, y1 = box
    a[y0:y1, x0:x1] = 255
    return a


def garment(width, height, paint=False):
    return {"width": str(width), "height": str(height), "canpaint": "true" if paint else "false"}


class TouchRectangle(unittest.TestCase):
    # a 100 x 60 picture whose garment fills it but for a 2-point border
    PIC = picture(100, 60, (2, 2, 98, 58))

    def test_hugging_rectangles_pass(self):
        for d in (garment(100, 60), garment(96, 56, paint=True), garment(104, 62)):
            self.assertIsNone(va.touch_rect_problem(d, self.PIC), d)

    def test_bad_rectangles_fail(self):
        cases = [
            (garment(300, 60), "reaches"),       # far wider than the garment
            (garment(100, 400), "reaches"),      # head wear's old kind: up from far below
            (garment(60, 60), "misses"),         # narrower than the garment
            (garment(100, 30), "misses"),        # from the bottom, stops halfway up
            (garment(100, 30, paint=True), "misses"),
        ]
        for d, word in cases:
            problem = va.touch_rect_problem(d, self.PIC)
            self.assertIsNotNone(problem, d)
            self.assertIn(word, problem)

    def test_rectangle_rises_from_the_bottom_edge_unless_paintable(self):
        # garment only in the picture's bottom half: a rectangle as high as
        # the garment covers it from the bottom edge, but misses it when
        # centred on the picture (as a paintable garment's is)
        bottom_half = picture(100, 100, (0, 50, 100, 100))
        self.assertIsNone(va.touch_rect_problem(garment(100, 50), bottom_half))
        self.assertIn("misses", va.touch_rect_problem(garment(100, 50, paint=True), bottom_half))

    def test_empty_picture_fails(self):
        self.assertIsNotNone(va.touch_rect_problem(garment(10, 10), np.zeros((10, 10, 4), np.uint8)))


class StripOverlap(unittest.TestCase):
    def test_identity_order_never_overlaps(self):
        self.assertEqual(va.strip_overlaps([120, 150, 150, 120], [0, 1, 2, 3]), [])

    def test_heights_alike_along_the_order_pass(self):
        # garments 0 and 1 swap places and share a height
        self.assertEqual(va.strip_overlaps([150, 150, 120], [1, 0, 2]), [])

    def test_cells_of_another_garments_height_overlap(self):
        # position 0 adds 120 but shows a 150 cell; position 1 adds 150 but
        # shows a 120 one: the first reaches below the strip, the next overlaps
        problems = va.strip_overlaps([120, 150, 150], [1, 2, 0])
        self.assertTrue(problems)
        self.assertIn("position 0", problems[0])


class Package(unittest.TestCase):
    def test_package_passes_both_checks(self):
        if PACKAGE is None:
            self.skipTest("no package given")
        rep = va.Report()
        va.check_garments(PACKAGE, rep)
        va.check_strips(PACKAGE, rep)
        touch = [f for f in rep.failures if "touch rectangle" in f or "strip" in f]
        self.assertEqual(touch, [])
        self.assertGreater(rep.checks, 160)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACKAGE = sys.argv.pop(1)
    unittest.main()
