#!/bin/sh
# `make run` in a fresh build folder builds the game and its content database
# and nothing else (no tests, no benchmarks, no tools), and with piped input
# the start menu is the first thing printed: no build output, no
# "Entering directory" lines. `make run ARGS=--career` and `make career`
# start the career rules, and `make package` in that folder adds only what
# the package holds.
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

# `make run ARGS=--career` and `make career` start the career rules.
for target in "run ARGS=--career" career; do
    # shellcheck disable=SC2086 # the words are make's arguments
    printf '3\n' | (cd "$source" && exec make $target BUILD="$work/build" PLAY="$work/play" JOBS=2 \
        CMAKE_OPTS="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0") >"$work/out" 2>"$work/err" ||
        fail "make $target exited $?: $(head -n 5 "$work/err")"
    grep -q "||          Career           ||" "$work/out" || fail "make $target showed no career title"
done

# `make package` in the same folder builds what the package holds and
# nothing more: still no test, benchmark or tool binary.
(cd "$source" && exec make package BUILD="$work/build" JOBS=2 \
    CMAKE_OPTS="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0") >"$work/package.log" 2>&1 ||
    { fail "make package failed"; tail -n 20 "$work/package.log"; }
ls "$work/build"/varkanthorium_*_amd64.deb >/dev/null 2>&1 || fail "make package made no .deb"
for extra in vk_tests vk_bench vk_seeded_game vkreplay; do
    [ -e "$work/build/$extra" ] && fail "make package built $extra, which the package does not hold"
done

[ "$failures" -eq 0 ] && echo "make run: ok"
exit $((failures > 0))
