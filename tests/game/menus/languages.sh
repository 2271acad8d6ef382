#!/bin/sh
# The device language picks the main menu's scene file, the promotion picture
# and the photo watermark: Korean and Japanese have their own, every other
# language the default ones. The promotion picture's drawn buttons lie in
# its touch areas (probed in the frame).
#
#     languages.sh HEADLESS OUT_DIR
set -u
headless=$1
out=$2

# lang  suffix  title picture
cases="
7 _ko title_ko
8 _jp title_jp
1 - title
0 - title
"

echo "$cases" | while read -r lang suffix title; do
    [ -z "$lang" ] && continue
    [ "$suffix" = "-" ] && suffix=""
    case $lang in 7) dir=ko ;; 8) dir=jp ;; *) dir="" ;; esac
    scene="Publish/${dir:+$dir/}MainMenu.ccbi"
    run="$out/lang$lang"
    mkdir -p "$run"
    "$headless" --lang "$lang" --out "$run" --script - <<SCRIPT || exit 1
wait 0.3
expect globals.mainMenuSceneFile == $scene
expect globals.promotionBackgroundFile == gfx/Res_Promotion/background$suffix.png
expect globals.photoWatermarkFile == gfx/Photo/photo_shuiyin$suffix.png
expect graph contains gfx/Res_Promotion/background$suffix.png
shot promotion
tap 692 930
wait 1.2
expect graph contains gfx/MainMenu/$title.png
shot menu
SCRIPT
    # The play button (73, 201, 97) and the close button (239, 77, 101) are
    # drawn where the overlay's touch areas are; after the fly-out the menu
    # shows through.
    /usr/bin/python3 - "$run/promotion.png" "$run/menu.png" <<'PY' || exit 1
import sys
from PIL import Image
promo = Image.open(sys.argv[1]).convert("RGB")
menu = Image.open(sys.argv[2]).convert("RGB")
h = promo.height
def near(p, q, tol=24):
    return all(abs(a - b) <= tol for a, b in zip(p, q))
# Design points (origin bottom left) to pixels of a 768 x 1024 frame.
def at(img, x, y):
    return img.getpixel((x, h - 1 - y))
checks = [(at(promo, 240, 158), (73, 201, 97), "play button"),
          (at(promo, 692, 912), (239, 77, 101), "close button")]
bad = [name for got, want, name in checks if not near(got, want)]
if near(at(menu, 692, 912), (239, 77, 101)):
    bad.append("close button still shown after the fly-out")
if bad:
    print("promotion picture: " + ", ".join(bad))
    sys.exit(1)
PY
    echo "language $lang: ok"
done
