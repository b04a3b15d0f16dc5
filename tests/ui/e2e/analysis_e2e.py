#!/usr/bin/env python3
"""End-to-end test of the engine's live analysis in chess.exe under Wine: the
back-rank mate pasted through the X clipboard, Ctrl+A, and within 5 seconds
the panel shows "#1" and "Rd8#" (read off the screen by tesseract and from
the control), the arrow lies on the line from d1 to d8 and the evaluation
bar is White's; a pasted game stepped through with Left and Right changes the
analysed line; Ctrl+A again takes panel, arrow and bar away.

Usage: analysis_e2e.py WINDOWS_BUILD_DIR
Needs DISPLAY, WINEPREFIX and CHESS_WINE as e2e.py does.
"""
import os
import subprocess
import sys
import tempfile
import time

import e2e
from e2e import BACKGROUND, DARK_SQUARE, LIGHT_SQUARE, check, set_clipboard, square_centre, square_of

PANEL = "1219"
BACK_RANK_MATE = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"
RUY_LOPEZ = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6\n"
# The default Arrow colour, and the bar's White, as screen pixels.
ARROW = (0x00, 0x00, 0xFF)
BAR_WHITE = (0xFF, 0xFF, 0xFF)
# The bar's middle at 1x (x 6..14, y 10..274).
BAR_MIDDLE = (10, 142)
SHOWN_WITHIN = 5


def panel_text(program):
    return (program.probe("text", "Chess", PANEL) or "").replace("\r", "").strip()


def wait_panel(program, *parts, timeout=30):
    """The panel's text once it holds every part (or the last seen), and the seconds it took."""
    start = time.time()
    text = ""
    while time.time() - start < timeout:
        text = panel_text(program)
        if all(part in text for part in parts):
            break
        time.sleep(0.2)
    return text, time.time() - start


def panel_ocr(program):
    """The panel as tesseract reads it from a screenshot: black text on the
    background made white, with room around it."""
    rect = program.probe("control", "Chess", PANEL)
    if not rect:
        return ""
    left, top, right, bottom = (int(v) for v in rect.split())
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "shot.png")
        crop = os.path.join(folder, "panel.png")
        subprocess.run(["import", "-window", "root", shot], check=True)
        subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                        "-resize", "400%", "-colorspace", "Gray", "-threshold", "35%", "-bordercolor", "white",
                        "-border", "20", crop], check=True)
        result = subprocess.run(["tesseract", crop, "-", "--psm", "6"], capture_output=True, text=True, timeout=60)
    return result.stdout if result.returncode == 0 else ""


def on_line(a, b, fifths):
    return a[0] + (b[0] - a[0]) * fifths // 5, a[1] + (b[1] - a[1]) * fifths // 5


def d_file_pixels(program):
    pixel = program.screen()
    d1, d8 = square_centre(square_of("d1")), square_centre(square_of("d8"))
    return [pixel(*on_line(d1, d8, fifths)) for fifths in range(1, 5)], pixel(*BAR_MIDDLE)


def mate_in_one(program):
    set_clipboard(BACK_RANK_MATE)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    time.sleep(1)
    program.keys("ctrl+a")
    text, seconds = wait_panel(program, "#1", "Rd8#", timeout=SHOWN_WITHIN)
    check("#1" in text and "Rd8#" in text and seconds <= SHOWN_WITHIN,
          "within %d s of Ctrl+A the panel holds #1 and Rd8# (%.1f s): %r" % (SHOWN_WITHIN, seconds, text))
    seen = panel_ocr(program)
    check("#1" in seen and "Rd8#" in seen, "tesseract reads #1 and Rd8# on the screen: %r" % seen)
    line, bar = d_file_pixels(program)
    check(all(p == ARROW for p in line), "the arrow's colour lies on the line from d1 to d8: %r" % line)
    check(bar == BAR_WHITE, "the evaluation bar is White's: %r" % (bar,))


def browsing(program):
    set_clipboard(RUY_LOPEZ)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    text, _ = wait_panel(program, "  4. ")
    check("  4. " in text, "the pasted game's position is analysed from 4. White: %r" % text)
    program.keys("Left")
    text, _ = wait_panel(program, "  3... ")
    check("  3... " in text and "  4. " not in text, "Left: the line starts from 3... Black: %r" % text)
    program.keys("Right")
    text, _ = wait_panel(program, "  4. ")
    check("  4. " in text and "  3... " not in text, "Right: from 4. White again: %r" % text)


def switched_off(program):
    rect = program.probe("control", "Chess", PANEL)
    _, _, right, bottom = (int(v) for v in rect.split())
    client_left, client_top = program.origin
    # In the margin under the panel's text.
    panel_corner = (right - client_left - 3, bottom - client_top - 2)
    check(program.screen()(*panel_corner) == BACKGROUND, "the panel shows on the window's background")
    set_clipboard(BACK_RANK_MATE)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    wait_panel(program, "Rd8#")
    program.keys("ctrl+a")
    time.sleep(1)
    line, bar = d_file_pixels(program)
    check(all(p in (DARK_SQUARE, LIGHT_SQUARE) for p in line), "Ctrl+A again: the d-file shows its squares: %r" % line)
    check(bar == BACKGROUND, "and the bar is gone: %r" % (bar,))
    check(program.screen()(*panel_corner) != BACKGROUND, "and the move list takes the panel's place")
    check(panel_text(program) == "", "and the panel is empty: %r" % panel_text(program))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: analysis_e2e.py WINDOWS_BUILD_DIR\n")
        return 2
    e2e.run(argv[1], "chess.exe shows its window for the analysis", [mate_in_one, browsing, switched_off])
    print("analysis end-to-end: %d failed" % len(e2e.failures))
    return 1 if e2e.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
