#!/usr/bin/env bash
# Desktop outfits kept on every way out: under a virtual X server the game is
# played with mouse clicks as a child would (the promotion closed, the
# grown-ups' question cancelled, a character chosen, the strip's first
# garment pulled onto it) and left four ways: the window's close, SIGTERM,
# SIGINT and SIGHUP. Each time the process ends with status 0 and the next
# launch (the headless host on the same data) finds the garment on. Without
# zenity the game draws its own grown-ups' question and exit confirmation:
# while they are open a click on the play button behind them does nothing.
# Shots of both go to OUT.
# Usage: outfit_kept.sh DESKTOP-EXECUTABLE HEADLESS-EXECUTABLE CLOSE-HELPER OUT
set -euo pipefail
exe=$1
headless=$2
closer=$3
out=$4
source "$(dirname "$0")/window_harness.sh"
new_work_folder
mkdir -p "$work/home" "$work/data" "$work/nobin" "$out"

cat > "$work/inside.sh" <<'INSIDE'
set -uo pipefail
exe=$1; closer=$2; work=$3; out=$4; way=$5; x=$6; y=$7; button=$8
source "$WINDOW_HARNESS"
name="outfit ($way)"
log="$work/log-$way"
# No dialog programs on the path: the game's own dialogs are drawn.
PATH="$work/nobin" HOME="$work/home" ZB_DESKTOP_SHOT="$out/$way.png" \
    "$exe" --data "$work/data" >"$log" 2>&1 &
pid=$!
find_window || exit 1
# A click on the play button behind an open dialog reaches nothing.
blocked() {
    xdotool mousemove --window "$wid" 288 655 click 1
    sleep 0.5
    if grep -qF "MainMenu::pressedPlay" "$log"; then
        echo "$name: a click went through the $1 to the play button"; return 1
    fi
}
shot() { # F12 writes the window's frame as $out/$way.png
    xdotool key --window "$wid" F12
    waitlog "desktop: screenshot" || return 1
    cp "$out/$way.png" "$out/$1.png"
}
# 576 x 768 window over the 768 x 1024 design: a design point (x, y) is the
# window point (0.75 x, 0.75 (1024 - y)).
run() {
    waitlog "desktop: window open" || return 1
    xdotool windowfocus "$wid"
    clickuntil 517 70 "MainMenu::clickCloseButton" || return 1   # the promotion's close area
    waitlog "ParentalGate: open" || return 1
    if [ "$way" = close ]; then
        shot gate || return 1
        blocked "grown-ups' question" || return 1
    fi
    clickuntil 175 553 "ParentalGate: review refused" || return 1 # its Cancel
    if [ "$way" = term ]; then
        xdotool key --window "$wid" Escape
        waitlog "ConfirmDialog: open" || return 1
        shot exit || return 1
        blocked "exit confirmation" || return 1
        clickuntil 218 429 "ConfirmDialog: closed (0)" || return 1 # Stay
    fi
    clickuntil 288 655 "MainMenu::pressedPlay" || return 1
    clickuntil "$x" "$y" "CharacterSelectView::$button" || return 1
    waitlog "CharacterSelectView::goScence" || return 1
    # The strip's first icon pulled sideways and dropped on the character,
    # again until the stage has taken it.
    for _ in $(seq 30); do
        xdotool mousemove --window "$wid" 520 45 mousedown 1
        for p in "505 45" "487 45" "470 45" "450 45" "420 100" "375 168" "330 250" "300 318"; do
            sleep 0.05
            xdotool mousemove --window "$wid" $p
        done
        sleep 0.1
        xdotool mouseup 1
        for _ in $(seq 10); do
            grep -qF "DressSelectViewScene::takeOnDress" "$log" && break 2
            sleep 0.05
        done
    done
    waitlog "DressSelectViewScene::takeOnDress" || return 1
    sleep 0.5
}
ok=0
run || ok=1
case $way in
    close) "$closer" "$wid" ;;
    term) kill -TERM $pid ;;
    int) kill -INT $pid ;;
    hup) kill -HUP $pid ;;
esac
wait_end || ok=1
[ $ok -eq 0 ] || { echo "--- the game's output:"; grep -v "^touch\|^event" "$log"; }
exit $ok
INSIDE

# way, the character button's window point and handler, the character index
ways=(
    "close 150 580 Botton3Click 2"
    "term 150 288 Botton1Click 0"
    "int 426 288 Botton2Click 1"
    "hup 426 580 Botton4Click 3"
)
worn=""
for entry in "${ways[@]}"; do
    read -r way x y button index <<<"$entry"
    in_virtual_x "$work/inside.sh" "$exe" "$closer" "$work" "$out" "$way" "$x" "$y" "$button" ||
        exit 1
    worn="$worn $index"
    # The next launch: every character dressed so far still wears a garment.
    echo "state worn" | "$headless" --data "$work/data" --script - --out "$work" >/dev/null
    python3 - "$work/worn.json" "$way" $worn <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
way, characters = sys.argv[2], [int(c) for c in sys.argv[3:]]
for c in characters:
    slots = dump["globals"]["wornDress"][c]
    assert any(g != -1 for g in slots), f"after the {way}: character {c} wears nothing: {slots}"
print(f"outfit: after the {way}, characters {characters} are still dressed")
PY
done
echo "outfit: every way out kept the outfit"
