#!/bin/sh
# Every text the player's guide quotes in double quotes is a text the game
# really prints: it must appear in the sources or in the content SQL. Lines
# are joined first, so a quote may wrap across lines of the guide.
set -u
source_dir=$1
guide="$source_dir/docs/playing.md"
[ -f "$guide" ] || { echo "missing $guide"; exit 1; }
quotes=$(tr '\n' ' ' <"$guide" | grep -o '"[^"]*"')
[ -n "$quotes" ] || { echo "no quoted texts found in $guide"; exit 1; }
missing=0
echo "$quotes" | {
    while IFS= read -r quoted; do
        text=${quoted#\"}
        text=${text%\"}
        if ! grep -rqF -- "$text" "$source_dir/src" "$source_dir/content"; then
            echo "quoted in playing.md but printed nowhere: $text"
            missing=1
        fi
    done
    [ $missing -eq 0 ] || exit 1
}
status=$?
[ $status -eq 0 ] && echo "player's guide texts: ok"
exit $status
