#!/usr/bin/env python3
"""End-to-end test of a game played out under a clock in chess.exe under Wine.

Usage: clock_e2e.py WINDOWS_BUILD_DIR
Needs what e2e.py needs. With TimeControl=20+0 in chess.ini the user plays
1. e4 by clicks, the computer answers, and the user waits: the user's clock
runs out and the user loses on time (the turn line read from the screen by
tesseract, the game copied with Ctrl+Shift+C read with xclip). Then "&Resign"
and "Offer &Draw" are chosen by their menu items in new games.
"""
import os
import sys
import time

from e2e import Program, check, clipboard_text, failures, ini_path, square_of, turn_line_ocr

# The user's 20 seconds run from the computer's answer (each first move is free).
FLAG_TIMEOUT = 45


def write_ini(lines):
    os.makedirs(os.path.dirname(ini_path()), exist_ok=True)
    with open(ini_path(), "wb") as ini:
        ini.write(("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-16-le"))


def play_e4(program, what):
    program.click_square(square_of("e2"))
    program.click_square(square_of("e4"))
    status = program.wait_status(lambda st: st.get("1003", "").startswith("My move is "), 60)
    return check(status.get("1003", "").startswith("My move is "), "%s: 1. e4 by clicks, and the computer answers %r"
                 % (what, status.get("1003")))


def copied_game(program):
    program.click_client(470, 250)
    program.keys("ctrl+shift+c")
    return clipboard_text() or ""


def new_game(program):
    program.click_client(470, 250)
    program.keys("ctrl+n")
    status = program.wait_status(lambda st: st.get("1001") == "It is White's turn", 10)
    check(status.get("1001") == "It is White's turn", "a new game: %r" % status.get("1001"))


def lost_on_time(program):
    status = program.status()
    check(status.get("1011") == "0:20", "the user's clock shows 0:20 from chess.ini: %r" % status.get("1011"))
    time.sleep(2)
    check(program.status().get("1011") == "0:20", "and stands before the first move")
    if not play_e4(program, "under 20+0"):
        return
    ending = "White lost on time"
    status = program.wait_status(lambda st: st.get("1001") == ending, FLAG_TIMEOUT)
    check(status.get("1001") == ending, "the user waits and loses on time: %r" % status.get("1001"))
    check(status.get("1011") == "0:00.0", "the user's clock stands at 0:00.0: %r" % status.get("1011"))
    seen = turn_line_ocr(program)
    check(seen == ending, "the screen shows %r (tesseract read %r)" % (ending, seen))
    pgn = copied_game(program)
    for tag in ('[Result "0-1"]', '[TimeControl "20"]', '[Termination "time forfeit"]'):
        check(tag in pgn, "the game copied carries %s: %r" % (tag, pgn[:300]))
    check(pgn.rstrip().endswith("0-1"), "and its moves end 0-1")


def resign(program):
    new_game(program)
    if not play_e4(program, "before resigning"):
        return
    program.click_client(470, 250)
    program.keys("alt+f", "r")
    status = program.wait_status(lambda st: st.get("1001") == "White resigned", 10)
    check(status.get("1001") == "White resigned", "File, Resign: %r" % status.get("1001"))
    pgn = copied_game(program)
    check('[Result "0-1"]' in pgn and "Termination" not in pgn, "the computer wins the game copied: %r" % pgn[:300])


def offer_draw(program):
    new_game(program)
    if not play_e4(program, "before offering a draw"):
        return
    program.click_client(470, 250)
    program.keys("alt+f", "d")
    declined = "The computer declines the draw"
    status = program.wait_status(lambda st: st.get("1001") == declined, 10)
    check(status.get("1001") == declined, "File, Offer Draw after one move: %r" % status.get("1001"))
    check('[Result "*"]' in copied_game(program), "the game goes on")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: clock_e2e.py WINDOWS_BUILD_DIR\n")
        return 2
    if os.path.exists(ini_path()):
        os.remove(ini_path())
    write_ini(["[Play]", "TimeControl=20+0"])
    program = Program(argv[1], first_run=False)
    try:
        if check(program.wait_for_window(), "chess.exe starts with TimeControl=20+0"):
            lost_on_time(program)
            # Each well within the user's 20 seconds.
            resign(program)
            offer_draw(program)
    finally:
        program.stop()
    print("end-to-end of the clock: %d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
