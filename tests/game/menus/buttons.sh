#!/bin/sh
# The four character buttons, each on a window of its own width: the button
# records its character, only the first of two quick taps counts, and the
# window width decides the painting screen's first tool.
#
#     buttons.sh HEADLESS OUT_DIR
set -u
headless=$1
out=$2
failed=0

# button  frame      character  paintMode
cases="
1 768x1024 0 0
2 640x853 1 1
3 641x855 2 0
4 1536x2048 3 0
"

echo "$cases" | while read -r button frame character mode; do
    [ -z "$button" ] && continue
    other=$((button % 4 + 1))
    dir="$out/button$button"
    mkdir -p "$dir"
    "$headless" --frame "$frame" --out "$dir" --script - <<SCRIPT || exit 1
wait 0.3
tap 692 930
wait 0.3
tap-item startGame:
wait 2
expect screens.CharacterSelectView.ready == true
state ready
tap-item Botton${button}Click:
expect globals.currentCharacter == $character
expect screens.CharacterSelectView.menuTouch == false
expect screens.CharacterSelectView.backKey == false
expect sounds.effects.0.path == gfx/sound/click2.mp3
expect screens.CharacterSelectView.animation == Button${button}ClickAni
# A second character tapped right after is not taken.
tap-item Botton${other}Click:
expect globals.currentCharacter == $character
expect trace contains CharacterSelectView::Botton${button}Click
# The click sequence (0.5 s), then the fade to black (0.6 s).
wait 0.6
expect trace contains CharacterSelectView::gotoDressSelectView
wait 0.7
expect trace contains CharacterSelectView::goScence
expect scene == DressSelectViewScene
expect globals.paintMode == $mode
expect globals.keepStripOffset == false
expect globals.selectDressesIndex == -1
expect globals.currentCharacter == $character
SCRIPT
    echo "button $button on $frame: ok"
done || failed=1
exit $failed
