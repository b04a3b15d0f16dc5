#!/bin/sh
# Talks UCI to a chess-engine binary and checks the answers that matter.
set -e
engine="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/in"
"$engine" <"$work/in" >"$work/out" &
exec 3>"$work/in"
printf 'uci\nsetoption name UCI_Elo value 5000\nisready\nposition startpos\ngo perft 4\nposition startpos moves e2e4 e7e5 g1f3 b8c6 f1b5\neval\n' >&3
printf 'position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3\n' >&3
# Out-of-range numbers of go must still give a move.
printf 'position startpos moves e2e4\ngo wtime 1000 btime 1000 binc 9223372036854775807 movestogo 99999999999999999999\n' >&3
# Both searches answer before quit, which would end a running one at once.
for _ in $(seq 600); do
    [ "$(grep -c '^bestmove' "$work/out")" -ge 2 ] && break
    sleep 0.1
done
# A search from a position scores it as if nothing had come before it.
printf 'bench 3\nbench 3\nquit\n' >&3
exec 3>&-
wait
out="$(cat "$work/out")"
expect() {
    echo "$out" | grep -q "$1" && return 0
    echo "chess-engine: no line matching '$1' in:"; echo "$out"; exit 1
}
expect '^uciok$'
expect '^option name UCI_LimitStrength type check default false$'
expect '^option name UCI_Elo type spin default 1500 min 800 max 1800$'
expect '^info string UCI_Elo takes a number from 800 to 1800, not 5000$'
expect '^readyok$'
expect '^Nodes searched: 197281$'
expect '^eval -12$'
expect '^bestmove a1a8'
# The mated side's illegal answer is not part of the line.
expect '^info depth 1 score mate 1 .* pv a1a8$'
[ "$(echo "$out" | grep -c '^bestmove')" -eq 2 ] || { echo "chess-engine: not two bestmove lines"; exit 1; }
benches="$(echo "$out" | grep -A1 '^Total time' | grep '^Nodes searched' | sort -u | wc -l)"
[ "$benches" -eq 1 ] || { echo "chess-engine: bench twice gave different node counts:"; echo "$out" | grep -A1 '^Total time'; exit 1; }
echo "chess-engine answers uci (with its strength options), isready, perft 4, eval and a mate in one, go with out-of-range numbers, and bench repeats"
