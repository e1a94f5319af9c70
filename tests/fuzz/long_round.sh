#!/bin/sh
# The long fuzz round of `make fuzz` where clang's libFuzzer is missing: the
# test suite's ten fuzz shards (eight under the written rules, two under the
# career rules), spread over up to JOBS test processes that
# run side by side, each shard running as many inputs as fit in its share of
# SECONDS. Prints what every shard ran; fails when any shard fails (the
# failing input is kept in tests/fuzz/regressions/).
# Usage: long_round.sh VK_TESTS SECONDS JOBS
set -u
tests=$1
seconds=$2
jobs=$3
shards=10
processes=$(( jobs < shards ? jobs : shards ))
[ "$processes" -ge 1 ] || processes=1
# Each process runs shards/processes shards one after the other.
per_shard=$(( seconds * processes / shards ))
[ "$per_shard" -ge 1 ] || per_shard=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "fuzz round: $shards shards in $processes processes, $per_shard s per shard"
pids=""
i=0
while [ "$i" -lt "$processes" ]; do
    VK_FUZZ_SECONDS_PER_SHARD=$per_shard GTEST_TOTAL_SHARDS=$processes GTEST_SHARD_INDEX=$i \
        "$tests" --gtest_filter='Shards/FuzzRound.*:Shards/CareerFuzzRound.*:FuzzRegressions.*' >"$logs/$i.log" 2>&1 &
    pids="$pids $!"
    i=$((i + 1))
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
grep -h -E "^(career )?fuzz shard" "$logs"/*.log | sort
total=$(grep -h -E "^(career )?fuzz shard" "$logs"/*.log |
    sed -E 's/.*: ([0-9]+) inputs.*/\1/' | awk '{ n += $1 } END { print n + 0 }')
echo "fuzz round: $total inputs"
if [ "$status" -ne 0 ]; then
    for log in "$logs"/*.log; do grep -q "FAILED" "$log" && cat "$log"; done
    echo "fuzz round: FAILED"
fi
exit "$status"
