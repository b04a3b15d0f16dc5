#!/bin/sh
# Talks UCI to a chess-engine binary and checks the answers that matter.
set -e
engine="$1"
out="$(printf 'uci\nisready\nposition startpos\ngo perft 4\nquit\n' | "$engine")"
echo "$out" | grep -q '^uciok$'
echo "$out" | grep -q '^readyok$'
echo "$out" | grep -q '^Nodes searched: 197281$'
echo "chess-engine answers uci, isready and perft 4"
