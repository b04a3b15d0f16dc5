#!/bin/sh
# The engine's signature: `bench` must count the nodes the README states.
# A change of search or evaluation that alters the count updates the README,
# and its commit message says "Bench: N".
# Usage: tools/check-bench.sh ENGINE
set -e
cd "$(dirname "$0")/.."
engine="${1:?usage: tools/check-bench.sh ENGINE}"
expected="$(sed -n 's/^    Bench: \([0-9][0-9]*\)$/\1/p' README.md)"
[ -n "$expected" ] || { echo "README.md states no bench signature ('    Bench: N')" >&2; exit 1; }
counted="$(printf 'bench\nquit\n' | "$engine" | sed -n 's/^Nodes searched: \([0-9][0-9]*\)$/\1/p')"
if [ "$counted" != "$expected" ]; then
    echo "bench counted ${counted:-nothing}, the README states $expected" >&2
    exit 1
fi
echo "bench signature $counted"
