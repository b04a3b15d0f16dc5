#!/usr/bin/env python3
"""The computer's search in the real window under Wine against chess-engine,
and how soon a click or a menu command stops it.

Usage: tools/window-bench.py [--depth D (8)] [--runs N] [--samples K]
                             [--native build] [--windows build-win]

Builds nothing. Runs the same fixed-depth search (the answer to 1. e4, book
off) in chess-engine and in window_bench.exe under Wine in an X server and
prefix of its own, alternately, N times each, and prints both node rates,
their medians and the ratio window / engine; then window_bench.exe's stop
latencies (menu command into the computer's search, click into thinking on
the user's time, New and the user's move into the live analysis), K samples
each.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def find_tool(*names):
    for name in names:
        if os.access(name, os.X_OK):
            return name
        found = shutil.which(name)
        if found:
            return found
    sys.exit("not found: " + " or ".join(names))


def engine_rate(engine, depth):
    """Nodes and milliseconds of chess-engine's last completed iteration."""
    process = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    process.stdin.write("setoption name OwnBook value false\nposition startpos moves e2e4\ngo depth %d\n" % depth)
    process.stdin.flush()
    last = None
    for line in process.stdout:
        words = line.split()
        if words[:1] == ["info"] and "nodes" in words and "time" in words:
            last = words
        if words[:1] == ["bestmove"]:
            break
    process.stdin.write("quit\n")
    process.stdin.close()
    process.wait()
    nodes = int(last[last.index("nodes") + 1])
    ms = int(last[last.index("time") + 1])
    return nodes, ms


class Wine:
    """An Xvfb server and a Wine prefix of their own."""

    def __init__(self):
        self.wine = find_tool("/usr/lib/wine/wine64", "wine64", "wine")
        self.server = find_tool("/usr/lib/wine/wineserver64", "wineserver64", "wineserver")
        self.work = tempfile.mkdtemp()
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24",
                                      "-nolisten", "tcp"], pass_fds=[write],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        display = os.read(read, 16).decode().strip()
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + display, WINEPREFIX=os.path.join(self.work, "prefix"),
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([self.wine, "wineboot", "--init"], env=self.env, timeout=120, **quiet)
        subprocess.run([self.wine, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N",
                        "/f"], env=self.env, **quiet)
        subprocess.run([self.server, "-p"], env=self.env, **quiet)

    def run(self, folder, program, *args):
        result = subprocess.run([self.wine, program] + list(args), cwd=folder, env=self.env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600)
        if result.returncode != 0:
            sys.exit("%s ended with %d:\n%s%s" % (program, result.returncode, result.stdout, result.stderr))
        return result.stdout

    def close(self):
        subprocess.run([self.server, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--samples", type=int, default=20)
    parser.add_argument("--native", default=os.path.join(ROOT, "build"))
    parser.add_argument("--windows", default=os.path.join(ROOT, "build-win"))
    args = parser.parse_args()
    engine = os.path.join(args.native, "chess-engine")
    folder = os.path.abspath(args.windows)
    for path in (engine, os.path.join(folder, "window_bench.exe")):
        if not os.path.exists(path):
            sys.exit("missing " + path + " (build it first)")

    wine = Wine()
    try:
        engine_rates, window_rates = [], []
        stops = ""
        for run in range(args.runs):
            nodes, ms = engine_rate(engine, args.depth)
            engine_rates.append(nodes * 1000 / max(ms, 1))
            print("engine depth %d nodes %d ms %d nps %.0f" % (args.depth, nodes, ms, engine_rates[-1]))
            # The stop samples once, with the last run.
            samples = args.samples if run == args.runs - 1 else 0
            output = wine.run(folder, "./window_bench.exe", str(args.depth), str(samples))
            for line in output.splitlines():
                words = line.split()
                if words[:1] == ["window"]:
                    window_rates.append(float(words[words.index("nps") + 1]))
                    print(line)
                elif words[:1] == ["stop"]:
                    stops += line + "\n"
            if len(window_rates) != run + 1:
                sys.exit("window_bench.exe printed no rate:\n" + output)
        engine_median = statistics.median(engine_rates)
        window_median = statistics.median(window_rates)
        print("median nps: engine %.0f window %.0f ratio window/engine %.2f (goal 0.95)"
              % (engine_median, window_median, window_median / engine_median))
        print(stops + "stop latencies in ms (goal: p95 at most 50)", end="\n")
    finally:
        wine.close()


if __name__ == "__main__":
    main()
