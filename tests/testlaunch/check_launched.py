#!/usr/bin/env python3
"""Fails when a test of a sanitized build tree bypasses the test launcher.

Usage: check_launched.py CTEST BUILD_DIR LAUNCHER

A test may run without the launcher only when it starts nothing built here:
a Python check, or a command none of whose words is in the build tree.
"""

import json
import os
import subprocess
import sys


def bypasses(command, build_dir, launcher):
    if not command or command[0] == launcher:
        return False
    if os.path.basename(command[0]).startswith("python"):
        return False
    return any(word.startswith(build_dir + os.sep) for word in command)


def main(ctest, build_dir, launcher):
    listed = subprocess.run(
        [ctest, "--show-only=json-v1"], cwd=build_dir, check=True, stdout=subprocess.PIPE
    )
    tests = json.loads(listed.stdout)["tests"]
    bad = [t["name"] for t in tests if bypasses(t.get("command", []), build_dir, launcher)]
    for name in bad:
        print(f"check_launched: {name} starts a program of the build tree without {launcher}")
    if not tests:
        print("check_launched: no tests listed")
        return 1
    print(f"check_launched: {len(tests) - len(bad)} of {len(tests)} tests are launched soundly")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
