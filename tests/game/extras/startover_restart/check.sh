#!/bin/sh
# No file of a deleted look is left.
# Usage: check.sh DATA_DIR
if ls "$1" | grep -q '^look_'; then
    echo "files of deleted looks are left:" $(ls "$1" | grep '^look_')
    exit 1
fi
