#!/bin/sh
# Installs what is missing, builds chess.exe and starts it under Wine.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh play
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win -j "$(nproc)"
exec tools/run-chess.sh build-win
