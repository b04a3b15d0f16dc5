#!/usr/bin/env python3
"""End-to-end test of Analyse Game in chess.exe under Wine: the game of the
known blunder (5. Nxf7) pasted through the X clipboard, Ctrl+Shift+A, a
progress bar and "Cancel" under the move list while it runs (seen on the
screen) and none once it ends, the blunder's mark in the move list, then
Ctrl+Shift+C: chess.js reads the annotated game to its mate, with an
[%eval] comment after the moves, and 5. Nxf7 carries $4 and the better move.

Usage: analyse_game_e2e.py WINDOWS_BUILD_DIR
Needs DISPLAY, WINEPREFIX and CHESS_WINE as e2e.py does.
"""
import os
import re
import sys
import tempfile
import time

import e2e
from e2e import check, clipboard_text, set_clipboard

PROGRESS, CANCEL = "1203", "1201"
GAME = "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 5. Nxf7 Qxg2 6. Rf1 Qxe4+ 7. Be2 Nf3#\n"
MATED = "r1b1kbnr/pppp1Npp/8/8/4q3/5n2/PPPPBP1P/RNBQKR2 w Qkq - 2 8"
# Short, so that the run takes seconds; long enough to find the blunder.
MS_PER_POSITION = 300


def set_time_per_position():
    """A chess.ini that holds only [Analysis] MillisecondsPerPosition, in UTF-16 as the program keeps it."""
    lines = ["[Analysis]", "MillisecondsPerPosition=%d" % MS_PER_POSITION]
    os.makedirs(os.path.dirname(e2e.ini_path()), exist_ok=True)
    with open(e2e.ini_path(), "wb") as ini:
        ini.write(b"\xff\xfe" + ("\r\n".join(lines) + "\r\n").encode("utf-16-le"))


def visible(program, control):
    return (program.probe("visible", "Chess", control) or "").strip() == "1"


def region_colours(program, control):
    """The distinct colours of a control's rectangle on the screen."""
    left, top, right, bottom = (int(v) for v in program.probe("control", "Chess", control).split())
    client_left, client_top = program.origin
    pixel = program.screen()
    return {pixel(x - client_left, y - client_top) for x in range(left + 2, right - 2, 3)
            for y in range(top + 2, bottom - 2, 3)}


def analyse(program):
    set_clipboard(GAME)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    time.sleep(1)
    program.keys("ctrl+shift+a")
    running = visible(program, PROGRESS) and visible(program, CANCEL)
    during = region_colours(program, CANCEL)
    check(running and len(during) > 1, "Ctrl+Shift+A: a progress bar and Cancel under the list (%d colours)" % len(during))
    end = time.time() + 60
    while visible(program, PROGRESS) and time.time() < end:
        time.sleep(0.5)
    after = region_colours(program, CANCEL)
    check(not visible(program, PROGRESS) and not visible(program, CANCEL) and after != during,
          "when it ends they are gone from the screen")
    _, rows = program.lines()
    check(any(row.startswith("5. Nxf7??") for row in rows), "the list marks 5. Nxf7??: %r" % rows[4:5])


def annotated_pgn(program):
    program.keys("ctrl+shift+c")
    time.sleep(1)
    pgn = clipboard_text()
    with tempfile.NamedTemporaryFile("w", suffix=".pgn", delete=False) as saved:
        saved.write(pgn)
    try:
        check(e2e.chess_js_fen(saved.name) == MATED, "chess.js reads the annotated game to its mate")
        comments = e2e.chess_js(saved.name, "JSON.stringify(c.getComments().map(x => x.comment))") or "[]"
        check(comments.count("[%eval") >= 13, "chess.js finds an [%%eval] comment after the moves: %s" % comments[:120])
    finally:
        os.remove(saved.name)
    blunder = re.search(r"5\. Nxf7 (\$4|\?\?)[^(]*\((5\. \S+)\)", pgn)
    check(blunder is not None, "5. Nxf7 carries $4 and the better move: %r" % (blunder.group(0) if blunder else pgn))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: analyse_game_e2e.py WINDOWS_BUILD_DIR\n")
        return 2
    set_time_per_position()
    program = e2e.Program(argv[1], first_run=False)
    try:
        if check(program.wait_for_window(), "chess.exe shows its window for Analyse Game"):
            analyse(program)
            annotated_pgn(program)
    finally:
        program.stop()
    print("analyse game end-to-end: %d failed" % len(e2e.failures))
    return 1 if e2e.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
