#!/bin/sh
# Plays chess-engine in xboard, through polyglot, against Debian's stockfish
# (also through polyglot), in an Xvfb server of its own, and prints each
# game's result and the protocol complaints found in xboard's log.
# Usage: tools/xboard-match.sh ENGINE [GAMES] [SECONDS-PER-GAME]
set -e
engine="$(realpath "$1")"
games="${2:-10}"
seconds="${3:-30}"
export PATH="$PATH:/usr/games"
work="$(mktemp -d)"
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
cd "$work"
timeout $((games * seconds * 3 + 120)) xboard -fcp "$engine" -fd "$(dirname "$engine")" -fUCI -scp stockfish -sUCI \
    -mm -matchGames "$games" -tc "0:$seconds" -inc 0 -sgf "$work/games.pgn" -xexit -popupExitMessage false \
    -autoCallFlag true -debug -nameOfDebugFile "$work/xboard.debug" >/dev/null 2>&1 || true
# One line per game: White, the result and how the game ended.
awk '/^\[White /{white=$2" "$3; gsub(/[]"]/, "", white)} /^\[Result /{result=$2; gsub(/[]"]/, "", result)}
     match($0, /\{[^}]*\} *(1-0|0-1|1\/2-1\/2|\*)$/) {print white, result, substr($0, RSTART, RLENGTH)}' "$work/games.pgn"
finished="$(grep -c '^\[Result "[^*]' "$work/games.pgn" || true)"
echo "games finished: $finished of $games"
# What would be a protocol fault: an illegal move, an engine that died or
# an error either side reported.
complaints="$(grep -ci 'illegal move\|engine.*died\|crash\|unknown command\|error' "$work/xboard.debug" || true)"
grep -i 'illegal move\|engine.*died\|crash\|unknown command\|error' "$work/xboard.debug" | head -20 || true
echo "protocol complaints in the log: $complaints"
[ "$complaints" -eq 0 ] && [ "$finished" -eq "$games" ]
