#!/bin/sh
# Talks UCI to a chess-engine binary as a GUI does and checks the answers
# that matter (tools/engine-transcripts.py). With --wine, the Windows build's
# chess-engine.exe runs under Wine in a prefix of its own.
set -e
here="$(dirname "$0")"
if [ "$1" != "--wine" ]; then
    exec python3 "$here/engine-transcripts.py" "$1"
fi
engine="$2"
wine="$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)"
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
timeout 120 "$wine" wineboot --init </dev/null >/dev/null 2>&1
# A console program needs no display.
python3 "$here/engine-transcripts.py" "$wine" "$engine"
