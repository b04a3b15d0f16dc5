#!/bin/sh
# The engine's signatures: `bench` must count the nodes the README states,
# with the selective search (the default) and with the classic one.
# A change of search or evaluation that alters a count updates the README,
# and its commit message says "Bench: N" (or "Classic bench: N").
# Usage: tools/check-bench.sh ENGINE
set -e
cd "$(dirname "$0")/.."
engine="${1:?usage: tools/check-bench.sh ENGINE}"
check() {
    label="$1"
    setup="$2"
    expected="$(sed -n "s/^    $label: \([0-9][0-9]*\)\$/\1/p" README.md)"
    [ -n "$expected" ] || { echo "README.md states no bench signature ('    $label: N')" >&2; exit 1; }
    counted="$(printf '%bbench\nquit\n' "$setup" | "$engine" | sed -n 's/^Nodes searched: \([0-9][0-9]*\)$/\1/p')"
    if [ "$counted" != "$expected" ]; then
        echo "$label: bench counted ${counted:-nothing}, the README states $expected" >&2
        exit 1
    fi
    echo "$label signature $counted"
}
check "Bench" ""
check "Classic bench" "setoption name Classic Search value true\n"
