#!/bin/sh
# The source folders include one another downwards only: platform, then data,
# then model, then the game's owner (game/), then the modules that use it
# (save, battle, station), which include none of one another, and the shell
# on top, which nothing else includes. So the owner of the program-wide
# objects never pulls the shell into a battle file, the data layer stays free
# of the save's rows, and what two of the modules share lives below them.
# Usage: include_layers_test.sh SOURCE_DIR
set -u
src=$1/src
[ -d "$src" ] || { echo "missing $src"; exit 1; }
failures=0

# allowed FOLDER FOLDERS...: the folders FOLDER's files may include from.
allowed() {
    folder=$1
    shift
    [ -d "$src/$folder" ] || { echo "FAIL: no folder src/$folder"; failures=$((failures + 1)); return; }
    for file in "$src/$folder"/*; do
        # Every project include is "folder/file.h"; system headers use <>.
        for used in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)\/.*/\1/p' "$file" | sort -u); do
            ok=0
            for permitted in "$folder" "$@"; do
                [ "$used" = "$permitted" ] && ok=1
            done
            if [ "$ok" -eq 0 ]; then
                echo "FAIL: src/$folder/${file##*/} includes from $used/"
                failures=$((failures + 1))
            fi
        done
    done
}

allowed platform
allowed data platform
allowed model platform data
allowed game platform data model
allowed save platform data model game
allowed battle platform data model game
allowed station platform data model game
allowed shell platform data model game save battle station

[ "$failures" -eq 0 ] && echo "include layers: ok"
exit $((failures > 0))
