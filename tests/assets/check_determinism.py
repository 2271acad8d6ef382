#!/usr/bin/python3
"""Generates the asset package twice and compares every file's bytes.

    /usr/bin/python3 tests/assets/check_determinism.py [--generator PATH] [--max-seconds 60]

Fails when the two packages differ in any file name or content, when a run
takes longer than --max-seconds, or when the package reaches 60 MB.
"""

import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_GENERATOR = os.path.join(HERE, "..", "..", "tools", "assetgen", "generate.py")


def digest(root):
    out = {}
    for d, _, files in os.walk(root):
        for f in files:
            full = os.path.join(d, f)
            with open(full, "rb") as fh:
                out[os.path.relpath(full, root)] = (os.path.getsize(full), hashlib.sha256(fh.read()).hexdigest())
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--generator", default=DEFAULT_GENERATOR)
    ap.add_argument("--max-seconds", type=float, default=60.0)
    args = ap.parse_args()
    runs = []
    with tempfile.TemporaryDirectory(prefix="zb-assets-") as tmp:
        for i in (1, 2):
            out = os.path.join(tmp, "run%d" % i)
            t = time.time()
            subprocess.run([sys.executable, args.generator, "--out", out], check=True)
            seconds = time.time() - t
            runs.append((digest(out), seconds))
    (a, ta), (b, tb) = runs
    failures = []
    for name in sorted(set(a) | set(b)):
        if a.get(name) != b.get(name):
            failures.append("differs between runs: %s" % name)
    for i, t in enumerate((ta, tb), 1):
        if t > args.max_seconds:
            failures.append("run %d took %.1f s, limit %.0f s" % (i, t, args.max_seconds))
    size = sum(s for s, _ in a.values())
    if size >= 60 * 1000 * 1000:
        failures.append("package is %.1f MB, limit 60 MB" % (size / 1e6))
    print("check_determinism: %d files, %.1f MB; runs took %.1f s and %.1f s" % (len(a), size / 1e6, ta, tb))
    for f in failures[:50]:
        print("  " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
