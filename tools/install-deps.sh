#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
# Usage: tools/install-deps.sh [play|test|release|bench|match]  (match: what tools/match.py plays against)
set -e

packages="cmake make g++ g++-mingw-w64-x86-64-posix wine64 python3"
if [ "${1:-test}" != play ]; then
    packages="$packages libgtest-dev googletest xvfb xdotool imagemagick x11-utils openbox xclip tesseract-ocr clang libclang-rt-dev"
fi
# The release: its zip and its installer (tools/release.sh, also run by CI).
if [ "${1:-test}" = test ] || [ "${1:-test}" = release ]; then
    packages="$packages zip nsis"
fi
# The speed benchmarks and the strength matches compare with Stockfish and toga2.
if [ "${1:-test}" = bench ] || [ "${1:-test}" = match ]; then
    packages="$packages stockfish toga2"
fi
# The GUI of tools/xboard-match.sh.
if [ "$1" = match ]; then
    packages="$packages xboard polyglot"
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Node may come from elsewhere than Debian (with npm built in): the commands count.
if [ "${1:-test}" = test ] && ! { command -v node && command -v npm; } >/dev/null 2>&1; then
    missing="$missing nodejs npm"
fi

if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "Installing:$missing"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
fi

# chess.js from npm, an independent reader of the PGN the program writes,
# kept where tests/ui/e2e/e2e.py looks for it.
if [ "${1:-test}" = test ]; then
    chessjs="${CHESS_JS_FOLDER:-${XDG_CACHE_HOME:-$HOME/.cache}/chess-tests}"
    if [ ! -f "$chessjs/node_modules/chess.js/package.json" ]; then
        mkdir -p "$chessjs"
        npm install --silent --no-audit --no-fund --prefix "$chessjs" chess.js@1
    fi
fi
