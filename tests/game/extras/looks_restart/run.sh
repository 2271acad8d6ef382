#!/bin/sh
# Runs first.script, second.script and third.script in turn over one data
# directory, then checks the files the looks own: the first look's painted
# cape and card are kept, the deleted look's card is gone.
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
test -f "$out/data/look_0_39.png"
test -f "$out/data/look_1_card.png"
test ! -e "$out/data/look_2_card.png"
test -f "$out/data/c01_cape_big.png"
