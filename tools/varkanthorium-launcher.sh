#!/bin/sh
# Starts the game in the player's own folder, so saves and the log stay with
# the player. The installed content database is copied there when it is
# missing or older than the installed one. Arguments go to the game.
set -eu
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
game="$prefix/@VK_GAME_RELATIVE@/varkanthorium"
content="$prefix/@VK_DATA_RELATIVE@/vkDatabase.sqlite"

if [ ! -x "$game" ] || [ ! -f "$content" ]; then
    echo "varkanthorium: the installation is incomplete (missing $game or $content)" >&2
    exit 1
fi
# Only a game that is played needs the player's folder. Anything but
# --career (help, version, a bad argument) goes to the game at once, which
# prints and exits without a folder being made or a file copied.
for argument in "$@"; do
    [ "$argument" = --career ] || exec "$game" "$@"
done
# The player's folder: $XDG_DATA_HOME/varkanthorium, or
# ~/.local/share/varkanthorium. A relative XDG_DATA_HOME is not used, as
# the XDG base directory rules say.
case "${XDG_DATA_HOME:-}" in
    /*) data=$XDG_DATA_HOME ;;
    *)
        if [ -z "${HOME:-}" ]; then
            echo "varkanthorium: neither HOME nor XDG_DATA_HOME is set (the game keeps its files under one of them)" >&2
            exit 1
        fi
        data="$HOME/.local/share"
        ;;
esac
folder="$data/varkanthorium"
mkdir -p "$folder"
if [ ! -f "$folder/vkDatabase.sqlite" ] || [ "$content" -nt "$folder/vkDatabase.sqlite" ]; then
    cp -p "$content" "$folder/vkDatabase.sqlite.new"
    mv -f "$folder/vkDatabase.sqlite.new" "$folder/vkDatabase.sqlite"
fi
cd "$folder"
exec "$game" "$@"
