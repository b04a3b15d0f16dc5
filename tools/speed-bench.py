#!/usr/bin/env python3
"""Nodes per second of chess-engine beside a reference build of it: `bench`
to a depth (the same tree in both, so its nodes must agree) and `go movetime` on each
bench position (cli/bench_positions.cpp) in a fresh engine, one thread. The
two engines run in turn, run after run, so that a busy machine slows both
alike; the medians and their ratio are printed, and the processor seconds of
the bench processes (start-up included), which a loaded machine disturbs less.

    tools/speed-bench.py --reference /tmp/chess-engine-before
    tools/speed-bench.py --reference OLD --engine build/chess-engine --runs 7 --movetime 500

Speed is shown beside the reference, never checked: the machine may be busy.
"""
import argparse
import os
import re
import resource
import statistics
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def bench_positions():
    text = open(os.path.join(ROOT, "cli", "bench_positions.cpp")).read()
    return ["startpos"] + ["fen " + fen for fen in re.findall(r'"([^"]+ [wb] [^"]+)"', text)]


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def bench(engine, depth):
    """Nodes, wall milliseconds by the engine's clock, and the process's processor seconds."""
    before = cpu_seconds()
    out = subprocess.run([engine], input="bench %d\nquit\n" % depth, capture_output=True, text=True, check=True).stdout
    nodes = int(re.search(r"Nodes searched: (\d+)", out).group(1))
    ms = int(re.search(r"Total time \(ms\) : (\d+)", out).group(1))
    return nodes, ms, cpu_seconds() - before


def movetime_rate(engine, positions, movetime):
    """Nodes and milliseconds summed over the positions, each from its last info line."""
    commands = ["uci", "setoption name OwnBook value false", "isready"]
    for position in positions:
        commands += ["ucinewgame", "position " + position, "go movetime %d" % movetime]
    process = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                               stderr=subprocess.DEVNULL)
    nodes = elapsed = 0
    last = (0, 0)
    searched = 0
    commands_left = list(commands)
    # One search at a time: the next position is sent once bestmove came.
    while commands_left and not commands_left[0].startswith("ucinewgame"):
        process.stdin.write(commands_left.pop(0) + "\n")
    process.stdin.flush()
    for line in process.stdout:
        words = line.split()
        if words[:1] == ["readyok"] or words[:1] == ["bestmove"]:
            if words[:1] == ["bestmove"]:
                nodes += last[0]
                elapsed += last[1]
                last = (0, 0)
                searched += 1
            if not commands_left:
                break
            for _ in range(3):
                process.stdin.write(commands_left.pop(0) + "\n")
            process.stdin.flush()
        elif words[:1] == ["info"] and "nodes" in words and "time" in words:
            last = (int(words[words.index("nodes") + 1]), int(words[words.index("time") + 1]))
    process.stdin.write("quit\n")
    process.stdin.flush()
    process.wait()
    assert searched == len(positions)
    return nodes, elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", default=os.path.join(ROOT, "build", "chess-engine"))
    parser.add_argument("--reference", required=True, help="the chess-engine to compare with")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--depth", type=int, default=10, help="of bench, deeper than its own for a longer run")
    parser.add_argument("--movetime", type=int, default=1000, help="milliseconds a position")
    args = parser.parse_args()
    positions = bench_positions()
    engines = {"engine": args.engine, "reference": args.reference}
    rates = {(name, kind): [] for name in engines for kind in ("bench", "movetime", "cpu")}
    bench_nodes = {}
    for run in range(args.runs):
        for name, engine in engines.items():
            nodes, ms, cpu = bench(engine, args.depth)
            bench_nodes[name] = nodes
            rates[(name, "bench")].append(nodes * 1000 / max(ms, 1))
            rates[(name, "cpu")].append(cpu)
            nodes, ms = movetime_rate(engine, positions, args.movetime)
            rates[(name, "movetime")].append(nodes * 1000 / max(ms, 1))
    print("bench nodes: engine %d, reference %d%s" %
          (bench_nodes["engine"], bench_nodes["reference"],
           "" if bench_nodes["engine"] == bench_nodes["reference"] else "  (the trees differ)"))
    print("%-22s %12s %12s %7s" % ("nodes/s (median of %d)" % args.runs, "engine", "reference", "ratio"))
    for kind, label in (("bench", "bench %d" % args.depth), ("movetime", "go movetime %d" % args.movetime)):
        new = statistics.median(rates[("engine", kind)])
        old = statistics.median(rates[("reference", kind)])
        print("%-22s %12.0f %12.0f %7.3f" % (label, new, old, new / old))
    # On a loaded machine the processor time a run takes varies less than its wall time;
    # it includes the start-up, the same in both.
    new = statistics.median(rates[("engine", "cpu")])
    old = statistics.median(rates[("reference", "cpu")])
    print("%-22s %12.2f %12.2f %7.3f" % ("bench %d cpu seconds" % args.depth, new, old, new / old))


if __name__ == "__main__":
    main()
