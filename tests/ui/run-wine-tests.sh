#!/bin/sh
# Runs the Windows program's tests under Wine in an X server of their own:
# the in-process tests (chess_ui_tests.exe) and the end-to-end test of
# chess.exe with real clicks and screenshots. Builds nothing.
# Usage: tests/ui/run-wine-tests.sh WINDOWS_BUILD_DIR
set -u
if [ $# -ne 1 ] || [ ! -f "$1/chess_ui_tests.exe" ] || [ ! -f "$1/chess.exe" ]; then
    echo "usage: $0 WINDOWS_BUILD_DIR (holding chess.exe and chess_ui_tests.exe)" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/wine-session.sh"

failed=0
echo "=== in-process tests (chess_ui_tests.exe) on $DISPLAY"
(cd "$build" && timeout 600 "$wine" ./chess_ui_tests.exe --gtest_shuffle </dev/null) || failed=1
echo "=== end-to-end test (chess.exe)"
CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/e2e.py" "$build" </dev/null || failed=1
echo "=== end-to-end test of a game under a clock (chess.exe)"
CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/clock_e2e.py" "$build" </dev/null || failed=1
echo "=== end-to-end test of the live analysis (chess.exe)"
CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/analysis_e2e.py" "$build" </dev/null || failed=1
echo "=== end-to-end test of Analyse Game (chess.exe)"
CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/analyse_game_e2e.py" "$build" </dev/null || failed=1
for mode in play resized dpi; do
    echo "=== end-to-end test of the board: $mode (chess.exe)"
    CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/board_e2e.py" "$build" "$mode" </dev/null || failed=1
done
echo "=== end-to-end test of the colours (chess.exe)"
CHESS_WINE="$wine" timeout 300 "$here/test_dialogs_e2e.sh" "$build" </dev/null || failed=1

[ "$failed" -eq 0 ] && echo "Windows program tests: passed" || echo "Windows program tests: FAILED"
exit "$failed"
