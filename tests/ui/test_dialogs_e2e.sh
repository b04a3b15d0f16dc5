#!/bin/sh
# End-to-end test of the colour preferences: chess.exe under Wine in a real X
# server, driven by keys, checked on screenshots and on chess.ini.
#   1. no chess.ini: the background is the default brown;
#   2. Colors > Window Background, one radio button up (Dark Pink), OK: the
#      screenshot shows the new colour;
#   3. E&xit writes it to chess.ini and the next run starts with it;
#   4. Default Colors, then E&xit, writes the nine defaults.
# Usage: test_dialogs_e2e.sh BUILD_DIR [SHOT_DIR]
# Uses DISPLAY, WINEPREFIX and CHESS_WINE (the Wine loader) when set, else
# starts its own Xvfb and prefix and looks for Wine itself.
set -eu
build="$(cd "$1" && pwd)"
shots="${2:-$build/e2e-shots}"
mkdir -p "$shots"
wine="${CHESS_WINE:-$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)}"
wineserver="$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)"
export WINEDEBUG=-all

work="$(mktemp -d)"
xvfb_pid=""
chess_pid=""
own_prefix=""
cleanup() {
    [ -n "$chess_pid" ] && kill "$chess_pid" 2>/dev/null || true
    [ -n "$own_prefix" ] && "$wineserver" -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    display=:$(( $$ % 200 + 300 ))
    Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    sleep 1
fi
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$work/prefix"
    own_prefix=1
    "$wine" wineboot --init >/dev/null 2>&1
    # Without a window manager, managed windows wait for it on every hide.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi
ini="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Chess/chess.ini"
rm -f "$ini"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_chess() {
    (cd "$work" && exec "$wine" "$build/chess.exe") &
    chess_pid=$!
    window=""
    for _ in $(seq 1 100); do
        window="$(xdotool search --onlyvisible --name '^Chess$' 2>/dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no Chess window"; exit 1; }
    sleep 1
}

# Keys to the main window and the menus and dialogs it opens, one at a time.
keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.4
    done
}

exit_chess() {
    keys alt+f x
    for _ in $(seq 1 50); do
        kill -0 "$chess_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$chess_pid" 2>/dev/null && fail "chess.exe did not exit"
    wait "$chess_pid" 2>/dev/null || true
    chess_pid=""
}

# Colours of the background from a screenshot, as #RRGGBB: right of the
# board, where nothing is drawn on it, and at the left end of the status
# line, inside the first status window (drawn over the background brush).
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 | sed 's/.*#\([0-9A-Fa-f]\{6\}\).*/#\1/'
}

expect_background() {
    shot="$shots/$1.png"
    import -window "$window" "$shot"
    height="$(identify -format '%h' "$shot")"
    board="$(pixel "$shot" 488 250)"
    status="$(pixel "$shot" 6 $((height - 10)))"
    [ "$board" = "$2" ] || fail "$1: background $board, expected $2"
    [ "$status" = "$2" ] || fail "$1: status line background $status, expected $2"
}

expect_ini() {
    # The [Chess] section: the colours (other sections keep other settings).
    # The program keeps the file in UTF-16.
    got="$(iconv -f UTF-16 -t UTF-8 "$ini" 2>/dev/null | tr -d '\r' | grep -v '^$' | awk '/^\[/ { keep = $0 == "[Chess]" } keep' | tr '\n' ' ')"
    [ "$got" = "$1" ] || fail "chess.ini: '$got', expected '$1'"
}

defaults="[Chess] BackGround=00408080 BlackSquare=00008000 WhiteSquare=00C0C0C0 BlackPiece=000000FF WhitePiece=00FFFFFF Text=00000000 LastMove=0000FFFF Check=00FF00FF Arrow=00FF0000 "

start_chess
expect_background no-ini "#808040"
# Window Background is the first item; the dialog focuses the marked colour
# (Brown); one up is Dark Pink, 0x008000FF, which space marks.
keys alt+c Return Up space Return
sleep 0.5
expect_background colour-change "#FF0080"
exit_chess
expect_ini "[Chess] BackGround=008000FF BlackSquare=00008000 WhiteSquare=00C0C0C0 BlackPiece=000000FF WhitePiece=00FFFFFF Text=00000000 LastMove=0000FFFF Check=00FF00FF Arrow=00FF0000 "

start_chess
expect_background next-run "#FF0080"
# Default Colors is the last item of the popup.
keys alt+c Up Return
sleep 0.5
expect_background default-colours "#808040"
exit_chess
expect_ini "$defaults"

if [ "$failures" -eq 0 ]; then
    echo "colour e2e: passed (screenshots in $shots)"
else
    echo "colour e2e: $failures failed (screenshots in $shots)"
    exit 1
fi
