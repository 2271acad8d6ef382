#!/bin/sh
# The asset package named by a relative path: every picture of the main menu
# must still be found (no "cannot find" or "cannot read" trace line).
# Usage: relative_assets.sh HEADLESS ASSET_DIR OUT_DIR
set -e
headless=$1
assets=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
printf 'wait 1\nexpect scene == MainMenu\nstate menu\n' > "$out/run.script"
cd "$(dirname "$assets")"
"$headless" --assets "$(basename "$assets")" --script "$out/run.script" --out "$out"
if grep -E 'cannot (find|read)' "$out/menu.json"; then
    echo "relative_assets: files not found under a relative asset path" >&2
    exit 1
fi
