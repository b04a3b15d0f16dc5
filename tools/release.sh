#!/bin/sh
# Builds the Windows release from the committed tree (HEAD, in a fresh folder,
# so that nothing of a working tree or its build folders gets in):
#   dist/chess-<version>-win64.zip   chess.exe, chess-engine.exe, the book,
#                                    README.txt and LICENSE.txt
#   dist/chess-<version>-setup.exe   the NSIS installer of the same files
# The version is the project's version in CMakeLists.txt. Prints the sizes.
# Usage: tools/release.sh
set -eu
cd "$(dirname "$0")/.."
root="$(pwd)"
tools/install-deps.sh release
jobs="${RELEASE_JOBS:-4}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/source"
git archive --format=tar HEAD | tar -x -C "$work/source"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "release: building $(git rev-parse --short HEAD); changes not committed are left out" >&2

cmake -S "$work/source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" -j "$jobs" --target chess chess-engine >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build/CMakeCache.txt")"
[ -n "$version" ] || { echo "release: no project version in the build" >&2; exit 1; }

# Windows line ends for the texts a user opens in Notepad.
stage="$work/chess-$version"
mkdir "$stage"
for program in chess chess-engine; do
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$work/build/$program.exe"
done
cp "$work/source/resources/verolt.book.txt" "$stage/"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$work/source/resources/release/README.txt" >"$stage/README.txt"
sed -e 's/$/\r/' "$work/source/LICENSE" >"$stage/LICENSE.txt"

mkdir -p dist
zip_file="dist/chess-$version-win64.zip"
setup_file="dist/chess-$version-setup.exe"
rm -f "$zip_file" "$setup_file"
(cd "$work" && zip -q -r -X "$root/$zip_file" "chess-$version")

# The installer's own icon is the program's.
cp "$work/build/resources/chess.ico" "$stage/chess.ico"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$root/$setup_file" "$work/source/tools/chess.nsi"

for file in "$zip_file" "$setup_file"; do
    echo "$file: $(wc -c <"$file" | tr -d ' ') bytes"
done
