#!/usr/bin/env python3
"""Nodes per second of chess-engine's selective search with several threads
beside its rate with one: each bench position (cli/bench_positions.cpp) is
searched for a fixed time in a fresh engine, and the nodes of all threads
(the last info line's) are summed over the positions.

    tools/threads-bench.py                          # Threads 1, 2, 4 at 5 s a position
    tools/threads-bench.py --threads 1,4 --movetime 2000 --hash 64

Speed is shown beside the one-thread figure, never checked: the machine may be busy.
"""
import argparse
import os
import re
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def bench_positions():
    text = open(os.path.join(ROOT, "cli", "bench_positions.cpp")).read()
    return ["startpos"] + ["fen " + fen for fen in re.findall(r'"([^"]+ [wb] [^"]+)"', text)]


def search(engine, position, threads, movetime, hash_mb):
    process = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                               stderr=subprocess.DEVNULL)
    send = lambda line: (process.stdin.write(line + "\n"), process.stdin.flush())
    send("uci")
    for name, value in (("Hash", hash_mb), ("OwnBook", "false"), ("Threads", threads)):
        send("setoption name %s value %s" % (name, value))
    send("isready")
    for line in process.stdout:
        if line.startswith("readyok"):
            break
    send("position " + position)
    send("go movetime %d" % movetime)
    nodes, elapsed = 0, 0
    for line in process.stdout:
        if line.startswith("bestmove"):
            break
        words = line.split()
        if words[:1] == ["info"] and "nodes" in words and "time" in words:
            nodes = int(words[words.index("nodes") + 1])
            elapsed = int(words[words.index("time") + 1])
    send("quit")
    process.wait()
    return nodes, elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", default=os.path.join(ROOT, "build", "chess-engine"))
    parser.add_argument("--threads", default="1,2,4")
    parser.add_argument("--movetime", type=int, default=5000, help="milliseconds a position")
    parser.add_argument("--hash", type=int, default=64, help="MiB of table")
    args = parser.parse_args()
    positions = bench_positions()
    print("%8s %14s %10s %8s" % ("threads", "nodes", "nps", "ratio"))
    base = None
    for threads in [int(t) for t in args.threads.split(",")]:
        total_nodes, total_ms = 0, 0
        for position in positions:
            nodes, elapsed = search(args.engine, position, threads, args.movetime, args.hash)
            total_nodes += nodes
            total_ms += elapsed
        nps = total_nodes * 1000 // max(total_ms, 1)
        base = base or nps
        print("%8d %14d %10d %8.2f" % (threads, total_nodes, nps, nps / base), flush=True)


if __name__ == "__main__":
    main()
