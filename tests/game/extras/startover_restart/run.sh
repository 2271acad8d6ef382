#!/bin/sh
# Runs first.script, second.script and third.script in turn over one data
# directory; at the end no file of a look is left.
# Usage: run.sh HEADLESS SCRIPT_DIR OUT_DIR
set -e
headless=$1
scripts=$2
out=$3
rm -rf "$out"
mkdir -p "$out/data"
for run in first second third; do
    "$headless" --data "$out/data" --script "$scripts/$run.script" --out "$out/$run"
done
if ls "$out/data" | grep -q '^look_'; then
    echo "files of deleted looks are left:" $(ls "$out/data" | grep '^look_')
    exit 1
fi
