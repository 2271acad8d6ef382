#!/bin/sh
# Runs the scripts RUN.script of SCRIPT_DIR in the order given over one data
# directory, as restarts of the game; then SCRIPT_DIR/check.sh DATA_DIR when
# it exists (what the runs must leave behind).
# Usage: runs_in_turn.sh HEADLESS SCRIPT_DIR OUT_DIR RUN...
set -e
headless=$1
scripts=$2
out=$3
shift 3
rm -rf "$out"
mkdir -p "$out/data"
for run in "$@"; do
    "$headless" --data "$out/data" --script "$scripts/$run.script" --out "$out/$run"
done
if [ -f "$scripts/check.sh" ]; then
    sh "$scripts/check.sh" "$out/data"
fi
