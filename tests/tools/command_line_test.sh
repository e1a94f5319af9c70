#!/bin/sh
# The command-line conventions of the game and the replay tool: --help and
# --version exit 0 on standard output, a bad argument is named on standard
# error (the replay tool adds its usage) and exits 2, the replay tool leaves
# no scratch folder behind, whichever way it ends, and the game reads piped
# input exactly as given.
set -u
game=$1
replay=$2
content=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STREAM PATTERN -- COMMAND...: the exit status, and a pattern
# that must appear on the named stream (out or err) while the other is empty.
expect() {
    want=$1 stream=$2 pattern=$3; shift 4
    "$@" >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" -eq "$want" ] || fail "$* exited $got, not $want"
    grep -q -e "$pattern" "$work/$stream" || fail "$* printed no '$pattern' on std$stream"
    other=out; [ "$stream" = out ] && other=err
    [ ! -s "$work/$other" ] || fail "$* wrote to std$other: $(head -c 200 "$work/$other")"
}

expect 0 out "Usage: varkanthorium" -- "$game" --help
expect 0 out "Usage: varkanthorium" -- "$game" -h
expect 0 out "^varkanthorium [0-9]" -- "$game" --version
expect 0 out "^varkanthorium [0-9]" -- "$game" -V
# A bad argument: one line naming it, one saying where the help is.
expect 2 err "^varkanthorium: unknown argument '--bogus'$" -- "$game" --bogus
printf "varkanthorium: unknown argument '--bogus'\nTry 'varkanthorium --help'.\n" | cmp -s - "$work/err" ||
    fail "a bad argument printed more than its two lines: $(head -c 300 "$work/err")"
expect 2 err "unknown argument 'extra'" -- "$game" --career extra

mkdir -p "$work/play" "$work/tmp" "$work/empty"
cp "$content" "$work/play/vkDatabase.sqlite"
printf '3\n' >"$work/quit.txt"
export TMPDIR="$work/tmp"
expect 0 out "usage: vkreplay" -- "$replay" --help
expect 0 out "^vkreplay [0-9]" -- "$replay" --version
expect 2 err "usage: vkreplay" -- "$replay" --bogus 1 "$work/quit.txt" "$work/play"
expect 2 err "is not a number" -- "$replay" seven "$work/quit.txt" "$work/play"
expect 2 err "usage: vkreplay" -- "$replay" -5 "$work/quit.txt" "$work/play"
expect 2 err "is not a number" -- "$replay" 99999999999 "$work/quit.txt" "$work/play"
expect 2 err "cannot read the input file" -- "$replay" 1 "$work/missing.txt" "$work/play"
expect 2 err "holds no vkDatabase.sqlite" -- "$replay" 1 "$work/quit.txt" "$work/empty"
expect 2 err "expected SEED" -- "$replay" 1 "$work/quit.txt"
expect 2 err "is a folder" -- "$replay" 1 "$work/empty" "$work/play"
mkdir -p "$work/broken"
printf 'not a database, only text that is long enough to look like one\n' >"$work/broken/vkDatabase.sqlite"
expect 1 err "is not a database" -- "$replay" 1 "$work/quit.txt" "$work/broken"
expect 1 err "is not a database" -- sh -c "cd '$work/broken' && exec '$game'"
expect 0 out "1) New Game" -- "$replay" 1 "$work/quit.txt" "$work/play"
expect 0 out "1) New Game" -- "$replay" --career 1 "$work/quit.txt" "$work/play"
expect 0 out "||          Career           ||" -- "$replay" --career 1 "$work/quit.txt" "$work/play"
"$replay" 1 "$work/quit.txt" "$work/play" | grep -q "Career" && fail "the written rules showed the career title"
(cd "$work/play" && printf '3\n' | "$game" --career 2>/dev/null) | grep -q "||          Career           ||" ||
    fail "the game started with --career showed no career title"
[ -z "$(ls -A "$work/tmp")" ] || fail "scratch folders left behind: $(ls "$work/tmp")"

# Piped input is read exactly as given: a pause takes nothing from it. Continue
# without a save pauses on its message; the 3 after it still quits, with the
# quit's own pause.
mkdir -p "$work/piped"
cp "$content" "$work/piped/vkDatabase.sqlite"
(cd "$work/piped" && printf '2\n3\n' | "$game" >"$work/piped.out" 2>"$work/piped.err")
status=$?
[ "$status" -eq 0 ] || fail "the piped session exited $status"
pauses=$(grep -o "Press any key to continue" "$work/piped.out" | wc -l)
[ "$pauses" -eq 2 ] || fail "the piped session paused $pauses times, not 2 (was input after a pause dropped?)"
[ ! -s "$work/piped.err" ] || fail "the piped session wrote to stderr: $(head -c 200 "$work/piped.err")"

# A replay stopped by a signal (as `timeout` stops it) still removes its
# scratch folder. The input keeps the start menu busy for a long time.
awk 'BEGIN { for (i = 0; i < 3000000; i++) print 2 }' >"$work/long.txt"
"$replay" 1 "$work/long.txt" "$work/play" >/dev/null 2>&1 &
pid=$!
sleep 1
kill -TERM "$pid" 2>/dev/null || fail "the long replay ended before the signal"
wait "$pid"
status=$?
[ "$status" -eq 143 ] || fail "the signalled replay exited $status, not 143"
[ -z "$(ls -A "$work/tmp")" ] || fail "a signalled replay left $(ls "$work/tmp")"
[ ! -e "$work/play/vkSave.sqlite" ] || fail "the replay changed its play folder"

[ "$failures" -eq 0 ] && echo "command lines: ok"
exit $((failures > 0))
