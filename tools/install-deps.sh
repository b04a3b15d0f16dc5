#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
# Usage: tools/install-deps.sh [play|test|bench|match]
set -e

packages="cmake make g++ g++-mingw-w64-x86-64-posix wine64 python3"
if [ "${1:-test}" != play ]; then
    packages="$packages libgtest-dev googletest xvfb xdotool imagemagick x11-utils openbox"
fi
# The speed benchmarks compare with Stockfish.
if [ "${1:-test}" = bench ]; then
    packages="$packages stockfish"
fi
# The opponents and the GUI of tools/match.py and tools/xboard-match.sh.
if [ "$1" = match ]; then
    packages="$packages stockfish xboard polyglot"
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
