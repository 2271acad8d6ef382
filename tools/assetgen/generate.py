#!/usr/bin/python3
"""Builds Zimbarelle's asset package from code.

    /usr/bin/python3 tools/assetgen/generate.py --out build/assets
    /usr/bin/python3 tools/assetgen/generate.py --out build/assets --contact-sheet sheet.png
    /usr/bin/python3 tools/assetgen/generate.py --out build/assets --contact-sheet sheet.png --no-generate
    /usr/bin/python3 tools/assetgen/generate.py --out build/assets-2x --scale 2 --base build/assets

Run it with Debian's Python (/usr/bin/python3): it needs python3-cairo,
python3-pil and python3-numpy, plus lame, sox and espeak-ng on PATH.
With --scale 2 it writes the package's 2x density variant instead: the
pictures the dress-up stage shows, the painting and photo screens' widgets
and, given --base (the 1x package, which their figures are composed from),
the menus' pictures, drawn at two texels a point, under the
same relative paths (atlas property lists in texels of their 2x pictures);
everything else stays in the 1x package, where the engine finds it.
The package is written to a fresh folder beside --out and then moved into
place, so an interrupted run never leaves half a package; an existing
--out is replaced only when it is empty or was made by this generator.
Every run writes the same bytes.
"""

import argparse
import multiprocessing
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from zbassets import canvas as cv  # noqa: E402
from zbassets import (characters, contact, dressup, extras, gamedata, garments, menus, output,  # noqa: E402
                      paint, photo, sounds)
from zbassets.compose import Package as ReadPackage  # noqa: E402

MARKER = ".zimbarelle-assetgen"


def phase_one_jobs():
    """Jobs that need nothing but the generator, the slowest first."""
    jobs = [("character", c) for c in gamedata.CHARACTERS]
    paintable = [(c, g) for c in gamedata.CHARACTERS for g in range(gamedata.GARMENTS_PER_CHARACTER)
                 if garments.CATALOGUE[c][g]["paint"]]
    others = [(c, g) for c in gamedata.CHARACTERS for g in range(gamedata.GARMENTS_PER_CHARACTER)
              if not garments.CATALOGUE[c][g]["paint"]]
    jobs += [("garment", c, g) for c, g in paintable]
    jobs += [("sound", gamedata.MUSIC, None, None)]
    jobs += [("sound", p, c, e) for p, c, e in sounds.voice_jobs()]
    jobs += [("backdrops",), ("paint_widgets",), ("photo",), ("palette",), ("hint",),
             ("dress_buttons",), ("extras",), ("particles",), ("shadow",)]
    jobs += [("sound", p, None, None) for p in sounds.EFFECTS]
    jobs += [("cells", c) for c in gamedata.CHARACTERS]
    jobs += [("garment", c, g) for c, g in others]
    return jobs


def variant_jobs():
    """Jobs of a density variant: the pictures of the dress-up stage, the
    painting screen's and the photo screens' widgets."""
    return ([("character", c) for c in gamedata.CHARACTERS]
            + [("garment", c, g) for c in gamedata.CHARACTERS for g in range(gamedata.GARMENTS_PER_CHARACTER)]
            + [("backdrops",), ("hint",), ("dress_buttons",), ("extras",), ("shadow",),
               ("paint_widgets",), ("palette",), ("photo",)]
            + [("cells", c) for c in gamedata.CHARACTERS])


def phase_two_jobs():
    """Jobs that draw from the package made by phase one (the menus)."""
    return [("main_menu",), ("select",), ("promotion", 0), ("promotion", 1), ("promotion", 2)]


def run_job(args):
    job, root, scale, base = args
    cv.set_scale(scale)
    pkg = output.Package(root, pictures_only=scale != 1)
    # the menus compose their figures from the 1x package
    composed = base or root
    kind = job[0]
    if kind == "character":
        result = characters.build_character(pkg, job[1])
    elif kind == "shadow":
        result = characters.build_shadow(pkg)
    elif kind == "garment":
        result = garments.build_garment(pkg, job[1], job[2])
    elif kind == "cells":
        result = garments.build_cells(pkg, job[1])
    elif kind == "sound":
        result = sounds.build_sound(pkg, job[1], job[2], job[3])
    elif kind == "backdrops":
        result = dressup.build_backdrops(pkg)
    elif kind == "dress_buttons":
        result = dressup.build_buttons(pkg)
    elif kind == "extras":
        result = extras.build_extras(pkg)
    elif kind == "hint":
        result = dressup.build_hint(pkg)
    elif kind == "palette":
        result = paint.build_palette(pkg)
    elif kind == "paint_widgets":
        result = paint.build_widgets(pkg)
    elif kind == "photo":
        result = photo.build_photo(pkg)
    elif kind == "particles":
        result = photo.build_particles(pkg)
    elif kind == "main_menu":
        result = menus.build_main_menu(pkg, ReadPackage(composed))
    elif kind == "select":
        result = menus.build_select(pkg, ReadPackage(composed), ReadPackage(root))
    elif kind == "promotion":
        result = menus.build_promotion(pkg, ReadPackage(composed), job[1])
    else:
        raise ValueError("unknown job %r" % (job,))
    return job, result


def generate(out, jobs, scale=1, base=None):
    out = os.path.abspath(out)
    if os.path.isdir(out) and os.listdir(out) and not os.path.exists(os.path.join(out, MARKER)):
        sys.exit("assetgen: %s exists and was not made by the generator; refusing to replace it" % out)
    tmp = out + ".tmp"
    if os.path.exists(tmp):
        shutil.rmtree(tmp)
    os.makedirs(tmp)
    t0 = time.time()
    with multiprocessing.Pool(jobs) as pool:
        if scale != 1:
            results = dict(pool.imap_unordered(run_job, [(j, tmp, scale, None) for j in variant_jobs()]))
            if base:
                results.update(pool.imap_unordered(run_job, [(j, tmp, scale, os.path.abspath(base))
                                                              for j in phase_two_jobs()]))
            return finish(out, tmp, t0, None, results)
        results = dict(pool.imap_unordered(run_job, [(j, tmp, 1, None) for j in phase_one_jobs()]))
        pkg = output.Package(tmp)
        for c in gamedata.CHARACTERS:
            records = [results[("garment", c, g)][:2] for g in range(gamedata.GARMENTS_PER_CHARACTER)]
            garments.write_property_list(pkg, c, records)
        t1 = time.time()
        results.update(pool.imap_unordered(run_job, [(j, tmp, 1, None) for j in phase_two_jobs()]))
    return finish(out, tmp, t0, t1, results)


def finish(out, tmp, t0, t1, results):
    pkg = output.Package(tmp)
    pkg.write_text(MARKER, "Made by tools/assetgen/generate.py; the whole folder is replaced on every run.\n")
    if os.path.exists(out):
        shutil.rmtree(out)
    os.rename(tmp, out)
    t2 = time.time()
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(out) for f in fs)
    count = sum(len(fs) for _, _, fs in os.walk(out))
    if t1 is None:  # a density variant: pictures only
        print("assetgen: %d files, %.1f MB in %s (%.1f s)" % (count, size / 1e6, out, t2 - t0))
    else:
        print("assetgen: %d files, %.1f MB in %s (%.1f s: %.1f s pictures and sounds, %.1f s menus)"
              % (count, size / 1e6, out, t2 - t0, t1 - t0, t2 - t1))
    return results


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--out", required=True, help="package folder to (re)create")
    ap.add_argument("--contact-sheet", metavar="PNG", help="also write the review contact sheet here")
    ap.add_argument("--no-generate", action="store_true", help="only write the contact sheet of --out")
    ap.add_argument("--scale", type=int, choices=(1, 2), default=1,
                    help="texels a point: 2 writes the 2x density variant")
    ap.add_argument("--base", metavar="DIR",
                    help="with --scale 2: the 1x package, which the menus' figures are composed from "
                         "(without it the variant has no menu pictures)")
    ap.add_argument("--jobs", type=int, default=multiprocessing.cpu_count(), help="worker processes")
    args = ap.parse_args(argv)
    if not args.no_generate:
        generate(args.out, args.jobs, args.scale, args.base)
    if args.contact_sheet:
        t = time.time()
        shape = contact.write(os.path.abspath(args.out), args.contact_sheet, args.jobs)
        print("assetgen: contact sheet %s (%d x %d) in %.1f s" % (args.contact_sheet, shape[1], shape[0], time.time() - t))


if __name__ == "__main__":
    main()
