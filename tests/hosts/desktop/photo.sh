#!/usr/bin/env bash
# Desktop photo test: under a virtual X server the game goes from the main
# menu to the dress-up stage with mouse clicks, takes a stage photo, saves it
# from the review, and the picture is found in the user's Pictures folder
# (HOME is a temporary folder). No dialog program is on the game's path, so
# the grown-ups' question after the promotion is the game's own; it is
# cancelled. The saved-picture message is answered and the
# window closed; the process ends with status 0.
# Usage: photo.sh DESKTOP-EXECUTABLE CLOSE-HELPER
set -euo pipefail
exe=$1
closer=$2
source "$(dirname "$0")/window_harness.sh"
new_work_folder
mkdir -p "$work/home" "$work/data" "$work/nobin"

cat > "$work/inside.sh" <<'INSIDE'
set -uo pipefail
exe=$1; closer=$2; work=$3
source "$WINDOW_HARNESS"
name=photo
log="$work/log"
PATH="$work/nobin" HOME="$work/home" "$exe" --data "$work/data" >"$log" 2>&1 &
pid=$!
find_window || exit 1
run() {
    waitlog "desktop: window open" || return 1
    xdotool windowfocus "$wid"
    # 576 x 768 window over the 768 x 1024 design: a design point (x, y)
    # is the window point (0.75 x, 0.75 (1024 - y)).
    clickuntil 517 70 "MainMenu::clickCloseButton" || return 1     # the promotion's close area
    clickuntil 175 553 "ParentalGate: review refused" || return 1  # the question's Cancel
    clickuntil 288 655 "MainMenu::pressedPlay" || return 1         # play
    clickuntil 150 288 "CharacterSelectView::Botton1Click" || return 1 # the first character
    waitlog "CharacterSelectView::goScence" || return 1
    clickuntil 45 745 "DressSelectViewScene::photoWithBackground" || return 1 # the stage photo
    clickuntil 115 714 "imagereview::saveToPhoto" || return 1      # save, the first button
    waitlog "desktop: saved " || return 1
    # The saved-picture message: a second window; Return presses its button.
    for _ in $(seq 100); do
        box=$(xdotool search --name '^Zimbarelle$' 2>/dev/null | grep -vx "$wid" | head -1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -n "${box:-}" ]; then
        xdotool windowfocus "$box" key --window "$box" Return 2>/dev/null || true
    fi
    return 0
}
ok=0
run || ok=1
close_window "$closer" || ok=1
exit $ok
INSIDE

in_virtual_x_showing "$work/log" "$work/inside.sh" "$exe" "$closer" "$work" || exit 1
# One picture in the Pictures folder: the review's framed photo, portrait
# 3 : 4, with the watermark's pink lettering in its bottom-right corner and
# none on the floor beside it.
python3 - "$work/home/Pictures/Zimbarelle" <<'PY'
import os, struct, sys, zlib
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith(".png")) if os.path.isdir(folder) else []
assert names, "no picture in the Pictures folder"
data = open(os.path.join(folder, names[0]), "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
assert w * 4 == h * 3 and w >= 576, (w, h)
assert (depth, kind) == (8, 6), "not 8-bit RGBA"
idat, at = b"", 8
while at < len(data):
    length, tag = struct.unpack(">I4s", data[at:at + 8])
    if tag == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
raw, stride, rows, prev = zlib.decompress(idat), 4 * w, [], bytearray(4 * w)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        pred = [0, a, b, (a + b) // 2,
                min((a, b, c), key=lambda v: (abs(a + b - c - v), (a, b, c).index(v)))][f]
        line[i] = (line[i] + pred) & 0xff
    rows.append(line)
    prev = line
def pink(x0, y0, x1, y1): # design points, origin top left
    k, n = w / 768, 0
    for y in range(int(y0 * k), int(y1 * k)):
        for x in range(int(x0 * k), int(x1 * k)):
            r, g, b = rows[y][4 * x:4 * x + 3]
            n += r > 200 and g < 140 and b > 110
    return n
corner, floor = pink(530, 960, 760, 1010), pink(20, 960, 300, 1010)
assert corner > 100 and floor == 0, ("watermark pink", corner, "floor pink", floor)
print("photo: %s, %d x %d, watermark pink pixels %d" % (names[0], w, h, corner))
PY
echo "photo: a stage photo was saved to the Pictures folder"
