#!/bin/sh
# Talks UCI to a chess-engine binary and checks the answers that matter.
set -e
engine="$1"
out="$( (printf 'uci\nisready\nposition startpos\ngo perft 4\nposition startpos moves e2e4 e7e5 g1f3 b8c6 f1b5\neval\nposition fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3\nposition startpos moves e2e4\ngo wtime 1000 btime 1000 binc 9223372036854775807 movestogo 99999999999999999999\n'; sleep 2; printf 'quit\n') | "$engine")"
echo "$out" | grep -q '^uciok$'
echo "$out" | grep -q '^readyok$'
echo "$out" | grep -q '^Nodes searched: 197281$'
echo "$out" | grep -q '^eval -12$'
echo "$out" | grep -q '^bestmove a1a8'
# The mated side's illegal answer is not part of the line.
echo "$out" | grep -q '^info depth 1 score mate 1 .* pv a1a8$'
# Out-of-range numbers of go still give a move.
echo "$out" | grep -c '^bestmove' | grep -q '^2$'
echo "chess-engine answers uci, isready, perft 4, eval and a mate in one, and go with out-of-range numbers"
