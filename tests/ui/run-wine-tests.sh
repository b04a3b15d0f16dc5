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

find_tool() {
    for candidate in "$@"; do
        if [ -x "$candidate" ]; then echo "$candidate"; return 0; fi
        found="$(command -v "$candidate" 2>/dev/null)" && { echo "$found"; return 0; }
    done
    return 1
}
wine="$(find_tool /usr/lib/wine/wine64 wine64 wine)" || { echo "no Wine loader found" >&2; exit 2; }
wineserver="$(find_tool /usr/lib/wine/wineserver64 wineserver64 wineserver)" || { echo "no wineserver found" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# An X server on a display nobody uses: Xvfb picks it and tells us.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# A private prefix. Without a window manager, Wine waits two seconds for each
# window it hides unless it manages the windows itself. No Mono or Gecko
# install dialogs.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 120 "$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
# The server stays up between the programs.
"$wineserver" -p

failed=0
echo "=== in-process tests (chess_ui_tests.exe) on $DISPLAY"
(cd "$build" && timeout 600 "$wine" ./chess_ui_tests.exe --gtest_shuffle </dev/null) || failed=1
echo "=== end-to-end test (chess.exe)"
CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/e2e.py" "$build" </dev/null || failed=1
for mode in play resized dpi; do
    echo "=== end-to-end test of the board: $mode (chess.exe)"
    CHESS_WINE="$wine" timeout 300 python3 "$here/e2e/board_e2e.py" "$build" "$mode" </dev/null || failed=1
done
echo "=== end-to-end test of the colours (chess.exe)"
CHESS_WINE="$wine" timeout 300 "$here/test_dialogs_e2e.sh" "$build" </dev/null || failed=1

[ "$failed" -eq 0 ] && echo "Windows program tests: passed" || echo "Windows program tests: FAILED"
exit "$failed"
