#!/bin/sh
# The first look's painted cape and card are kept, the deleted look's card
# is gone, the painting screen's own picture stays.
# Usage: check.sh DATA_DIR
set -e
test -f "$1/look_0_39.png"
test -f "$1/look_1_card.png"
test ! -e "$1/look_2_card.png"
test -f "$1/c01_cape_big.png"
