#!/usr/bin/env python3
"""Time to a depth and the effective branching factor of chess-engine's
search beside toga2's (and Stockfish's), on the nine middlegame positions of
cli/bench_positions.cpp (positions 2 to 11 without the mate in two). Each
search runs in a fresh engine; the branching factor is the nodes of the
last iteration over those of four plies before, to the fourth root.

    tools/depth-bench.py                       # depth 12: chess-engine, toga2
    tools/depth-bench.py --hash 2 --hash 64    # the same with each table size
    tools/depth-bench.py --engines build/chess-engine,/usr/games/stockfish --depth 10
    tools/depth-bench.py --engines build/chess-engine --depth 10 --multipv 1 --multipv 3
                                               # what several best lines cost

Speed is shown beside a reference, never checked: the machine may be busy.
"""
import argparse
import math
import os
import re
import subprocess
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# 1-based positions of BENCH_POSITIONS; the ninth is a mate in two.
MIDDLEGAMES = [2, 3, 4, 5, 6, 7, 8, 10, 11]
SPAN = 4


def bench_positions():
    text = open(os.path.join(ROOT, "cli", "bench_positions.cpp")).read()
    # The first entry is START_FEN, a name rather than a string.
    return ["START_FEN"] + re.findall(r'"([^"]+ [wb] [^"]+)"', text)


def search(engine, fen, depth, hash_mb, multipv):
    process = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                               stderr=subprocess.DEVNULL)
    send = lambda line: (process.stdin.write(line + "\n"), process.stdin.flush())
    send("uci")
    for line in process.stdout:
        if line.startswith("uciok"):
            break
    for name, value in (("Hash", hash_mb), ("OwnBook", "false"), ("Threads", 1), ("MultiPV", multipv)):
        send("setoption name %s value %s" % (name, value))
    send("isready")
    for line in process.stdout:
        if line.startswith("readyok"):
            break
    send("position fen " + fen)
    start = time.monotonic()
    send("go depth %d" % depth)
    nodes = {}
    for line in process.stdout:
        words = line.split()
        if line.startswith("bestmove"):
            break
        if words[:2] == ["info", "depth"] and "nodes" in words:
            reached = int(words[2])
            nodes[reached] = max(nodes.get(reached, 0), int(words[words.index("nodes") + 1]))
    elapsed = time.monotonic() - start
    send("quit")
    process.wait()
    low = nodes.get(depth - SPAN, 0)
    ebf = (nodes.get(depth, 0) / low) ** (1 / SPAN) if low else float("nan")
    return elapsed, nodes.get(depth, 0), ebf


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engines", default=os.path.join(ROOT, "build", "chess-engine") + ",/usr/games/toga2")
    parser.add_argument("--depth", type=int, default=12)
    parser.add_argument("--hash", type=int, action="append", help="MiB of table, may be repeated (default 16)")
    parser.add_argument("--multipv", type=int, action="append", help="best lines, may be repeated (default 1)")
    args = parser.parse_args()
    positions = bench_positions()
    for hash_mb, multipv in [(h, m) for h in args.hash or [16] for m in args.multipv or [1]]:
        print("depth %d, Hash %d MiB, MultiPV %d" % (args.depth, hash_mb, multipv))
        print("%-28s %8s %12s %6s" % ("engine, position", "seconds", "nodes", "EBF"))
        for engine in args.engines.split(","):
            times, factors = [], []
            for number in MIDDLEGAMES:
                elapsed, count, ebf = search(engine, positions[number - 1], args.depth, hash_mb, multipv)
                times.append(elapsed)
                if not math.isnan(ebf):
                    factors.append(ebf)
                print("%-28s %8.2f %12d %6.2f" % ("%s %d" % (os.path.basename(engine), number), elapsed, count, ebf),
                      flush=True)
            mean_ebf = math.exp(sum(map(math.log, factors)) / len(factors)) if factors else float("nan")
            print("%-28s %8.2f %12s %6.2f   (mean time, most %.2f s; geometric mean EBF)" %
                  (os.path.basename(engine) + " all", sum(times) / len(times), "", mean_ebf, max(times)), flush=True)


if __name__ == "__main__":
    main()
