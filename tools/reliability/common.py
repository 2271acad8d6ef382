"""What the reliability tools share: finding the built programs, running the
headless host on a script with a time limit, and reading its state dumps."""

import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Lines a sanitizer or a crash leaves on standard error.
CRASH_PATTERNS = re.compile(
    r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
    r"UndefinedBehaviorSanitizer|Segmentation fault|terminate called|Assertion .* failed")


def find_build(preset):
    """The build tree of `preset` (dev by default) under build/."""
    build = ROOT / "build" / (preset or "dev")
    if not build.is_dir():
        sys.exit(f"no build tree '{build.relative_to(ROOT)}': build the preset first")
    return build


def headless_binary(build):
    path = Path(build) / "hosts" / "headless" / "zimbarelle-headless"
    if not path.exists():
        sys.exit(f"'{path}' is not built")
    return path


class Run:
    """The outcome of one headless run."""

    def __init__(self, returncode, stderr, timed_out):
        self.returncode = returncode
        self.stderr = stderr
        self.timed_out = timed_out

    @property
    def crashed(self):
        return (self.timed_out or self.returncode is None or self.returncode < 0 or
                bool(CRASH_PATTERNS.search(self.stderr)))

    def failed_lines(self):
        """The script lines that failed for another reason than an absent
        menu item (which a monkey taps blindly)."""
        out = []
        lines = self.stderr.splitlines()
        for i, line in enumerate(lines):
            if re.match(r"line \d+: ", line) and "the game ended" not in line:
                reason = lines[i + 1] if i + 1 < len(lines) else ""
                if "no visible menu item" not in reason:
                    out.append(line + " / " + reason.strip())
        return out


def run_script(binary, script_text, out_dir, data_dir=None, assets=None, frame=None,
               timeout=600, env=None):
    """Runs `script_text` through the headless host (read from standard input)."""
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    args = [str(binary), "--script", "-", "--out", str(out_dir)]
    if data_dir:
        args += ["--data", str(data_dir)]
    if assets:
        args += ["--assets", str(assets)]
    if frame:
        args += ["--frame", frame]
    full_env = dict(os.environ)
    full_env.setdefault("LP_NUM_THREADS", "0")
    full_env.setdefault("MESA_SHADER_CACHE_DISABLE", "true")
    if env:
        full_env.update(env)
    try:
        p = subprocess.run(args, input=script_text, capture_output=True, text=True,
                           timeout=timeout, env=full_env)
        return Run(p.returncode, p.stderr, False)
    except subprocess.TimeoutExpired as e:
        err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        return Run(None, err, True)


def load_dump(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def visible_items(node, visible=True):
    """(name, box) of every menu item drawn in the design area."""
    visible = visible and node.get("visible", True)
    found = []
    if visible and "MenuItem" in node.get("class", "") and node.get("name"):
        x, y, w, h = node.get("box", [0, 0, 0, 0])
        if w > 0 and h > 0 and x + w > 0 and y + h > 0 and x < 768 and y < 1024:
            found.append((node["name"], node["box"]))
    for child in node.get("children", []):
        found += visible_items(child, visible)
    return found


def way_on(dump):
    """Why the screen of `dump` is not a dead end, or None when it is one.

    A screen has a way on when one of its screens says its back key is on,
    when the dress-up scene is in a status whose back key leads away, or
    when a menu item is drawn in the design area for a finger to tap. New
    screens are covered by the last rule, and by the first when their state
    names a "backKey"."""
    if not dump.get("scene"):
        return None
    for name, screen in (dump.get("screens") or {}).items():
        if isinstance(screen, dict) and screen.get("backKey") is True:
            return f"{name}.backKey"
    dress = (dump.get("screens") or {}).get("DressSelectViewScene")
    if isinstance(dress, dict) and dress.get("status") in (0, 3):
        return "DressSelectViewScene back key"
    items = visible_items(dump.get("graph") or {})
    if items:
        return "item " + items[0][0]
    return None
