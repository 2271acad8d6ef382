#!/usr/bin/env python3
"""The power-loss suite's model of a power cut, on records made by hand: a
picture written in place can be left empty or cut; one written through a
synced temporary file and a rename is always the old picture or the new."""

import importlib.machinery
import importlib.util
import sys
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "reliability" / "power-loss"
loader = importlib.machinery.SourceFileLoader("power_loss", str(TOOL))
spec = importlib.util.spec_from_loader("power_loss", loader)
power_loss = importlib.util.module_from_spec(spec)
loader.exec_module(power_loss)

O_WRONLY, O_CREAT, O_EXCL, O_TRUNC = 0o1, 0o100, 0o200, 0o1000
OLD, NEW = b"old picture " * 50, b"the new picture " * 50


def pictures(ops):
    """Every content "p.png" takes over every crash state of `ops`."""
    replay = power_loss.Replay({"p.png": OLD}, ops)
    return {files.get("p.png") for _, files in power_loss.crash_states(replay)}


def main():
    in_place = [("open", 3, O_WRONLY | O_CREAT | O_TRUNC, "p.png"), ("write", 3, 0, NEW),
                ("close", 3)]
    durable = [("open", 3, O_WRONLY | O_CREAT | O_EXCL, ".p.png.zetmp-1-0"),
               ("write", 3, 0, NEW[:300]), ("write", 3, 300, NEW[300:]), ("sync", 3),
               ("close", 3), ("rename", ".p.png.zetmp-1-0", "p.png"), ("open", 4, 0, "."),
               ("sync", 4), ("close", 4)]
    failures = []
    seen = pictures(in_place)
    if b"" not in seen or not any(s and s != OLD and s != NEW for s in seen):
        failures.append(f"in place: no empty and no cut picture among {len(seen)} states")
    seen = pictures(durable)
    if seen != {OLD, NEW}:
        bad = sorted(len(s) if s is not None else -1 for s in seen - {OLD, NEW})
        failures.append(f"durable: pictures of {bad} bytes besides the old and the new")
    for failure in failures:
        print("power_loss_model:", failure)
    print(f"power_loss_model: {2 - len(failures)} of 2 records judged as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
