#!/usr/bin/python3
"""The validator's touch-rectangle, hit-order, icon and strip checks: they
fail on a deliberately bad rectangle, hit order, icon, strip and package, and
pass on the package.

    /usr/bin/python3 tests/assets/validator_checks_test.py <build>/assets
"""

import os
import shutil
import sys
import tempfile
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

    def test_rectangles_over_the_garment_pass(self):
        for d in (garment(100, 60), garment(96, 56, paint=True), garment(104, 62),
                  garment(60, 60), garment(100, 30)):  # a part of it is fine
            self.assertIsNone(va.touch_rect_problem(d, self.PIC), d)

    def test_bad_rectangles_fail(self):
        cases = [
            (garment(300, 60), "reaches"),       # far wider than the garment
            (garment(100, 400), "reaches"),      # head wear's old kind: up from far below
            (garment(10, 10), "misses"),         # a sliver of it
            (garment(10, 10, paint=True), "misses"),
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
        self.assertIsNotNone(va.touch_rect_problem(garment(100, 50, paint=True), bottom_half))

    def test_earrings_are_touched_on_one_earring_not_across_the_face(self):
        # two 30 x 50 earrings 225 points apart: a rectangle over both lies
        # over the face between them; a picture centred on the right one
        # takes a rectangle over that one only
        across = np.zeros((50, 285, 4), np.uint8)
        across[:, 0:30] = across[:, 255:285] = 255
        self.assertIn("not the garment", va.touch_rect_problem(garment(285, 50), across))
        right = np.zeros((50, 540, 4), np.uint8)
        right[:, 0:30] = right[:, 255:285] = 255
        self.assertIsNone(va.touch_rect_problem(garment(32, 50), right))

    def test_empty_picture_fails(self):
        self.assertIsNotNone(va.touch_rect_problem(garment(10, 10), np.zeros((10, 10, 4), np.uint8)))


class Icon(unittest.TestCase):
    def test_icon_inside_its_cell_passes_and_one_over_the_frame_fails(self):
        inside = picture(130, 150, (10, 12, 120, 138))
        self.assertIsNone(va.icon_problem(inside, 150))
        for w, box in ((130, (10, 12, 120, 150)), (130, (10, 0, 120, 138)), (148, (0, 12, 120, 138))):
            self.assertIn("runs over", va.icon_problem(picture(w, 150, box), 150), box)
        # a 150-high icon in a 120-high cell runs over it however it is drawn
        self.assertIn("runs over", va.icon_problem(inside, 120))


def worn(name, slots, layer, box, size=(200, 300), pos=(0, 0), paint=False):
    """A Worn garment: a picture of `size` opaque inside `box` (picture
    coordinates), at anchor `pos`, its rectangle the whole picture."""
    w, h = size
    d = {"mask": str(sum(1 << s for s in slots)), "layerIndex": str(layer), "pos": {"x": str(pos[0]), "y": str(pos[1])},
         "width": str(w), "height": str(h), "canpaint": "true" if paint else "false"}
    return va.Worn(name, d, picture(w, h, box))


class HitOrder(unittest.TestCase):
    # a top over the whole torso and an open coat drawn over it, its two
    # panels leaving the top showing in a narrow opening
    TOP = (20, 0, 180, 300)
    COAT = (10, 0, 196, 300)

    def coat(self, slots):
        c = worn("coat", slots, 5, self.COAT, size=(206, 300))
        # the opening down its middle, 8 points wide
        c.opaque[:, 99:107] = False
        return c

    def test_hidden_top_found_before_the_coat_over_it_fails(self):
        problems = va.hit_order_problems([worn("top", [5], 4, self.TOP), self.coat([18])])
        self.assertEqual(len(problems), 1)
        self.assertIn("a touch on coat (layer 5) picks top", problems[0])

    def test_coat_found_before_the_top_under_it_passes(self):
        self.assertEqual(va.hit_order_problems([worn("top", [10], 4, self.TOP), self.coat([9])]), [])

    def test_garments_sharing_a_slot_are_never_worn_together(self):
        self.assertEqual(va.hit_order_problems([worn("top", [5], 4, self.TOP), self.coat([5])]), [])

    def test_equal_layers_overlapping_fail_either_way(self):
        for slots in (([9], [10]), ([10], [9])):
            a = worn("a", slots[0], 4, (0, 0, 200, 300))
            b = worn("b", slots[1], 4, (0, 0, 200, 300))
            self.assertEqual(len(va.hit_order_problems([a, b])), 1, slots)

    def test_garments_apart_never_conflict(self):
        hat = worn("hat", [0], 10, (0, 0, 200, 100), size=(200, 100), pos=(0, 600))
        self.assertEqual(va.hit_order_problems([hat, worn("top", [5], 4, self.TOP)]), [])


class Dilate(unittest.TestCase):
    def test_grows_as_a_square_maximum_filter_does(self):
        # the masks' edges, radii past their size, empty and full masks
        from PIL import Image, ImageFilter
        rng = np.random.default_rng(7)
        for h, w, r, share in ((1, 1, 1, 0.5), (5, 7, 1, 0.1), (40, 30, 12, 0.01), (13, 200, 12, 0.002),
                               (20, 20, 30, 0.01), (2, 50, 12, 0.02), (200, 3, 5, 0.02)):
            for mask in (rng.random((h, w)) < share, np.zeros((h, w), bool), np.ones((h, w), bool)):
                im = Image.fromarray(mask.astype(np.uint8) * 255)
                expected = np.array(im.filter(ImageFilter.MaxFilter(2 * r + 1))) > 0
                np.testing.assert_array_equal(va._dilate(mask, r), expected, "%d x %d, r %d" % (h, w, r))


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
    def setUp(self):
        if PACKAGE is None:
            self.skipTest("no package given")

    def test_package_passes_the_garment_checks(self):
        rep = va.Report()
        va.check_garments(PACKAGE, rep)
        va.check_strips(PACKAGE, rep)
        va.check_hit_order(PACKAGE, rep)
        self.assertEqual(rep.failures, [])
        self.assertGreater(rep.checks, 160)

    def test_a_fill_keeps_the_plaid_skirt_plaid(self):
        # a pot tap paints the skirt's largest area flat blue under the line
        # art, as the painting screen composes it: the red checks still show
        d = va.plist.load(os.path.join(PACKAGE, va.gamedata.PROPERTY_LIST["girl"]))["c01_skirt_pleated"]
        area = np.fromfile(os.path.join(PACKAGE, d["area"]), dtype=np.uint8).reshape(641, 641)
        ids, counts = np.unique(area[area != 255], return_counts=True)
        body = area == ids[np.argmax(counts)]
        line = va.image(PACKAGE, d["lineart"])[1].astype(np.float64) / 255.0
        paint = np.array([0.0, 0.5, 1.0])
        a = line[:, :, 3:]
        shown = line[:, :, :3] * a + paint * (1 - a)
        # shading only darkens or lightens the blue a little; the checks add red
        checked = (shown[:, :, 0] > 80 / 255.0) & body
        self.assertGreater(checked.sum() / float(body.sum()), 0.1)

    def test_package_with_a_blouse_found_before_the_cardigan_fails(self):
        # the girl's blouse moved to the slot the stage tests first: a touch
        # on the cardigan worn over it lifts the blouse
        rel = va.gamedata.PROPERTY_LIST["girl"]
        doc = va.plist.load(os.path.join(PACKAGE, rel))
        doc["c01_blouse"]["mask"] = str(1 << 5)
        with tempfile.TemporaryDirectory() as bad:
            os.makedirs(os.path.join(bad, os.path.dirname(rel)))
            with open(os.path.join(bad, rel), "w", encoding="utf-8") as f:
                f.write(va.plist.dumps(doc))
            os.symlink(os.path.join(os.path.abspath(PACKAGE), "gfx", "DressSelect"), os.path.join(bad, "gfx", "DressSelect"))
            rep = va.Report()
            va.check_hit_order(bad, rep)
        self.assertTrue(any("girl: a touch on c01_cardigan" in f and "picks c01_blouse" in f for f in rep.failures),
                        rep.failures)
        self.assertTrue(all("c01_blouse" in f for f in rep.failures), rep.failures)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACKAGE = sys.argv.pop(1)
    unittest.main()
