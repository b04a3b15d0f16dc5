#!/bin/bash
# Builds the libFuzzer harnesses of the readers (tests/fuzz) with clang and
# runs them, at most FUZZ_JOBS (6) at once, each for the given seconds (60
# unless told). Each grows its corpus in build-fuzz/corpus/<name> from the
# seeds in tests/fuzz/corpus/<name>; an input that faults is kept in
# build-fuzz/faults/<name>/. With 0 seconds every harness only runs over its
# seeds, as tools/test.sh does.
# Usage: tools/fuzz.sh [seconds]
set -e
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-6}"
tools/install-deps.sh test
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCHESS_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j "$(nproc)"

harnesses="savefile search book fen ini uci pgn pgn_games san"
failed=0
if [ "$seconds" -eq 0 ]; then
    for name in $harnesses; do
        if build-fuzz/fuzz_$name tests/fuzz/corpus/$name/* >build-fuzz/seeds-$name.log 2>&1; then
            echo "$name: $(ls tests/fuzz/corpus/$name | wc -l) seeds passed"
        else
            echo "$name: FAULT (build-fuzz/seeds-$name.log)"
            failed=1
        fi
    done
    exit $failed
fi

run() {
    name="$1"
    mkdir -p build-fuzz/corpus/$name build-fuzz/faults/$name
    # Saved games of a long record need room beyond the default length.
    case $name in savefile|search) length=16384 ;; *) length=4096 ;; esac
    if build-fuzz/fuzz_$name -max_total_time="$seconds" -timeout=30 -max_len=$length -print_final_stats=1 \
        -artifact_prefix=build-fuzz/faults/$name/ build-fuzz/corpus/$name tests/fuzz/corpus/$name \
        >build-fuzz/fuzz-$name.log 2>&1; then
        result="no fault"
    else
        result="FAULT (build-fuzz/fuzz-$name.log)"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build-fuzz/fuzz-$name.log)
    echo "$name: ${runs:-0} inputs in $seconds s, $result"
    [ "$result" = "no fault" ]
}

running=0
for name in $harnesses; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run "$name" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
