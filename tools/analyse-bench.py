#!/usr/bin/env python3
"""How long Analyse Game takes in the real window under Wine for a 40-move
game, against the sum of its positions' times (81 positions of the
time per position each): the overhead.

Usage: tools/analyse-bench.py [--ms MS (1000: the default)] [--runs N (1)]
                              [--windows build-win]

Builds nothing. Starts chess.exe in an X server and Wine prefix of its own
(tools/window-bench.py's) with chess.ini's [Analysis] MillisecondsPerPosition
set to MS, pastes the game through the X clipboard, presses Ctrl+Shift+A and
times it until the progress bar under the move list is gone, N times; prints
each run, the median and the overhead beside the positions' own time.
"""
import argparse
import os
import runpy
import statistics
import sys
import time
import types

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "ui", "e2e"))

import e2e  # noqa: E402

# 40 moves of chess-engine against itself at depth 5, no book: no position is over.
GAME = """1. e3 Nf6 2. Nc3 e6 3. Nf3 Bb4 4. Ne2 d5 5. Ned4 c5 6. a3 cxd4 7. axb4 dxe3 8. dxe3 O-O
9. Bd3 Nbd7 10. O-O e5 11. Bb5 Qe7 12. c3 Nb6 13. b3 Bg4 14. h3 Bd7 15. Bxd7 Nbxd7
16. Bb2 Rfc8 17. Qd2 Nb6 18. Qc1 Rc6 19. Rd1 Rc7 20. b5 Rcc8 21. Ba3 Qe6 22. Qc2 Ne4
23. Bb2 f5 24. Ra2 g5 25. Nd2 Nd6 26. Nf3 g4 27. hxg4 fxg4 28. Qxh7+ Kxh7 29. Ng5+ Kg7
30. Nxe6+ Kf6 31. Nc5 Rxc5 32. Ba3 Rxc3 33. Bxd6 Ke6 34. Ba3 Rxb3 35. Bc5 Rxb5 36. Rc1 a5
37. Ba3 Rh8 38. Raa1 Rb3 39. Rc7 Nc4 40. Bc5 b6 *
"""
POSITIONS = 2 * 40 + 1
PROGRESS = "1203"
MOVE_LIST_POINT = (470, 250)


def load_window_bench():
    # Its file name is no module name: run it as a script that defines the helpers.
    return types.SimpleNamespace(**runpy.run_path(os.path.join(ROOT, "tools", "window-bench.py"), run_name="window_bench"))


def write_ini(ms):
    os.makedirs(os.path.dirname(e2e.ini_path()), exist_ok=True)
    with open(e2e.ini_path(), "wb") as ini:
        ini.write(b"\xff\xfe" + ("[Analysis]\r\nMillisecondsPerPosition=%d\r\n" % ms).encode("utf-16-le"))


def analysing(program):
    return (program.probe("visible", "Chess", PROGRESS) or "").strip() == "1"


def one_run(build, ms):
    """Seconds from Ctrl+Shift+A until the progress bar is gone."""
    write_ini(ms)
    program = e2e.Program(build, first_run=False)
    try:
        if not program.wait_for_window():
            sys.exit("chess.exe shows no window")
        e2e.set_clipboard(GAME)
        program.click_client(*MOVE_LIST_POINT)
        program.keys("ctrl+v")
        time.sleep(1)
        start = time.monotonic()
        program.keys("ctrl+shift+a")
        while not analysing(program) and time.monotonic() - start < 30:
            time.sleep(0.05)
        while analysing(program) and time.monotonic() - start < POSITIONS * ms / 1000 * 3 + 60:
            time.sleep(0.05)
        # Within a probe's time (a tenth of a second or two) of the end.
        return time.monotonic() - start
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ms", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--windows", default=os.path.join(ROOT, "build-win"))
    args = parser.parse_args()
    wine = load_window_bench().Wine()
    os.environ.update(wine.env)
    os.environ["CHESS_WINE"] = wine.wine
    try:
        runs = []
        for run in range(args.runs):
            seconds = one_run(args.windows, args.ms)
            runs.append(seconds)
            print("run %d: %.1f s" % (run + 1, seconds))
        median = statistics.median(runs)
        own = POSITIONS * args.ms / 1000
        print("Analyse Game, 40 moves (%d positions) at %d ms each: %.1f s (median of %d)"
              % (POSITIONS, args.ms, median, len(runs)))
        print("the positions' own time: %.1f s; overhead %.1f s (%.1f%%, %.0f ms a position)"
              % (own, median - own, 100 * (median - own) / own, 1000 * (median - own) / POSITIONS))
    finally:
        wine.close()


if __name__ == "__main__":
    main()
