#!/bin/sh
# Runs the first script, then the second over the same data directory.
# Usage: run.sh HEADLESS SCRIPT_DIR OUT_DIR
set -e
headless=$1
scripts=$2
out=$3
rm -rf "$out"
mkdir -p "$out/data"
"$headless" --data "$out/data" --script "$scripts/first.script" --out "$out/first"
"$headless" --data "$out/data" --script "$scripts/second.script" --out "$out/second"
