#!/bin/sh
# Runs SCRIPT with a data directory that holds the gallery's pictures: a
# 400 x 300 PNG, a file that is not a picture and a directory with a
# picture's name. "@DATA@" in the script stands for that directory.
# Usage: run.sh HEADLESS SCRIPT OUT_DIR
set -e
headless=$1
script=$2
out=$3
rm -rf "$out"
mkdir -p "$out/data/gallery/folder.png"
python3 - "$out/data/gallery" <<'PY'
import struct, sys, zlib
def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
# Sky above a meadow, with a sun: easy to tell apart in a shot.
def landscape(x, y):
    if (x - 300) ** 2 + (y - 70) ** 2 < 40 ** 2:
        return bytes((255, 220, 60))
    if y < 190:
        return bytes((110 + y // 4, 170 + y // 6, 250))
    return bytes((70 + x // 8, 170, 80))
png(sys.argv[1] + "/meadow.png", 400, 300, landscape)
with open(sys.argv[1] + "/notes.png", "w") as f:
    f.write("not a picture\n")
PY
sed "s|@DATA@|$out/data|g" "$script" > "$out/run.script"
"$headless" --data "$out/data" --script "$out/run.script" --out "$out"
