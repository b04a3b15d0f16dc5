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
. "$here/../tests/ui/wine-session.sh"

CHESS_WINE="$wine" timeout 600 python3 "$here/../tests/ui/e2e/install_e2e.py" "$setup" "$build" </dev/null
