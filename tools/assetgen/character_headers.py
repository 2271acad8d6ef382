#!/usr/bin/python3
"""Writes the characters' description as C++ headers for the game to compile in.

    /usr/bin/python3 tools/assetgen/character_headers.py --out build/dev/generated

Writes "characters/CharacterNames.h" and "characters/CharacterDescriptions.h"
below --out from the same tables the asset generator draws the characters
by. A header whose text is unchanged is left alone, so that nothing is
compiled again when the description has not changed. Needs nothing but
Python.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from zbassets import character_header  # noqa: E402


def write_if_changed(path, text):
    """Writes `text` to `path` unless it holds that text already; True when written."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder the headers go below")
    args = parser.parse_args()
    for name, make in character_header.HEADERS.items():
        if write_if_changed(os.path.join(args.out, name), make()):
            print("character_headers: wrote %s" % name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
