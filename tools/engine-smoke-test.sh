#!/bin/sh
# Talks UCI to a chess-engine binary and checks the answers that matter.
set -e
engine="$1"
out="$( (printf 'uci\nisready\nposition startpos\ngo perft 4\nposition startpos moves e2e4 e7e5 g1f3 b8c6 f1b5\neval\nposition fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3\n'; sleep 2; printf 'quit\n') | "$engine")"
echo "$out" | grep -q '^uciok$'
echo "$out" | grep -q '^readyok$'
echo "$out" | grep -q '^Nodes searched: 197281$'
echo "$out" | grep -q '^eval -12$'
echo "$out" | grep -q '^bestmove a1a8'
echo "chess-engine answers uci, isready, perft 4, eval and a mate in one"
