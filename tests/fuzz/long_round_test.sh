#!/bin/sh
# The long fuzz round of `make fuzz` without clang (long_round.sh) runs every
# fuzz shard of the suite for its share of the time and reports what each ran:
# ten shard lines, each with at least one input, a total that is their sum,
# and a round that lasts about the time it was given.
# Usage: long_round_test.sh LONG_ROUND_SCRIPT VK_TESTS
set -u
script=$1
tests=$2
seconds=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start=$(date +%s)
sh "$script" "$tests" "$seconds" 2 >"$work/out" 2>&1
status=$?
elapsed=$(( $(date +%s) - start ))
cat "$work/out"

[ "$status" -eq 0 ] || fail "the round exited $status"
shards=$(grep -cE '^(career )?fuzz shard [0-9]+: [0-9]+ inputs in ' "$work/out")
[ "$shards" -eq 10 ] || fail "$shards shard lines, not 10"
empty=$(grep -cE '^(career )?fuzz shard [0-9]+: 0 inputs' "$work/out")
[ "$empty" -eq 0 ] || fail "$empty shards ran no input"
sum=$(sed -nE 's/^(career )?fuzz shard [0-9]+: ([0-9]+) inputs.*/\2/p' "$work/out" | awk '{ n += $1 } END { print n + 0 }')
total=$(sed -nE 's/^fuzz round: ([0-9]+) inputs$/\1/p' "$work/out")
[ -n "$total" ] || fail "no total line"
[ "${total:-0}" -eq "$sum" ] || fail "the total ${total:-none} is not the sum $sum of the shards"
[ "$sum" -gt 10 ] || fail "only $sum inputs in the whole round"
[ "$elapsed" -ge $((seconds - 1)) ] || fail "the round took $elapsed s of its $seconds s"

[ "$failures" -eq 0 ] && echo "long fuzz round: ok"
exit $((failures > 0))
