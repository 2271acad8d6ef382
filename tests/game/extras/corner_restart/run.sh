#!/bin/sh
# Runs first.script and second.script in turn over one data directory.
# Usage: run.sh HEADLESS SCRIPT_DIR OUT_DIR
set -e
headless=$1
scripts=$2
out=$3
rm -rf "$out"
mkdir -p "$out/data"
for run in first second; do
    "$headless" --data "$out/data" --script "$scripts/$run.script" --out "$out/$run"
done
