#!/usr/bin/env python3
"""End-to-end test of the board's comforts in chess.exe under Wine: real drags,
keys and screenshots.

Usage: board_e2e.py WINDOWS_BUILD_DIR MODE [SHOT_DIR]
  play     the last move's and the check's marks, a drag, every shortcut key,
           the board turning to the user's side (DISPLAY and WINEPREFIX given);
  resized  a window manager (openbox) on DISPLAY and a prefix of its own whose
           windows it manages: the window resized with xdotool, the board and
           its pieces measured larger, the move list's text as tall as the
           status texts; the statistics window moved with xdotool opens
           where it was left in the next run;
  dpi      a prefix of its own at 144 DPI: the window laid out 1.5 times as
           large, no status text overlapping another, the move list's text
           as tall as theirs.
Needs CHESS_WINE, the Wine loader. Screenshots go to SHOT_DIR (default
BUILD/e2e-shots).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import e2e
from e2e import (BACKGROUND, BLACK, BLACK_PIECE, CHECK, DARK_SQUARE, LAST_MOVE, LIGHT_SQUARE, WHITE_PIECE, check,
                 read_piece, square_of)

SCALE_ONE = 1024
# The default colour of the arrows on the board (the hint's), as a screen pixel.
ARROW = (0x00, 0x00, 0xFF)
# The 1x client area: the board area and the clocks' margin, then the move list.
BOARD_AND_MARGIN = 498
CLIENT_WIDTH = BOARD_AND_MARGIN + 200


class View:
    """The program's board geometry at a scale (SCALE_ONE = 1x)."""

    def __init__(self, scale=SCALE_ONE, reversed_board=False):
        self.scale = scale
        self.reversed = reversed_board

    def scaled(self, length):
        return (length * self.scale + SCALE_ONE // 2) // SCALE_ONE

    def corner(self, c, r):
        return self.scaled(2 * c * (24 - r) + 8 * r + 32), self.scaled(266 - 32 * r)

    def screen(self, square):
        return 63 - square if self.reversed else square

    def quad(self, square):
        s = self.screen(square)
        c, r = s % 8, s // 8
        return [self.corner(c, r), self.corner(c + 1, r), self.corner(c + 1, r + 1), self.corner(c, r + 1)]

    def centre(self, square):
        q = self.quad(square)
        return sum(p[0] for p in q) // 4, (q[0][1] + q[2][1]) // 2

    def piece_size(self):
        return self.scaled(32)

    def cell(self, square):
        x, y = self.centre(square)
        return x - self.piece_size() // 2, y - self.piece_size() // 2

    def front_edge(self, square):
        """Just inside the middle of the square's front edge, below any piece."""
        q = self.quad(square)
        return (q[0][0] + q[1][0]) // 2, q[0][1] - 1

    def square_colour(self, square):
        s = self.screen(square)
        return DARK_SQUARE if (s % 8 + s // 8) % 2 == 0 else LIGHT_SQUARE

    def base(self, pixel, square):
        """The middle of a piece's base (its row 28), which takes the piece colour."""
        x, y = self.cell(square)
        return pixel(x + self.piece_size() // 2, y + self.piece_size() * 28 // 32)


def piece_matches(pixel, left, top, piece, colour, size=32, beneath=(DARK_SQUARE, LIGHT_SQUARE, BLACK, BACKGROUND)):
    """Whether the size x size picture at (left, top) shows piece in colour. Each
    screen pixel takes the colour of one picture pixel (the nearest): only the
    piece's colours and what lies beneath appear, never a blend of them, and at
    1x every pixel is exactly the picture's."""
    body, mask, outline = read_piece(piece)
    seen = {(x, y): pixel(left + x, top + y) for y in range(-1, size + 1) for x in range(-1, size + 1)}
    blended = sum(seen[(x, y)] not in (BLACK, colour) + tuple(beneath) for y in range(size) for x in range(size))

    def differing(source, dx, dy):
        wrong = 0
        for y in range(size):
            for x in range(size):
                sx, sy = source(x), source(y)
                got = seen[(x + dx, y + dy)]
                if (sx, sy) in outline or ((sx, sy) in mask and (sx, sy) not in body):
                    wrong += got != BLACK
                elif (sx, sy) in body:
                    wrong += got != colour
                else:
                    wrong += got not in beneath
        return wrong

    # Where a scaled picture pixel starts depends on how the platform rounds:
    # the picture pixel at the screen pixel's left edge or at its centre, and
    # the cell a pixel either way.
    sources = [lambda v: v * 32 // size, lambda v: (2 * v + 1) * 32 // (2 * size)]
    shifts = [(0, 0)] if size == 32 else [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
    wrong = min(differing(source, dx, dy) for source in sources for dx, dy in shifts)
    if wrong or blended:
        print("        %d of %d pixels differ from the picture, %d blended" % (wrong, size * size, blended))
    return blended == 0 and wrong <= (0 if size == 32 else size * size // 50)


class Board(e2e.Program):
    def abs_point(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def xdo(self, *args):
        subprocess.run(["xdotool", *[str(a) for a in args]], check=True)

    def click_square_view(self, view, square):
        self.click_client(*view.centre(square))

    def drag(self, view, origin, target, middle=None):
        """Presses on origin, moves in steps to target and releases there; calls
        middle() with the pointer half-way."""
        x0, y0 = self.abs_point(*view.centre(origin))
        x1, y1 = self.abs_point(*view.centre(target))
        self.xdo("mousemove", x0, y0)
        time.sleep(0.2)
        self.xdo("mousedown", 1)
        time.sleep(0.2)
        for step in range(1, 11):
            self.xdo("mousemove", x0 + (x1 - x0) * step // 20, y0 + (y1 - y0) * step // 20)
            time.sleep(0.05)
        if middle:
            middle((x0 + x1) // 2 - self.origin[0], (y0 + y1) // 2 - self.origin[1])
        for step in range(11, 21):
            self.xdo("mousemove", x0 + (x1 - x0) * step // 20, y0 + (y1 - y0) * step // 20)
            time.sleep(0.05)
        self.xdo("mouseup", 1)
        time.sleep(0.3)

    def key(self, key):
        self.keys(key)

    def wait_reply(self, before, timeout=60):
        return self.wait_status(lambda st: st.get("1003", "") != before and st.get("1003", "").startswith("My move"),
                                timeout)

    def wait_pixels(self, done, timeout=20):
        end = time.time() + timeout
        while True:
            pixel = self.screen()
            if done(pixel) or time.time() > end:
                return pixel
            time.sleep(0.2)

    def foreground(self):
        """The foreground window's screen rectangle and its children's ids."""
        text = self.probe("foreground") or ""
        lines = text.splitlines()
        if len(lines) < 2:
            return None, set()
        return tuple(int(v) for v in lines[0].split()), {int(v) for v in lines[1].split()}

    def client_size(self):
        return tuple(int(v) for v in (self.probe("clientsize") or "0 0").split())

    def status_rects(self):
        rects = {}
        for line in (self.probe("rects") or "").splitlines():
            parts = [int(v) for v in line.split()]
            if len(parts) == 5:
                rects[parts[0]] = tuple(parts[1:])
        return rects

    def save_shot(self, folder, name):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        subprocess.run(["import", "-window", "root", path], check=True)
        return path


def marked(pixel, view, square, colour=LAST_MOVE):
    return pixel(*view.front_edge(square)) == colour


def reply_squares(status):
    reply = status.get("1003", "")[len("My move is "):]
    if len(reply) < 4:
        return None
    return square_of(reply[:2]), square_of(reply[2:4])


def check_box_centred(program, what):
    """A message box "Chess" opened over the main window, centred on it."""
    main = tuple(int(v) for v in (program.probe("window") or "0 0 0 0").split())
    end = time.time() + 10
    box = None
    while time.time() < end:
        rect, children = program.foreground()
        if rect and rect != main:
            box = rect
            break
        time.sleep(0.3)
    if not check(box is not None, what + " opens a message box"):
        return
    main_centre = ((main[0] + main[2]) // 2, (main[1] + main[3]) // 2)
    box_centre = ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
    check(abs(main_centre[0] - box_centre[0]) <= 2 and abs(main_centre[1] - box_centre[1]) <= 2,
          "the box is centred on the main window: %s and %s" % (box_centre, main_centre))
    program.key("Return")


# The number dialog's title (its static text, not a caption).
NUMBER_TITLE = "17"


def keys_with_the_list_clicked(program, view, turned):
    """A click on the move list gives it the keyboard; the window's keys still
    work: Ctrl+R, and Escape ending a set-up with the board as it was."""
    in_list = (BOARD_AND_MARGIN + 60, 100)
    program.click_client(*in_list)
    program.key("ctrl+r")
    pixel = program.wait_pixels(lambda p: turned.base(p, 63) == BLACK_PIECE, 10)
    check(turned.base(pixel, 63) == BLACK_PIECE, "with the move list clicked, Ctrl+R reverses the board")
    program.click_client(*in_list)
    program.key("ctrl+r")
    pixel = program.wait_pixels(lambda p: view.base(p, 0) == WHITE_PIECE, 10)
    check(view.base(pixel, 0) == WHITE_PIECE, "and Ctrl+R turns it back")

    program.click_client(*in_list)
    program.keys("alt+e", "s")
    program.click_square(12)
    program.click_square(28)
    pixel = program.wait_pixels(lambda p: view.base(p, 28) == WHITE_PIECE, 10)
    check(view.base(pixel, 28) == WHITE_PIECE and view.base(pixel, 12) == view.square_colour(12),
          "Setup Board: the pawn of e2 carried to e4")
    program.click_client(*in_list)
    program.key("Escape")
    pixel = program.wait_pixels(lambda p: view.base(p, 12) == WHITE_PIECE, 10)
    check(view.base(pixel, 12) == WHITE_PIECE and view.base(pixel, 28) == view.square_colour(28),
          "with the move list clicked, Escape ends the set-up: the pawn is back on e2, e4 empty")
    # Shortcuts work again only once the set-up has ended.
    program.key("ctrl+r")
    pixel = program.wait_pixels(lambda p: turned.base(p, 63) == BLACK_PIECE, 10)
    check(turned.base(pixel, 63) == BLACK_PIECE, "the set-up is over: Ctrl+R reverses the board")
    program.key("ctrl+r")
    program.wait_pixels(lambda p: view.base(p, 0) == WHITE_PIECE, 10)


def play(program, shots):
    view = View()
    program.click_client(470, 250)  # focus
    pixel = program.screen()
    check(not any(marked(pixel, view, s) for s in range(64)), "a new game shows no last-move marks")

    # Ctrl+H: the hint, in a box centred on the window.
    program.key("ctrl+h")
    check_box_centred(program, "Ctrl+H")

    # A drag from e2 to e4; half-way the pawn follows the pointer.
    seen = {}

    def middle(x, y):
        pixel = program.screen()
        size = view.piece_size()
        # Selected, the square shows inverted, and without its pawn.
        seen["left"] = view.base(pixel, 12) == tuple(255 - v for v in view.square_colour(12))
        # The hint's arrow, drawn until the move, lies under it.
        seen["follows"] = piece_matches(pixel, x - size // 2, y - size // 2, "pawn", WHITE_PIECE,
                                        beneath=(DARK_SQUARE, LIGHT_SQUARE, BLACK, BACKGROUND, ARROW))
        program.save_shot(shots, "drag-1x.png")

    before = program.status().get("1003", "")
    program.drag(view, 12, 28, middle)
    check(seen.get("left", False), "during the drag e2 shows its empty square, highlighted")
    check(seen.get("follows", False), "during the drag the white pawn is drawn under the pointer")
    status = program.wait_reply(before)
    squares = reply_squares(status)
    if not check(squares is not None, "the drop on e4 made the move and the computer answered"):
        return
    pixel = program.screen()
    check(e2e.cell_matches(pixel, 28, "pawn", WHITE_PIECE), "the pawn stands on e4")
    check(marked(pixel, view, squares[0]) and marked(pixel, view, squares[1]),
          "the reply's squares are marked in the last-move colour")
    check(not marked(pixel, view, 12) and not marked(pixel, view, 28), "e2 and e4 lost their marks")
    program.save_shot(shots, "marks-1x.png")

    # Ctrl+Z takes the user's move back with the reply: no move left, no mark
    # left, and the user still plays White with the board as it was.
    program.key("ctrl+z")
    pixel = program.wait_pixels(lambda p: view.base(p, 12) == WHITE_PIECE)
    check(view.base(pixel, 12) == WHITE_PIECE and view.base(pixel, 28) == view.square_colour(28),
          "Ctrl+Z takes back the user's move and the reply")
    check(not any(marked(pixel, view, s) for s in range(64)), "taken back to no move, no square is marked")
    check(view.base(pixel, 0) == WHITE_PIECE and program.status().get("1000") == "Computer is black",
          "after Ctrl+Z the user keeps White, the board its way round")

    # Ctrl+Y plays both again: the pawn on e4, the reply's squares marked.
    program.key("ctrl+y")
    pixel = program.wait_pixels(lambda p: marked(p, view, squares[0]) and marked(p, view, squares[1]), 10)
    check(view.base(pixel, 12) == view.square_colour(12) and marked(pixel, view, squares[0]) and
          marked(pixel, view, squares[1]), "Ctrl+Y replays 1. e4 and the reply")

    # Ctrl+Shift+Z (Remove) removes the two moves; two clicks still play.
    program.key("ctrl+shift+z")
    pixel = program.wait_pixels(lambda p: view.base(p, 12) == WHITE_PIECE)
    check(view.base(pixel, 12) == WHITE_PIECE, "Ctrl+Shift+Z removes the two moves")
    before = program.status().get("1003", "")
    program.click_square(12)
    program.click_square(28)
    check(reply_squares(program.wait_reply(before)) is not None, "two clicks still make a move")

    # Ctrl+U (Undo) takes one move back and the user changes colour: the board turns.
    program.key("ctrl+u")
    status = program.wait_status(lambda st: st.get("1000") == "Computer is white", 10)
    check(status.get("1000") == "Computer is white", "Ctrl+U takes the reply back and the user plays Black")
    turned = View(reversed_board=True)
    pixel = program.wait_pixels(lambda p: turned.base(p, 63) == BLACK_PIECE, 10)
    check(turned.base(pixel, 63) == BLACK_PIECE and turned.base(pixel, 0) == WHITE_PIECE,
          "the board turned: Black's rook of h8 stands front left, a1 back right")
    check(marked(pixel, turned, 12) and marked(pixel, turned, 28), "the remaining move 1. e4 is marked")

    # Ctrl+R turns it back.
    program.key("ctrl+r")
    pixel = program.wait_pixels(lambda p: view.base(p, 0) == WHITE_PIECE, 10)
    check(view.base(pixel, 0) == WHITE_PIECE, "Ctrl+R reverses the board")

    # Ctrl+N: a new game, no marks.
    program.key("ctrl+n")
    status = program.wait_status(lambda st: st.get("1000") == "Computer is black", 10)
    pixel = program.wait_pixels(lambda p: view.base(p, 12) == WHITE_PIECE, 10)
    check(status.get("1000") == "Computer is black" and view.base(pixel, 12) == WHITE_PIECE,
          "Ctrl+N starts a new game")
    check(not any(marked(pixel, view, s) for s in range(64)), "a new game clears the marks")

    # Without the book the computer thinks: the user's move is marked meanwhile.
    program.keys("alt+o", "k")
    before = program.status().get("1003", "")
    program.click_square(12)
    program.click_square(28)
    pixel = program.wait_pixels(lambda p: marked(p, view, 12) and marked(p, view, 28), 5)
    check(marked(pixel, view, 12) and marked(pixel, view, 28), "after 1. e4 both its squares are marked")
    check(program.status().get("1003", "") == before, "... while the computer is still thinking")
    program.save_shot(shots, "e4-marked-1x.png")
    squares = reply_squares(program.wait_reply(before, 90))
    if check(squares is not None, "the computer answered 1. e4 from its own search"):
        pixel = program.screen()
        check(marked(pixel, view, squares[0]) and marked(pixel, view, squares[1]) and not marked(pixel, view, 12),
              "then the reply's squares carry the marks")

    # F2 switches sides: the computer plays White and the board turns.
    program.key("ctrl+n")
    program.wait_status(lambda st: st.get("1000") == "Computer is black", 10)
    before = program.status().get("1003", "")
    program.key("F2")
    status = program.wait_reply(before)
    check(status.get("1000") == "Computer is white", "F2 switches: the computer plays White and moves")
    pixel = program.wait_pixels(lambda p: turned.base(p, 63) == BLACK_PIECE, 10)
    check(turned.base(pixel, 63) == BLACK_PIECE, "the board turned to the user's Black side")
    program.save_shot(shots, "switched-1x.png")

    # Ctrl+O and Ctrl+S open the common Open and Save As dialogs (their file
    # name box is 1148); Escape cancels them.
    for key, title, what in (("ctrl+o", "Open", "Ctrl+O opens the open dialog"),
                             ("ctrl+s", "Save As", "Ctrl+S opens the save dialog")):
        program.key(key)
        shown = program.wait_for_title(title, 10)
        check(shown and 1148 in program.foreground()[1], what)
        program.key("Escape")
        time.sleep(0.5)

    program.key("ctrl+n")
    program.wait_status(lambda st: st.get("1000") == "Computer is black", 10)
    keys_with_the_list_clicked(program, view, turned)
    for letter, title in (("a", "Set A Window"), ("w", "Set B Window")):
        program.click_client(470, 250)
        program.keys("alt+o", letter)
        shown = (program.wait_probe("dialogtext", NUMBER_TITLE, timeout=10) or "").strip()
        check(shown == title, "Alt+O, %s opens \"%s\": %r" % (letter.upper(), title, shown))
        program.key("Escape")
        time.sleep(0.5)

    # A check: set up the board with both e-pawns off and Black's queen on e7.
    program.click_client(470, 250)
    program.keys("alt+e", "s")
    for s in (12, 12, 52, 52, 59, 52):
        program.click_square(s)
    program.keys("alt+d")
    status = program.wait_status(lambda st: st.get("1001") == "It is White's turn (check)", 10)
    check(status.get("1001") == "It is White's turn (check)", "the turn line reads \"It is White's turn (check)\"")
    pixel = program.screen()
    check(marked(pixel, view, 4, CHECK), "White's king's square e1 takes the check colour")
    check(not marked(pixel, view, 60, CHECK), "Black's king is not marked")
    program.save_shot(shots, "check-1x.png")


def resized(program, shots):
    view = View()
    pixel = program.screen()

    def count(pixel, width, height, colour):
        return sum(pixel(x, y) == colour for y in range(0, height, 2) for x in range(0, width, 2))

    width, height = program.client_size()
    # The board and its margin only: the move list to their right is white too.
    white_before = count(pixel, BOARD_AND_MARGIN, height, WHITE_PIECE)
    row_before = sum(pixel(x, view.centre(0)[1]) in (DARK_SQUARE, LIGHT_SQUARE) for x in range(width))
    window = subprocess.run(["xdotool", "search", "--name", "^Chess$"], capture_output=True,
                            text=True).stdout.split()
    if not check(bool(window), "the window manager shows the window"):
        return
    subprocess.run(["xdotool", "windowsize", window[0], "1300", "800"], check=True)
    end = time.time() + 10
    while time.time() < end and program.client_size() == (width, height):
        time.sleep(0.3)
    time.sleep(1)
    program.wait_for_window()
    width2, height2 = program.client_size()
    check(width2 > width and height2 > height, "xdotool windowsize made the client area larger: %dx%d -> %dx%d"
          % (width, height, width2, height2))
    # The program's scale for that client area (status line of 16 pixels at 1x).
    line = height - 287
    scale = max(SCALE_ONE, min(width2 * SCALE_ONE // CLIENT_WIDTH, height2 * SCALE_ONE // (287 + line)))
    big = View(scale)
    pixel = program.screen()
    row_after = sum(pixel(x, big.centre(0)[1]) in (DARK_SQUARE, LIGHT_SQUARE) for x in range(width2))
    check(row_after > row_before * 1.3, "the board's front row is wider: %d -> %d pixels" % (row_before, row_after))
    white_after = count(pixel, BOARD_AND_MARGIN * scale // SCALE_ONE, height2, WHITE_PIECE)
    ratio = (scale / SCALE_ONE) ** 2
    check(abs(white_after - white_before * ratio) < white_before * ratio * 0.2,
          "the white pieces' pixels grew with the square of the scale %.2f: %d -> %d" %
          (scale / SCALE_ONE, white_before, white_after))
    x, y = big.cell(12)
    check(piece_matches(pixel, x, y, "pawn", WHITE_PIECE, big.piece_size()),
          "the pawn of e2 is its picture scaled with hard edges")
    x, y = big.cell(52)
    check(piece_matches(pixel, x, y, "pawn", BLACK_PIECE, big.piece_size()), "so is the pawn of e7")
    program.save_shot(shots, "resized.png")
    # The larger board takes clicks where it is drawn.
    before = program.status().get("1003", "")
    program.click_client(*big.centre(12))
    program.click_client(*big.centre(28))
    check(reply_squares(program.wait_reply(before)) is not None, "two clicks on the larger board make a move")
    check_list_text(program, big)


STATS_TITLE = "Search statistics"
STATS_DEPTH_LABEL = "100"


def open_stats(program):
    """Options, Search Stats from the keyboard; the screen rectangle of the
    window's first label."""
    main = subprocess.run(["xdotool", "search", "--name", "^Chess$"], capture_output=True, text=True).stdout.split()
    if not main:
        return None
    subprocess.run(["xdotool", "windowactivate", "--sync", main[0]], check=True)
    program.keys("alt+o", "s")
    found = program.wait_probe("control", STATS_TITLE, STATS_DEPTH_LABEL)
    return found.strip() if found else None


def stats_place(program, build):
    """Returns the program still running: the one started again."""
    opened = open_stats(program)
    if not check(opened is not None, "Options, Search Stats opens \"%s\"" % STATS_TITLE):
        return program
    stats = subprocess.run(["xdotool", "search", "--name", "^%s$" % STATS_TITLE], capture_output=True,
                           text=True).stdout.split()
    if not check(bool(stats), "the window manager shows the statistics window"):
        return program
    subprocess.run(["xdotool", "windowmove", stats[0], "40", "600"], check=True)
    end = time.time() + 10
    left = opened
    while time.time() < end and left == opened:
        time.sleep(0.3)
        left = (program.probe("control", STATS_TITLE, STATS_DEPTH_LABEL) or "").strip() or None
    check(left not in (None, opened), "xdotool windowmove moved the statistics window: %s -> %s" % (opened, left))
    program.stop()
    lines = e2e.ini_lines()
    check("[Windows]" in lines and any(line.startswith("StatsLeft=") for line in lines),
          "chess.ini keeps the statistics window's place in [Windows]")
    program = Board(build, first_run=False)
    if check(program.wait_for_window(), "chess.exe starts again"):
        found = open_stats(program)
        check(found == left, "the next run opens the statistics window where it was left: %s, was %s" % (found, left))
    return program


def dpi(program, shots):
    width, height = program.client_size()
    check(width == CLIENT_WIDTH * 3 // 2, "at 144 DPI the client area is 1.5 x %d pixels wide: %d" % (CLIENT_WIDTH, width))
    view = View(SCALE_ONE * 3 // 2)
    pixel = program.screen()
    check(piece_matches(pixel, *view.cell(12), "pawn", WHITE_PIECE, view.piece_size()),
          "the pawn of e2 is drawn 48 pixels high")
    before = program.status().get("1003", "")
    program.click_client(*view.centre(12))
    program.click_client(*view.centre(28))
    status = program.wait_reply(before)
    check(status.get("1003", "").startswith("My move is"), "a move on the larger board")
    rects = program.status_rects()
    check(len(rects) == 8, "eight status windows")

    def overlap(a, b):
        return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]

    clashes = [(i, j) for i in rects for j in rects if i < j and overlap(rects[i], rects[j])]
    check(not clashes, "no status window overlaps another: %s" % clashes)
    # The texts fit their windows' height: no text line cut at 144 DPI.
    check(all(r[3] - r[1] >= 20 for r in rects.values()), "the status lines are at least 20 pixels high")
    check_list_text(program, view)
    program.save_shot(shots, "dpi144.png")


def first_glyph_height(pixel, left, top, right, bottom):
    """The height in pixels of the first glyph drawn in the rectangle, from
    its left: the columns up to the first one without ink, ink being any
    colour other than the top left corner's."""
    background = pixel(left, top)

    def inked(x, y):
        return pixel(x, y) != background

    columns = [x for x in range(left, right) if any(inked(x, y) for y in range(top, bottom))]
    if not columns:
        return 0
    glyph = [columns[0]]
    while glyph[-1] + 1 in columns:
        glyph.append(glyph[-1] + 1)
    return sum(any(inked(x, y) for x in glyph) for y in range(top, bottom))


def check_list_text(program, view):
    """After a move: the move list's text is drawn at the status texts'
    scale, the "1" of "1. e4" as tall as the "I" of "It is White's turn"."""
    pixel = program.screen()
    width = program.client_size()[0]
    left, top, right, bottom = (v - program.origin[i % 2] for i, v in enumerate(program.status_rects()[1001]))
    turn = first_glyph_height(pixel, left, top, right, bottom)
    # The list's rows, above the buttons under it.
    listed = first_glyph_height(pixel, view.scaled(BOARD_AND_MARGIN) + 4, 2, width - 24, view.scaled(240))
    check(turn > 0 and abs(listed - turn) <= 2,
          "the move list's text is as tall as the turn line's: \"1\" %d, \"I\" %d pixels high" % (listed, turn))


def own_prefix(work, managed, dpi_value=None):
    """A prefix of this test's own, prepared as the runner prepares its."""
    wine = os.environ["CHESS_WINE"]
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"))
    run = dict(env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run([wine, "wineboot", "--init"], timeout=120, **run)
    subprocess.run([wine, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", managed, "/f"],
                   **run)
    if dpi_value:
        subprocess.run([wine, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(dpi_value), "/f"], **run)
    return env


def stop_prefix(env):
    server = shutil.which("wineserver64") or shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
    subprocess.run([server, "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main(argv):
    if len(argv) < 3 or argv[2] not in ("play", "resized", "dpi"):
        sys.stderr.write("usage: board_e2e.py WINDOWS_BUILD_DIR play|resized|dpi [SHOT_DIR]\n")
        return 2
    build, mode = argv[1], argv[2]
    shots = argv[3] if len(argv) > 3 else os.path.join(build, "e2e-shots")
    work = tempfile.mkdtemp(prefix="chess-board-e2e-")
    window_manager = None
    env = None
    saved = dict(os.environ)
    try:
        if mode == "resized":
            env = own_prefix(work, "Y")
            window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
        elif mode == "dpi":
            env = own_prefix(work, "N", 144)
            # The new DPI is read when the prefix's server starts again.
            stop_prefix(env)
        if env:
            os.environ.update(env)
        program = Board(build)
        try:
            if check(program.wait_for_window(), "chess.exe shows its window \"Chess\" (%s)" % mode):
                {"play": play, "resized": resized, "dpi": dpi}[mode](program, shots)
                if mode == "resized":
                    program = stats_place(program, build)
        finally:
            program.stop()
    finally:
        if env:
            stop_prefix(env)
        os.environ.clear()
        os.environ.update(saved)
        if window_manager:
            window_manager.terminate()
            window_manager.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("board end-to-end (%s): %d failed" % (mode, len(e2e.failures)))
    return 1 if e2e.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
