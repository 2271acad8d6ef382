#!/bin/sh
# A data folder named by a relative path (--data data, from the output
# folder): the cape painted and finished in a first run is shown, and
# reopens with its strokes, in a second.
# Usage: run.sh HEADLESS SCRIPT_DIR OUT_DIR
set -e
headless=$1
scripts=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
cd "$out"
for run in first second; do
    "$headless" --data data --script "$scripts/$run.script" --out "$run"
done
test -f data/c01_cape_big.png
