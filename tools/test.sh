#!/bin/sh
# Installs what is missing, builds everything and runs every test:
# the core's unit tests, chess-engine's smoke test and random interleavings of its
# commands natively under AddressSanitizer and UndefinedBehaviorSanitizer,
# the search tests (searches on several threads among them) under ThreadSanitizer,
# the plain native build with the smoke test, the same smoke test of
# chess-engine.exe under Wine, the Windows program's tests in a real window under
# Wine in Xvfb, and the fuzz harnesses over their seeds.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs="$(nproc)"
passed=0
failed=0
step() {
    name="$1"; shift
    echo "=== $name"
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "=== $name FAILED"; fi
}

step "layers" python3 tools/check-layers.py

cmake -S . -B build-asan -DCHESS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
step "unit tests (ASan, UBSan)" ctest --test-dir build-asan --output-on-failure -j "$jobs"
step "chess-engine smoke test (ASan, UBSan)" tools/engine-smoke-test.sh build-asan/chess-engine
step "chess-engine random interleaving (ASan, UBSan)" python3 tools/engine-interleaving.py build-asan/chess-engine

cmake -S . -B build-tsan -DCHESS_TSAN=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-tsan -j "$jobs" --target chess_tests_search
step "search tests (ThreadSanitizer)" env TSAN_OPTIONS=halt_on_error=1 build-tsan/chess_tests_search --gtest_shuffle

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
step "chess-engine smoke test" tools/engine-smoke-test.sh build/chess-engine
step "bench signature" tools/check-bench.sh build/chess-engine

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win -j "$jobs"
step "chess-engine.exe smoke test under Wine" tools/engine-smoke-test.sh --wine build-win/chess-engine.exe
step "Windows program under Wine" tests/ui/run-wine-tests.sh build-win

step "fuzz harnesses over their seeds" tools/fuzz.sh 0

echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
