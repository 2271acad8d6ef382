#!/bin/sh
# Runs SCRIPT_DIR/RUN.script for each RUN in turn over one data directory
# (OUT_DIR/data, made fresh), each run's shots and dumps in OUT_DIR/RUN: what
# one run saves, the next one finds.
# Usage: script_runs.sh HEADLESS SCRIPT_DIR OUT_DIR RUN...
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
