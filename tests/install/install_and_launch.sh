#!/bin/sh
# Installs the build into a temporary root, starts the launcher with a
# scratch home folder and checks that the player's folder is set up and that
# the launcher passes its arguments to the game.
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
launcher="$root/usr/games/varkanthorium"
installed="$root/usr/share/games/varkanthorium/vkDatabase.sqlite"
[ -x "$launcher" ] || { echo "launcher not installed in games/"; exit 1; }
[ -x "$root/usr/lib/games/varkanthorium/varkanthorium" ] || { echo "game not installed in lib/games/varkanthorium/"; exit 1; }
[ -f "$installed" ] || { echo "content database not installed in share/games/varkanthorium/"; exit 1; }
[ -f "$root/usr/share/man/man6/varkanthorium.6.gz" ] || { echo "manual page not installed"; exit 1; }

export HOME="$root/home"
unset XDG_DATA_HOME
printf '3\n' | "$launcher" >"$root/out.txt"
folder="$HOME/.local/share/varkanthorium"
[ -f "$folder/vkDatabase.sqlite" ] || { echo "content database not copied"; exit 1; }
grep -q "1) New Game" "$root/out.txt" || { echo "start menu not shown"; cat "$root/out.txt"; exit 1; }
! grep -q "Career" "$root/out.txt" || { echo "career rules without the switch"; exit 1; }
# The launcher hands its arguments to the game.
printf '3\n' | "$launcher" --career >"$root/out.txt"
grep -q "||          Career           ||" "$root/out.txt" || { echo "--career did not reach the game"; cat "$root/out.txt"; exit 1; }

# Arguments reach the game before anything is made: --help prints the usage,
# --version the version, a bad argument its two lines with status 2, and
# none of them needs a home folder or makes one.
export HOME="$root/fresh-home"
"$launcher" --help | grep -q "Usage: varkanthorium" || { echo "the launcher does not pass --help on"; exit 1; }
env -u HOME -u XDG_DATA_HOME "$launcher" --version | grep -q "^varkanthorium [0-9]" ||
    { echo "--version through the launcher needs a home folder"; exit 1; }
for arguments in "--bogus" "--career --bogus" "--career --help"; do
    status=0
    # shellcheck disable=SC2086 # the words are the arguments
    "$launcher" $arguments >"$root/out.txt" 2>"$root/err.txt" || status=$?
    case "$arguments" in
        *--bogus)
            [ "$status" -eq 2 ] || { echo "the launcher turned '$arguments' into status $status, not 2"; exit 1; }
            grep -qx "Try 'varkanthorium --help'." "$root/err.txt" ||
                { echo "'$arguments' did not reach the game: $(cat "$root/err.txt")"; exit 1; } ;;
        *)
            [ "$status" -eq 0 ] && grep -q "Usage: varkanthorium" "$root/out.txt" ||
                { echo "'$arguments' printed no help (status $status)"; exit 1; } ;;
    esac
done
[ ! -e "$HOME" ] || { echo "help, version or a bad argument made $(find "$HOME" | head -n 3)"; exit 1; }
# Without HOME and XDG_DATA_HOME there is no player's folder: one line says
# so, with status 1 (2 is a bad argument's).
status=0
env -u HOME -u XDG_DATA_HOME "$launcher" </dev/null >"$root/out.txt" 2>"$root/err.txt" || status=$?
[ "$status" -eq 1 ] || { echo "without HOME the launcher exited $status, not 1"; exit 1; }
[ "$(wc -l <"$root/err.txt")" -eq 1 ] && grep -q "neither HOME nor XDG_DATA_HOME is set" "$root/err.txt" ||
    { echo "without HOME the launcher said: $(cat "$root/err.txt")"; exit 1; }
[ ! -s "$root/out.txt" ] || { echo "without HOME the game started: $(head -c 200 "$root/out.txt")"; exit 1; }
export HOME="$root/home"

# An XDG data folder is honoured, and a newer installed database replaces the player's copy.
export XDG_DATA_HOME="$root/xdg"
printf '3\n' | "$launcher" >/dev/null
[ -f "$XDG_DATA_HOME/varkanthorium/vkDatabase.sqlite" ] || { echo "XDG_DATA_HOME ignored"; exit 1; }
copy="$XDG_DATA_HOME/varkanthorium/vkDatabase.sqlite"
echo stale >"$copy"
touch -d '2001-01-01' "$copy"
touch -d '2002-01-01' "$root/marker"
printf '3\n' | "$launcher" >/dev/null
[ "$copy" -nt "$root/marker" ] || { echo "old copy was not replaced"; exit 1; }
cmp -s "$copy" "$installed" || { echo "old copy was not replaced"; exit 1; }
echo "install and launcher: ok"
