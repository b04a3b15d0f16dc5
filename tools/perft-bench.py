#!/usr/bin/env python3
"""perftbench of chess-engine against Stockfish's go perft, side by side.

Usage: tools/perft-bench.py [--depth D] [--runs N] [--engine build/chess-engine]
                            [--stockfish /usr/games/stockfish] [--positions]

Runs, alternately and N times each, chess-engine's `perftbench D` (the start
position; the engine times its own walk) and Stockfish's `go perft D` from the
start position (timed here, from the command to the total, so it includes
Stockfish's output of its root moves). Prints every run, the medians and the
ratio chess-engine / Stockfish.

With --positions, walks every position of tests/position/perft_positions.txt
(the file the perft test reads) at its depth with `go perft` in both engines,
checks both counts against the file and prints the total times and their ratio.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
POSITIONS = os.path.join(ROOT, "tests", "position", "perft_positions.txt")


def read_positions():
    """(fen, depth, leaves) of each line "FEN ; depth ; leaves"; '#' starts a comment."""
    positions = []
    with open(POSITIONS) as file:
        for line in file:
            if line.strip() and not line.startswith("#"):
                fen, depth, leaves = (part.strip() for part in line.split(";"))
                positions.append((fen, int(depth), int(leaves)))
    return positions


class UciPerft:
    """A UCI engine kept open; perft(fen, depth) times one `go perft` to its total."""

    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.send("uci\nisready")
        self.read_until(lambda line: line == "readyok")

    def send(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()

    def read_until(self, done):
        for line in self.process.stdout:
            if done(line.strip()):
                return line.strip()
        sys.exit("the engine ended its output")

    def perft(self, fen, depth):
        self.send("position fen " + fen)
        start = time.monotonic()
        self.send("go perft %d" % depth)
        line = self.read_until(lambda text: text.startswith("Nodes searched:"))
        return int(line.split()[2]), (time.monotonic() - start) * 1000

    def close(self):
        self.send("quit")
        self.process.stdin.close()
        self.process.wait()


def positions_run(engine_path, stockfish_path):
    """Total ms of both engines over the shared positions; exits on a count that differs."""
    totals = []
    for path in (engine_path, stockfish_path):
        engine = UciPerft(path)
        total = 0.0
        for fen, depth, leaves in read_positions():
            counted, ms = engine.perft(fen, depth)
            if counted != leaves:
                sys.exit("%s: perft %d of %s gives %d, the file says %d" % (path, depth, fen, counted, leaves))
            total += ms
        engine.close()
        totals.append(total)
    return totals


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
    parser.add_argument("--positions", action="store_true", help="walk the perft test's positions instead")
    args = parser.parse_args()
    for path in (args.engine, args.stockfish):
        if not os.access(path, os.X_OK):
            sys.exit("missing " + path)
    if args.positions:
        ours, theirs = [], []
        for _ in range(args.runs):
            engine_ms_total, stockfish_ms_total = positions_run(args.engine, args.stockfish)
            ours.append(engine_ms_total)
            theirs.append(stockfish_ms_total)
            print("%d positions: chess-engine %.0f ms, stockfish %.0f ms"
                  % (len(read_positions()), engine_ms_total, stockfish_ms_total))
        print("median ms: chess-engine %.0f stockfish %.0f ratio %.2f"
              % (statistics.median(ours), statistics.median(theirs),
                 statistics.median(ours) / statistics.median(theirs)))
        return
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
