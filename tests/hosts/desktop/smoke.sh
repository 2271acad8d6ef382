#!/usr/bin/env bash
# Desktop smoke test: under a virtual X server the window opens, a click, the
# wheel (two fingers moving in one event) and keys reach the game, a screenshot of the window is written, a
# resize keeps the design area whole, and closing the window ends the process
# with status 0.
# Usage: smoke.sh DESKTOP-EXECUTABLE CLOSE-HELPER
set -euo pipefail
exe=$1
closer=$2
source "$(dirname "$0")/window_harness.sh"
new_work_folder

# Without a display the program says so and names the headless host.
if nodisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" 2>&1); then
    echo "smoke: the window program claimed success without a display"; exit 1
fi
grep -q "zimbarelle-headless" <<<"$nodisplay" || {
    echo "smoke: without a display it did not point to the headless host:"; echo "$nodisplay"; exit 1; }

# The test game's one picture: a 64 x 64 square of (200, 40, 40).
mkdir -p "$work/assets"
python3 - "$work/assets/pic.png" <<'PY'
import struct, sys, zlib
w = h = 64
raw = b"".join(b"\x00" + bytes((200, 40, 40, 255)) * w for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

cat > "$work/inside.sh" <<'INSIDE'
set -uo pipefail
exe=$1; closer=$2; work=$3
source "$WINDOW_HARNESS"
name=smoke
log="$work/log"
ZB_DESKTOP_SHOT="$work/shot.png" "$exe" --assets "$work/assets" --data "$work/data" \
    >"$log" 2>&1 &
pid=$!
find_window || exit 1
ok=0
waitlog "desktop: window open" || ok=1
xdotool windowfocus "$wid"
# 576 x 768 window, design 768 x 1024: the window centre is design (384, 512).
# The first click may come before the server has mapped the window: repeat it
# until the game has seen one.
for _ in $(seq 20); do
    xdotool mousemove --window "$wid" 288 384 click 1
    sleep 0.2
    grep -qF "touch began 0 384 512" "$work/log" && break
done
waitlog "touch began 0 384 512" || ok=1
waitlog "touch ended 0 384 512" || ok=1
xdotool key Escape
waitlog "TestLayer::onBackKey" || ok=1
xdotool mousemove --window "$wid" 200 200 click 4
waitlog "touch began 1" || ok=1
waitlog "touch moved 2" || ok=1
waitlog "touch ended 2" || ok=1
# The wheel's two fingers land one event each and move in one event.
waitlog "event began [1 " || ok=1
waitlog "event began [2 " || ok=1
grep -qE "event moved \[1 [-0-9]+ [-0-9]+\] \[2 " "$work/log" || {
    echo "smoke: the wheel's fingers did not move in one event"; ok=1; }
xdotool key F12
waitlog "desktop: screenshot" || ok=1
# A landscape window letterboxes the design; its centre is still (384, 512).
xdotool windowsize "$wid" 1024 768
sleep 0.5
xdotool mousemove --window "$wid" 512 384 click 1
waitlog "touch began 0 384 512 at frame" || ok=1
close_window "$closer" || ok=1
exit $ok
INSIDE

in_virtual_x_showing "$work/log" "$work/inside.sh" "$exe" "$closer" "$work" || exit 1
# The screenshot is the window's frame with the sprite in the middle.
python3 - "$work/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h = struct.unpack(">II", data[16:24])
assert (w, h) == (576, 768), (w, h)
PY
echo "smoke: window, input, screenshot and close all work"
