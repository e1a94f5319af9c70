#!/bin/sh
# `make run` in a fresh build folder builds the game and its content database
# and nothing else (no tests, no benchmarks, no tools), and with piped input
# the start menu is the first thing printed: no build output, no
# "Entering directory" lines.
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A make started by the test runner must not join an outer make's job server.
unset MAKEFLAGS MFLAGS MAKELEVEL
# An unoptimised build without debug information: what is built is the
# point here, not how fast it runs.
printf '3\n' | (cd "$source" && exec make run BUILD="$work/build" PLAY="$work/play" JOBS=2 \
    CMAKE_OPTS="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0") >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || { fail "make run exited $status"; cat "$work/err"; }

# The game's own first lines: an empty line, then the start menu's frame.
printf '\n||===========================||\n' >"$work/start"
head -c "$(wc -c <"$work/start")" "$work/out" | cmp -s - "$work/start" ||
    fail "the output does not begin with the start menu: $(head -n 3 "$work/out")"
grep -q "Entering directory" "$work/out" "$work/err" && fail "build chatter: Entering directory"
[ -s "$work/err" ] && fail "make run wrote to standard error: $(head -n 5 "$work/err")"
grep -q "3) Quit" "$work/out" || fail "the start menu was not shown"

for built in varkanthorium vkDatabase.sqlite; do
    [ -e "$work/build/$built" ] || fail "make run did not build $built"
done
for extra in vk_tests vk_bench vk_seeded_game vkreplay; do
    [ -e "$work/build/$extra" ] && fail "make run built $extra, which it does not run"
done
[ -f "$work/play/vkDatabase.sqlite" ] || fail "the content database was not copied to the play folder"

[ "$failures" -eq 0 ] && echo "make run: ok"
exit $((failures > 0))
