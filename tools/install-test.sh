#!/bin/sh
# The release's install test under Wine, in an X server and a fresh prefix of
# its own: tests/ui/e2e/install_e2e.py over the installer tools/release.sh
# made. Builds nothing.
# Usage: tools/install-test.sh SETUP_EXE WINDOWS_BUILD_DIR (holding window_probe.exe)
set -u
if [ $# -ne 2 ] || [ ! -f "$1" ] || [ ! -f "$2/window_probe.exe" ]; then
    echo "usage: $0 SETUP_EXE WINDOWS_BUILD_DIR (holding window_probe.exe)" >&2
    exit 2
fi
setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
build="$(cd "$2" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
wine="$(command -v /usr/lib/wine/wine64 || command -v wine64 || command -v wine)" || { echo "no Wine loader" >&2; exit 2; }
wineserver="$(command -v /usr/lib/wine/wineserver64 || command -v wineserver64 || command -v wineserver)" ||
    { echo "no wineserver" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# A fresh prefix, as a new machine has; no Mono or Gecko install dialogs, and
# no window manager to wait for.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 120 "$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
"$wineserver" -p

CHESS_WINE="$wine" timeout 600 python3 "$here/../tests/ui/e2e/install_e2e.py" "$setup" "$build" </dev/null
