#!/bin/sh
# Starts chess.exe under Wine on the current display; the opening book
# verolt.book.txt lies beside it in the build folder.
# Usage: tools/run-chess.sh WINDOWS_BUILD_DIR
set -e
if [ $# -ne 1 ] || [ ! -f "$1/chess.exe" ]; then
    echo "usage: $0 WINDOWS_BUILD_DIR (holding chess.exe)" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
[ -f "$build/verolt.book.txt" ] || echo "note: no verolt.book.txt beside chess.exe; the program will say so" >&2
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: start it from a graphical session" >&2; exit 2; }
for wine in /usr/lib/wine/wine64 wine64 wine; do
    if [ -x "$wine" ] || command -v "$wine" >/dev/null 2>&1; then
        cd "$build"
        WINEDEBUG="${WINEDEBUG:--all}" exec "$wine" ./chess.exe
    fi
done
echo "Wine is not installed (Debian: apt-get install wine64)" >&2
exit 2
