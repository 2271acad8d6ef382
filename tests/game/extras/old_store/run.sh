#!/bin/sh
# Loads a store that the game wrote before the dress-up additions existed
# (store.sql, with its painted cape) and checks that the state it loads to
# is the one that game dumped from it (before_dump.json): the game state
# and every screen that game had, on the main menu and on the girl's stage.
# Usage: run.sh HEADLESS ASSETS FIXTURE_DIR OUT_DIR
set -e
headless=$1
assets=$2
fixture=$3
out=$4
rm -rf "$out"
mkdir -p "$out/data"
out=$(cd "$out" && pwd)
python3 -c 'import sqlite3, sys; sqlite3.connect(sys.argv[1]).executescript(open(sys.argv[2]).read())' \
    "$out/data/settings.sqlite" "$fixture/store.sql"
# The painted cape's picture: any 641 x 641 picture shows as a painted one.
cp "$assets/gfx/PaintDress/dress/character1/c01_cape_basemap.png" "$out/data/c01_cape_big.png"
"$headless" --assets "$assets" --data "$out/data" --script "$fixture/load.script" --out "$out" > /dev/null
python3 - "$fixture/before_dump.json" "$out" <<'PY'
import json, sys
before = json.load(open(sys.argv[1]))
faults = []
for name, was in before.items():
    # Pictures in the writable directory are named by its full path.
    text = open("%s/%s.json" % (sys.argv[2], name)).read()
    now = json.loads(text.replace(sys.argv[2] + "/data/", "@DATA@/"))
    for key in ("scene", "globals"):
        if now[key] != was[key]:
            faults.append("%s: %s differs" % (name, key))
    for screen, state in was["screens"].items():
        if now["screens"].get(screen) != state:
            faults.append("%s: screens.%s differs:\n  before %s\n  now    %s"
                          % (name, screen, json.dumps(state)[:400], json.dumps(now["screens"].get(screen))[:400]))
print("\n".join(faults) or "the old store loads to the same state")
sys.exit(1 if faults else 0)
PY
