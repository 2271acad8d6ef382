#!/bin/sh
# Runs blocked.script with folders where the framed photo and the cape's
# painting should be written, so that both saves fail.
# Usage: run.sh HEADLESS SCRIPT_DIR OUT_DIR
set -e
headless=$1
scripts=$2
out=$3
rm -rf "$out"
mkdir -p "$out/data/shareImage.png/in-the-way" "$out/data/c01_cape_big.png/in-the-way"
"$headless" --data "$out/data" --script "$scripts/blocked.script" --out "$out"
# Nothing was written in their place, and nothing was left beside them.
test -d "$out/data/shareImage.png/in-the-way"
test -d "$out/data/c01_cape_big.png/in-the-way"
if ls -A "$out/data" | grep -q zetmp; then
    echo "a temporary file was left behind" >&2
    exit 1
fi
