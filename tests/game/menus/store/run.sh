#!/bin/sh
# A save written by the game's own save() in one process, read back by a
# second run over the same data directory.
#
#     run.sh STORE_WRITER HEADLESS ASSET_DIR SCRIPT OUT_DIR
set -eu
writer=$1
headless=$2
assets=$3
script=$4
out=$5
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

line=$("$writer" "$data" "$assets")
scanf=${line#scanf19=}
sed "s/@SCANF19@/$scanf/" "$script" > "$out/restore.script"
"$headless" --data "$data" --assets "$assets" --out "$out" --script "$out/restore.script"
