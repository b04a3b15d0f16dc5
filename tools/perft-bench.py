#!/usr/bin/env python3
"""perftbench of chess-engine against Stockfish's go perft, side by side.

Usage: tools/perft-bench.py [--depth D] [--runs N] [--engine build/chess-engine]
                            [--stockfish /usr/games/stockfish]

Runs, alternately and N times each, chess-engine's `perftbench D` (the start
position; the engine times its own walk) and Stockfish's `go perft D` from the
start position (timed here, from the command to the total, so it includes
Stockfish's output of its root moves). Prints every run, the medians and the
ratio chess-engine / Stockfish.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def engine_ms(engine, depth):
    result = subprocess.run([engine], input="perftbench %d\nquit\n" % depth, capture_output=True, text=True,
                            timeout=600)
    words = result.stdout.split()
    # "perft D from the start position: N leaf nodes in T ms, ..."
    return int(words[words.index("leaf") - 1]), int(words[words.index("ms,") - 1])


def stockfish_ms(stockfish, depth):
    process = subprocess.Popen([stockfish], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    process.stdin.write("uci\nisready\n")
    process.stdin.flush()
    for line in process.stdout:
        if line.strip() == "readyok":
            break
    start = time.monotonic()
    process.stdin.write("go perft %d\n" % depth)
    process.stdin.flush()
    for line in process.stdout:
        if line.startswith("Nodes searched:"):
            ms = (time.monotonic() - start) * 1000
            leaves = int(line.split()[2])
            break
    process.stdin.write("quit\n")
    process.stdin.close()
    process.wait()
    return leaves, ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--depth", type=int, default=6)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--engine", default=os.path.join(ROOT, "build", "chess-engine"))
    parser.add_argument("--stockfish", default="/usr/games/stockfish")
    args = parser.parse_args()
    for path in (args.engine, args.stockfish):
        if not os.access(path, os.X_OK):
            sys.exit("missing " + path)
    ours, theirs = [], []
    for _ in range(args.runs):
        leaves, ms = engine_ms(args.engine, args.depth)
        ours.append(ms)
        print("chess-engine perft %d: %d leaves in %d ms" % (args.depth, leaves, ms))
        sf_leaves, sf_ms = stockfish_ms(args.stockfish, args.depth)
        theirs.append(sf_ms)
        print("stockfish    perft %d: %d leaves in %.0f ms" % (args.depth, sf_leaves, sf_ms))
        if sf_leaves != leaves:
            sys.exit("the leaf counts differ")
    ours_median = statistics.median(ours)
    theirs_median = statistics.median(theirs)
    print("median ms: chess-engine %.0f stockfish %.0f ratio %.2f (goal: at most 3)"
          % (ours_median, theirs_median, ours_median / theirs_median))


if __name__ == "__main__":
    main()
