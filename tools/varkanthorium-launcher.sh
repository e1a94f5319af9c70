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
# Help and version need no folder (nor a HOME).
case "${1:-}" in
    -h | --help | -V | --version) exec "$game" "$@" ;;
esac
folder="${XDG_DATA_HOME:-${HOME:?HOME is not set}/.local/share}/varkanthorium"
mkdir -p "$folder"
if [ ! -f "$folder/vkDatabase.sqlite" ] || [ "$content" -nt "$folder/vkDatabase.sqlite" ]; then
    cp -p "$content" "$folder/vkDatabase.sqlite.new"
    mv -f "$folder/vkDatabase.sqlite.new" "$folder/vkDatabase.sqlite"
fi
cd "$folder"
exec "$game" "$@"
