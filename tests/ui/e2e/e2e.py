#!/usr/bin/env python3
"""End-to-end test of chess.exe under Wine: real clicks with xdotool and the
pixels of screenshots.

Usage: e2e.py WINDOWS_BUILD_DIR
Needs DISPLAY (an X server of its own) and WINEPREFIX (a prepared prefix) in
the environment, and CHESS_WINE, the Wine loader. Plays 1. e4 and checks the
board, the computer's answer, the default colours and the status lines; then
sets up a position with the mouse and promotes a pawn to a knight through the
promotion dialog; then finishes games opened from a file (a mate, a draw, a
mate taken back) and starts a new game after each; chooses a level in its
dialog and finds it again in the next run. In a further run it checks the
notation: the move list, the position and the game copied to the X clipboard
(xclip), a position pasted from it, a game saved as PGN and read by chess.js,
and PGN files opened; that a game opened or pasted keeps its tags,
comments and NAGs when it is copied, saved and played on; and en passant
after a pasted FEN and after "&Remove". A further run pastes and opens games
that are over on the board and plays into a dead position (the turn line
read by tesseract). In a last run the computer sees a mate coming against
it: the box once, the turn line after it, the clocks standing while it waits.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PIECES = os.path.join(HERE, "..", "..", "..", "resources", "pieces")
OTHER_PROGRAMS_PGN = os.path.join(HERE, "..", "..", "game", "pgn", "club_blitz.pgn")
# Where tools/install-deps.sh puts chess.js, the independent PGN reader.
CHESS_JS_FOLDER = os.environ.get("CHESS_JS_FOLDER") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache"), "chess-tests")
MOVE_LIST = "2150"

# Default colours, as screen pixels (red, green, blue).
BACKGROUND = (0x80, 0x80, 0x40)
DARK_SQUARE = (0x00, 0x80, 0x00)
LIGHT_SQUARE = (0xC0, 0xC0, 0xC0)
BLACK_PIECE = (0xFF, 0x00, 0x00)
WHITE_PIECE = (0xFF, 0xFF, 0xFF)
BLACK = (0, 0, 0)
# The marks of the last move's squares and of a king in check.
LAST_MOVE = (0xFF, 0xFF, 0x00)
CHECK = (0xFF, 0x00, 0xFF)

failures = []

def ini_path():
    """%APPDATA%\\Chess\\chess.ini of the prefix's user, in the prefix in use."""
    user = os.environ.get("USER") or subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip()
    return os.path.join(os.environ.get("WINEPREFIX", ""), "drive_c", "users", user, "AppData", "Roaming", "Chess",
                        "chess.ini")


def ini_lines():
    """The lines of chess.ini, which the program keeps in UTF-16."""
    if not os.path.exists(ini_path()):
        return []
    data = open(ini_path(), "rb").read()
    text = data.decode("utf-16") if data[:2] == b"\xff\xfe" else data.decode("latin-1")
    return text.replace("\r", "").split("\n")
# The level dialog's buttons (800 first, Full last) and the level's status window.
LEVEL_FIRST, LEVEL_FULL, LEVEL_STATUS = 2200, 2208, "2220"


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)
    return condition


# Board geometry of the program, in client pixels.
def corner(c, r):
    return 2 * c * (24 - r) + 8 * r + 32, 266 - 32 * r


def square_centre(s):
    c, r = s % 8, s // 8
    quad = [corner(c, r), corner(c + 1, r), corner(c + 1, r + 1), corner(c, r + 1)]
    return sum(p[0] for p in quad) // 4, (quad[0][1] + quad[2][1]) // 2


def piece_cell(s):
    x, y = square_centre(s)
    return x - 16, y - 16


def square_colour(s):
    return DARK_SQUARE if (s % 8 + s // 8) % 2 == 0 else LIGHT_SQUARE


def square_of(name):
    return (ord(name[1]) - ord("1")) * 8 + ord(name[0]) - ord("a")


def read_piece(name):
    """The body, mask and outline of resources/pieces/<name>.txt as sets of (x, y)."""
    layers = [set(), set(), set()]
    rows = [line.split() for line in open(os.path.join(PIECES, name + ".txt")) if line[:1] in "#."]
    for y, parts in enumerate(rows):
        for role, part in enumerate(parts):
            layers[role].update((x, y) for x, ch in enumerate(part) if ch == "#")
    return layers


class Program:
    def __init__(self, build, first_run=True, read_only=False):
        self.wine = os.environ["CHESS_WINE"]
        self.folder = tempfile.mkdtemp(prefix="chess-e2e-")
        # A first run finds no play options or colours left by the tests before.
        if first_run and os.path.exists(ini_path()):
            os.remove(ini_path())
        for name in ("chess.exe", "window_probe.exe", "verolt.book.txt"):
            shutil.copy(os.path.join(build, name), self.folder)
        # As Program Files is for a user who is no administrator.
        if read_only:
            os.chmod(self.folder, 0o555)
        self.process = subprocess.Popen([self.wine, os.path.join(self.folder, "chess.exe")], cwd=self.folder,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.origin = None

    def probe(self, *args):
        # Into a file, not a pipe: a wineserver started on the way would hold
        # a pipe open for as long as it runs.
        # Texts of the ANSI code page (an em dash) come out as they can.
        with tempfile.TemporaryFile(mode="w+", errors="replace") as output:
            result = subprocess.run([self.wine, os.path.join(self.folder, "window_probe.exe"), *args],
                                    stdout=output, stderr=subprocess.DEVNULL, timeout=60)
            output.seek(0)
            text = output.read().replace("\r", "")
        return text if result.returncode == 0 else None

    def wait_for_window(self, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            client = self.probe("client")
            if client:
                self.origin = tuple(int(v) for v in client.split())
                return True
            time.sleep(0.5)
        return False

    def status(self):
        text = self.probe("status") or ""
        return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)

    def wait_status(self, done, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            status = self.status()
            if done(status):
                return status
            time.sleep(0.5)
        return self.status()

    def click_client(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1"],
                       check=True)
        time.sleep(0.3)

    def click_square(self, s):
        self.click_client(*square_centre(s))

    def click_control(self, title, control):
        rect = self.probe("control", title, str(control))
        if not rect:
            return False
        left, top, right, bottom = (int(v) for v in rect.split())
        subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1"],
                       check=True)
        time.sleep(0.3)
        return True

    def click_screen(self, rect):
        left, top, right, bottom = (int(v) for v in rect.split())
        subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1"],
                       check=True)
        time.sleep(0.3)

    def wait_probe(self, *args, timeout=30):
        """What the probe says once it finds what it looks for, or None."""
        end = time.time() + timeout
        while time.time() < end:
            answer = self.probe(*args)
            if answer:
                return answer
            time.sleep(0.3)
        return None

    def keys(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
            time.sleep(0.4)

    def wait_for_title(self, title, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            found = subprocess.run(["xdotool", "search", "--name", "^%s$" % title], capture_output=True, text=True)
            if found.stdout.strip():
                return True
            time.sleep(0.3)
        return False

    def screen(self):
        """The client area's pixels as a function (x, y) -> (r, g, b)."""
        time.sleep(0.5)
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                              check=True).stdout
        # P6 header: magic, width, height, maximum, each ended by white space.
        fields, position = [], 0
        while len(fields) < 4:
            while shot[position:position + 1].isspace():
                position += 1
            start = position
            while not shot[position:position + 1].isspace():
                position += 1
            fields.append(shot[start:position])
        width = int(fields[1])
        data = shot[position + 1:]
        ox, oy = self.origin

        def pixel(x, y):
            i = 3 * ((oy + y) * width + ox + x)
            return tuple(data[i:i + 3])

        return pixel

    def lines(self):
        """The move list: its top index and its lines."""
        text = self.probe("lines", MOVE_LIST)
        if not text:
            return None, []
        rows = text.split("\n")[:-1]
        return int(rows[0][len("top="):]), rows[1:]

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)
        time.sleep(0.4)

    def file_dialog(self, menu_key, name):
        """File, then Open or Save: the common dialog, and a name typed over
        the one offered."""
        self.click_client(470, 250)
        self.keys("alt+f", menu_key)
        title = "Open" if menu_key == "o" else "Save As"
        check(self.wait_for_title(title), "File shows the dialog \"%s\"" % title)
        time.sleep(0.5)
        self.keys("ctrl+a")
        self.type_text(name)
        self.keys("Return")
        end = time.time() + 10
        while time.time() < end and self.probe("text", title, "1148") is not None:
            time.sleep(0.3)
        time.sleep(0.5)

    def stop(self):
        # Closed as a user closes it: the program writes chess.ini and ends.
        self.probe("close")
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.chmod(self.folder, 0o755)
        shutil.rmtree(self.folder, ignore_errors=True)


def cell_matches(pixel, s, piece, colour):
    """Whether the picture cell of screen square s shows piece in colour: the
    pixels of its three pictures exactly, the others what lies beneath (on the
    narrow back rows the cell reaches beyond its square, even beside the
    board, or onto a marked square)."""
    body, mask, outline = read_piece(piece)
    x0, y0 = piece_cell(s)
    wrong = []
    for y in range(32):
        for x in range(32):
            seen = pixel(x0 + x, y0 + y)
            if (x, y) in outline or ((x, y) in mask and (x, y) not in body):
                expected = (BLACK,)
            elif (x, y) in body:
                expected = (colour,)
            else:
                expected = (DARK_SQUARE, LIGHT_SQUARE, BLACK, BACKGROUND, LAST_MOVE, CHECK)
            if seen not in expected:
                wrong.append("(%d, %d) is %s" % (x, y, seen))
    if wrong:
        print("        %d pixels differ, first %s" % (len(wrong), wrong[0]))
    return not wrong


def base_colour(pixel, s):
    """The middle of a piece's base, which takes the piece colour."""
    x0, y0 = piece_cell(s)
    return pixel(x0 + 16, y0 + 28)


def first_move(program):
    pixel = program.screen()
    check(pixel(2, 2) == BACKGROUND and pixel(470, 250) == BACKGROUND, "the window background is brown")
    empty = [s for s in range(16, 48)]
    check(all(pixel(*square_centre(s)) == square_colour(s) for s in empty),
          "dark squares dark green, light squares pale grey, a1 dark")
    check(cell_matches(pixel, 12, "pawn", WHITE_PIECE), "a white pawn with black outline on e2")
    check(cell_matches(pixel, 52, "pawn", BLACK_PIECE), "a red pawn with black outline on e7")
    check(cell_matches(pixel, 57, "knight", BLACK_PIECE), "a red knight on b8, its eye black")
    check(sum(pixel(x, y) == BLACK for x in range(0, 300) for y in range(288, 300)) > 30,
          "the status line is written in black")
    status = program.status()
    check(status.get("1000") == "Computer is black", "status: Computer is black")
    check(status.get("1001") == "It is White's turn", "status: It is White's turn")

    program.click_square(12)
    program.click_square(28)
    status = program.wait_status(lambda st: st.get("1003", "").startswith("My move is "))
    reply = status.get("1003", "")[len("My move is "):]
    check(len(reply) == 4, "the computer answered: " + repr(status.get("1003")))
    check(status.get("1001") == "It is White's turn", "status: It is White's turn again")
    pixel = program.screen()
    check(cell_matches(pixel, 28, "pawn", WHITE_PIECE), "the white pawn stands on e4")
    check(base_colour(pixel, 12) == square_colour(12), "e2 is empty")
    if len(reply) == 4:
        origin, target = square_of(reply[:2]), square_of(reply[2:])
        check(40 <= target < 48 or 32 <= target < 40, "Black's answer goes to the fifth or sixth rank")
        check(base_colour(pixel, origin) == square_colour(origin), "Black's piece left " + reply[:2])
        check(base_colour(pixel, target) == BLACK_PIECE, "a red piece stands on " + reply[2:])


def promotion(program):
    # Focus the window with a click beside the board, then Edit, Setup Board.
    program.click_client(470, 250)
    program.keys("alt+e", "s")
    # a2 onto a7, and the rook of a8 taken off; then Done.
    for s in (8, 48, 56, 56):
        program.click_square(s)
    program.keys("alt+d")
    before = program.status().get("1003")
    program.click_square(48)
    program.click_square(56)
    if not check(program.wait_for_title("Promote Pawn"), "a7-a8 opens the dialog \"Promote Pawn\""):
        return
    check(program.probe("checked", "Promote Pawn", "103") == "1\n", "Queen is preselected")
    check(program.click_control("Promote Pawn", 100), "clicked Knight")
    check(program.click_control("Promote Pawn", 1), "clicked Ok")
    status = program.wait_status(lambda st: st.get("1003") != before)
    check(status.get("1003", "").startswith("My move is "), "the computer answered the promotion")
    pixel = program.screen()
    check(cell_matches(pixel, 56, "knight", WHITE_PIECE), "a white knight stands on a8")


def level(program, button=LEVEL_FIRST + 2, rating="1200"):
    program.click_client(470, 250)
    program.keys("alt+s", "l")
    if not check(program.wait_for_title("Playing Level"), "Skill, Level opens the dialog \"Playing Level\""):
        return
    if rating == "1200":
        check(program.probe("checked", "Playing Level", str(LEVEL_FULL)) == "1\n", "Full is marked")
    check(program.click_control("Playing Level", button), "clicked " + rating)
    check(program.click_control("Playing Level", 1), "clicked OK")
    status = program.wait_status(lambda st: st.get(LEVEL_STATUS) == "Level: " + rating)
    check(status.get(LEVEL_STATUS) == "Level: " + rating, "the status line reads " + repr(status.get(LEVEL_STATUS)))


def level_next_run(build):
    lines = ini_lines()
    check("[Play]" in lines and "Level=1200" in lines, "%APPDATA%\\Chess\\chess.ini keeps Level=1200 in [Play]")
    program = Program(build, first_run=False, read_only=True)
    try:
        if check(program.wait_for_window(), "chess.exe starts again from a read-only folder"):
            status = program.wait_status(lambda st: st.get(LEVEL_STATUS) == "Level: 1200")
            check(status.get(LEVEL_STATUS) == "Level: 1200", "the next run starts at level 1200")
            # A level chosen now is kept too, and nothing lands beside the program.
            level(program, LEVEL_FIRST + 1, "1000")
    finally:
        program.stop()
    check("Level=1000" in ini_lines(), "the level chosen in the read-only run is kept in %APPDATA%")
    check(not os.path.exists(os.path.join(program.folder, "chess.ini")), "no chess.ini beside the program")


# A saved game after 1. Rg1-g2 h7-h6 from a position where Black's king is
# shut in on a8: g2-g8 mates, g2-g3 stalemates. The clocks stand at 4:10 for
# White and 4:30 for Black.
def flow_game():
    board = {"a8": (6, 2), "a7": (1, 2), "c7": (6, 1), "a6": (1, 1), "h6": (1, 2), "h5": (1, 1), "g2": (4, 1)}
    moved = {"g2": 1, "h6": 1, "g1": 1, "h7": 1}
    lines = ["2 1 2", "0 0", "1 1", "250 270 59 59"]
    for s in range(64):
        name = chr(ord("a") + s % 8) + chr(ord("1") + s // 8)
        piece, colour = board.get(name, (0, 0))
        lines.append("%d %d" % (piece * 256 + colour, moved.get(name, 0)))
    lines.append("%d 0 0 0 0 0 0" % (square_of("g1") * 256 + square_of("g2")))
    lines.append("%d 0 0 0 0 0 0" % (square_of("h7") * 256 + square_of("h6")))
    return "\n".join(lines) + "\n"


def open_game(program, name):
    """File > Open, the file's name typed, then Return."""
    program.file_dialog("o", name)
    status = program.wait_status(lambda st: st.get("1010") == "4:30" and st.get("1011", "").startswith("4:"))
    check(status.get("1001") == "It is White's turn" and status.get("1003") == "" and
          status.get("1010") == "4:30" and status.get("1011", "") in ("4:10", "4:09", "4:08"),
          "%s opened: White to move, no move shown, the clocks 4:30 and %s" % (name, status.get("1011")))
    return True


def end_by_clicks(program, target, box):
    program.click_square(square_of("g2"))
    program.click_square(square_of(target))
    text = program.wait_probe("box")
    if not check(text is not None and box in text, "g2-%s by two clicks: the box \"%s\" (%r)" % (target, box, text)):
        return False
    program.click_screen(program.probe("dialog", "1"))
    return check(program.wait_probe("box", timeout=2) is None, "the box was dismissed")


def new_game_by_clicks(program, after):
    program.click_client(470, 250)
    program.keys("alt+f", "n")
    status = program.wait_status(lambda st: st.get("1001") == "It is White's turn" and st.get("1003") == "")
    check(status.get("1000") == "Computer is black" and status.get("1003") == "",
          after + ", File > New: the status lines of a new game")
    program.click_square(12)
    program.click_square(28)
    status = program.wait_status(lambda st: st.get("1003", "").startswith("My move is "))
    check(status.get("1003", "").startswith("My move is "), after + ": 1. e4 by clicks, the computer answers " +
          repr(status.get("1003")))
    pixel = program.screen()
    check(cell_matches(pixel, 28, "pawn", WHITE_PIECE), after + ": the white pawn stands on e4")


def finish_and_start_again(program):
    with open(os.path.join(program.folder, "flow.chs"), "w", newline="\r\n") as saved:
        saved.write(flow_game())
    for target, box, take_back in (("g8", "Opponent mates", None), ("g3", "Draw Game", None),
                                   ("g8", "Opponent mates", "u"), ("g8", "Opponent mates", "m")):
        after = {None: box, "u": box + " and Undo", "m": box + " and Remove"}[take_back]
        # A new game first, so that the file opens over a game in play.
        if not open_game(program, "flow.chs") or not end_by_clicks(program, target, box):
            continue
        if take_back:
            program.click_client(470, 250)
            program.keys("alt+e", take_back)
            # Either takes the user's mating move back: the computer had no answer.
            expected = "It is White's turn"
            status = program.wait_status(lambda st: st.get("1001") == expected, timeout=10)
            check(status.get("1001") == expected, after + ": " + expected)
        new_game_by_clicks(program, after)


def clipboard_text():
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=10)
    return result.stdout.decode("latin-1").replace("\r", "") if result.returncode == 0 else None


def set_clipboard(text):
    # xclip stays behind to serve the selection until the program takes it.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def fen_after(moves):
    """The FEN after simple moves from the start (no castling, en passant or
    promotion), with the counters of the game."""
    board = [list("RNBQKBNR"), ["P"] * 8] + [[None] * 8 for _ in range(4)] + [["p"] * 8, list("rnbqkbnr")]
    halfmoves = 0
    for move in moves:
        f, t = square_of(move[:2]), square_of(move[2:4])
        piece, captured = board[f // 8][f % 8], board[t // 8][t % 8]
        board[t // 8][t % 8], board[f // 8][f % 8] = piece, None
        halfmoves = 0 if piece in "Pp" or captured else halfmoves + 1
    ranks = []
    for rank in reversed(board):
        text, empty = "", 0
        for square in rank:
            if square is None:
                empty += 1
                continue
            text += (str(empty) if empty else "") + square
            empty = 0
        ranks.append(text + (str(empty) if empty else ""))
    side = "w" if len(moves) % 2 == 0 else "b"
    return "%s %s KQkq - %d %d" % ("/".join(ranks), side, halfmoves, 1 + len(moves) // 2)


def chess_js(path, expression):
    """What chess.js makes of a PGN file: the text the JavaScript expression
    over the game `c` prints, or None."""
    script = ("const {Chess} = require('chess.js'); const c = new Chess();"
              "c.loadPgn(require('fs').readFileSync(process.argv[1], 'utf8')); console.log(%s);" % expression)
    environment = dict(os.environ, NODE_PATH=os.path.join(CHESS_JS_FOLDER, "node_modules"))
    try:
        result = subprocess.run(["node", "-e", script, path], capture_output=True, text=True, timeout=30,
                                env=environment)
    except (OSError, subprocess.TimeoutExpired) as error:
        print("        chess.js: %s" % error)
        return None
    if result.returncode != 0:
        print("        chess.js: %s" % result.stderr.strip().splitlines()[-1:])
        return None
    return result.stdout.strip()


def chess_js_fen(path):
    """The final position chess.js reads from a PGN file, or None."""
    return chess_js(path, "c.fen()")


def wait_for_file(path, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            time.sleep(0.3)
            return True
        time.sleep(0.3)
    return False


def notation(program):
    program.click_square(12)
    program.click_square(28)
    status = program.wait_status(lambda st: st.get("1003", "").startswith("My move is "))
    reply = status.get("1003", "")[len("My move is "):]
    if not check(len(reply) == 4, "the computer answered 1. e4"):
        return
    _, lines = program.lines()
    check(len(lines) == 1 and lines[0].startswith("1. e4 ") and len(lines[0]) > 7,
          "the move list shows the first move pair: %r" % lines)

    program.click_client(470, 250)
    program.keys("ctrl+c")
    check(clipboard_text() == fen_after(["e2e4", reply]),
          "Ctrl+C puts the position on the clipboard: %r" % clipboard_text())

    # Three more moves that stay legal whatever the computer answers.
    for number, (origin, target) in enumerate((("g1", "f3"), ("b1", "c3"), ("a2", "a3")), start=2):
        program.click_square(square_of(origin))
        program.click_square(square_of(target))
        end = time.time() + 60
        while time.time() < end:
            _, lines = program.lines()
            if len(lines) == number and len(lines[-1].split()) == 3:
                break
            time.sleep(0.5)
        if not check(len(lines) == number and lines[-1].startswith("%d. " % number) and len(lines[-1].split()) == 3,
                     "the move list follows the game: %r" % lines):
            return
    program.click_client(470, 250)
    program.keys("ctrl+c")
    fen = clipboard_text()
    program.keys("ctrl+shift+c")
    pgn = clipboard_text() or ""
    check(pgn.startswith("[Event ") and "[Result \"*\"]" in pgn and ("\n\n" + " ".join(lines) + " *") in pgn,
          "Ctrl+Shift+C puts the game on the clipboard as PGN: %r" % pgn[-80:])

    saved = os.path.join(program.folder, "game.pgn")
    program.file_dialog("s", "game.pgn")
    if check(wait_for_file(saved), "Save writes game.pgn"):
        check(chess_js_fen(saved) == fen, "chess.js reads the saved game to the position copied: %r" % fen)

    set_clipboard("8/8/8/3k4/8/8/8/R3K3 w Q - 0 1\n")
    program.click_client(470, 250)
    program.keys("ctrl+v")
    pixel = program.screen()
    pasted = (cell_matches(pixel, 0, "rook", WHITE_PIECE) and cell_matches(pixel, 4, "king", WHITE_PIECE) and
              cell_matches(pixel, 35, "king", BLACK_PIECE) and base_colour(pixel, 28) == square_colour(28))
    check(pasted, "Ctrl+V sets up the FEN from the X clipboard: rook a1, kings e1 and d5, e4 empty")
    check(program.lines()[1] == [], "the move list is empty after the paste")
    time.sleep(2)
    # The computer's last move belonged to the game pasted over.
    check(program.status().get("1003") == "" and program.lines()[1] == [],
          "the computer does not move after the paste, and its last move is no longer shown")

    set_clipboard("8/8/8/8/8/8/8/8 w - - 0 1")
    program.keys("ctrl+v")
    box = None
    for _ in range(20):
        box = program.probe("box")
        if box:
            break
        time.sleep(0.3)
    check(bool(box) and "This position cannot be played" in box, "a position without kings is refused: %r" % box)
    program.keys("Return")
    check(cell_matches(program.screen(), 0, "rook", WHITE_PIECE), "the refused paste changed nothing")

    program.file_dialog("o", "game.pgn")
    _, reopened = program.lines()
    check(reopened == lines, "Open of game.pgn shows the saved moves again: %r" % reopened)
    program.click_client(470, 250)
    program.keys("ctrl+c")
    check(clipboard_text() == fen, "and the position it ends in")

    shutil.copy(OTHER_PROGRAMS_PGN, os.path.join(program.folder, "blitz.pgn"))
    program.file_dialog("o", "blitz.pgn")
    # The file holds two games: the list offers them, the first one marked.
    if check(program.wait_for_title("Games in the File"), "the list of the file's two games"):
        program.keys("Return")
        time.sleep(1)
    top, lines = program.lines()
    # Its [%eval] comments and NAGs are an analysis: the last move's $4 marks it.
    check(len(lines) == 25 and lines[-1] == "25. Nh2??" and top > 0,
          "another program's PGN opens, scrolled to its last move: %d lines, top %s" % (len(lines), top))
    # Black is to move, so the user plays Black and the board shows Black at the bottom.
    pixel = program.screen()
    check(cell_matches(pixel, 63 - 15, "knight", WHITE_PIECE) and cell_matches(pixel, 63 - 61, "queen", BLACK_PIECE)
          and cell_matches(pixel, 63 - 6, "king", WHITE_PIECE), "its final position, Black at the bottom: Nh2, Qf8, Kg1")
    program.click_client(470, 250)
    program.keys("ctrl+c")
    check(clipboard_text() == "r3rqk1/1b3p2/p2p4/1pnPp2p/P1p1P3/2P4P/1PB2PPN/R3R1K1 b - - 1 25",
          "its final position copied: %r" % clipboard_text())


# A game with tags, comments, a NAG, a variation, "e.p." and a result that
# the board does not show, and the PGN the program writes of it.
ANNOTATED_PGN = ("[Event \"Berlin\"]\n[Site \"Berlin GER\"]\n[Date \"1852.??.??\"]\n[Round \"3\"]\n"
                 "[White \"Anderssen, A.\"]\n[Black \"Dufresne, J.\"]\n[Result \"1-0\"]\n[ECO \"B00\"]\n\n"
                 "{Old} 1. e4 a6 2. e5 f5 3. exf6 e.p. Nxf6 {the knight comes back}\n"
                 "4. d4 $1 (4. Nf3) e6 1-0\n")
ANNOTATED_WRITTEN = ANNOTATED_PGN.replace(" e.p.", "").replace(" (4. Nf3)", "").replace(
    "back}\n4.", "back} 4.")


def chess_js_game(path):
    """The tags, the comments (stripped) and the final position chess.js reads from a PGN file."""
    return chess_js(path, "JSON.stringify([c.getHeaders(),"
                          " c.getComments().map(x => [x.fen, x.comment.trim()]), c.fen()])")


def annotations(program):
    """What a PGN says besides its moves survives opening, pasting, copying
    and saving; a new game has the program's own tags."""
    program.click_client(470, 250)
    program.keys("ctrl+shift+c")
    copied = os.path.join(program.folder, "blitz-copied.pgn")
    with open(copied, "w") as out:
        out.write(clipboard_text() or "")
    original = os.path.join(program.folder, "blitz-first.pgn")
    with open(OTHER_PROGRAMS_PGN) as source:
        text = source.read().replace("\r", "")
    with open(original, "w") as out:
        out.write(text[:text.index("[Event", 1)])
    reading = chess_js_game(copied)
    check(reading is not None and reading == chess_js_game(original),
          "chess.js reads the same tags, clock comments and position in the copied game as in the file opened")

    set_clipboard(ANNOTATED_PGN)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    status = program.wait_status(lambda st: st.get("1001") == "It is White's turn")
    check(status.get("1001") == "It is White's turn", "the pasted game is White's to go on with")
    program.keys("ctrl+shift+c")
    check(clipboard_text() == ANNOTATED_WRITTEN,
          "Ctrl+Shift+C gives the pasted game's tags, comments, NAG and result: %r" % clipboard_text())
    saved = os.path.join(program.folder, "annotated.pgn")
    program.file_dialog("s", "annotated.pgn")
    if check(wait_for_file(saved), "Save writes annotated.pgn"):
        with open(saved, newline="") as written:
            check(written.read().replace("\r\n", "\n") == ANNOTATED_WRITTEN, "and the file holds the same")

    # Played on: the tags and comments stay, the result read no longer holds.
    program.click_square(square_of("g1"))
    program.click_square(square_of("f3"))
    program.wait_status(lambda st: st.get("1003", "").startswith("My move is "))
    program.click_client(470, 250)
    program.keys("ctrl+shift+c")
    pgn = clipboard_text() or ""
    movetext = pgn[pgn.find("\n\n"):].replace("\n", " ")
    check(pgn.startswith(ANNOTATED_WRITTEN[:ANNOTATED_WRITTEN.index("[Result")]) and "[Result \"*\"]\n" in pgn and
          "{the knight comes back} 4. d4 $1 e6 5. Nf3 " in movetext and movetext.endswith(" * "),
          "a move later the game keeps its tags and comments, its result \"*\": %r" % pgn)

    program.keys("alt+f", "n")
    program.wait_status(lambda st: st.get("1001") == "It is White's turn" and st.get("1003") == "")
    program.keys("ctrl+shift+c")
    pgn = clipboard_text() or ""
    check(pgn.startswith("[Event \"Casual game\"]\n") and "Anderssen" not in pgn and pgn.endswith("\n\n*\n"),
          "a new game has the program's own tags: %r" % pgn[:60])


def capture_en_passant(program, what):
    """e5xd6 with two clicks: the computer answers, the copied game holds the
    capture and d5, where the captured pawn stood, is empty."""
    program.click_square(square_of("e5"))
    program.click_square(square_of("d6"))
    status = program.wait_status(lambda st: st.get("1003", "").startswith("My move is "), timeout=30)
    if not check(status.get("1003", "").startswith("My move is "), what + ": e5xd6 is played and answered"):
        program.keys("Return")
        return
    program.click_client(470, 250)
    program.keys("ctrl+shift+c")
    pgn = clipboard_text() or ""
    check("3. exd6 " in pgn, what + ": the copied game holds 3. exd6: %r" % pgn[-60:])
    d5 = square_of("d5")
    check(base_colour(program.screen(), d5) == square_colour(d5), what + ": the pawn taken has left d5")


def en_passant(program):
    """A pasted FEN keeps its en-passant square, and "&Remove" gives one back."""
    fen = "rnbqkbnr/pp2pppp/2p5/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"
    set_clipboard(fen + "\n")
    program.click_client(470, 250)
    program.keys("ctrl+v")
    program.keys("ctrl+c")
    check(clipboard_text() == fen, "a pasted FEN is copied with its en-passant square: %r" % clipboard_text())
    capture_en_passant(program, "after the paste")

    set_clipboard("1. e4 a6 2. e5 d5 3. Nf3 h6 *\n")
    program.click_client(470, 250)
    program.keys("ctrl+v", "ctrl+shift+z", "ctrl+c")
    check(clipboard_text() == "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
          "Remove takes 3. Nf3 h6 back to the position after 2... d5: %r" % clipboard_text())
    capture_en_passant(program, "after Remove")


BROWSE_START_BUTTON = 1172
BROWSED_GAME = "1. e4 e5 2. Nf3 Nc6 *\n"
# The positions after so many half-moves of it.
BROWSED_FENS = {
    0: "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    1: "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
    2: "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
    4: "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
}


def browse(program):
    """A pasted game stepped through with Home, Right, Right and End: the
    board, the turn line and Ctrl+C show each position, the game stays; then
    a move on an earlier position goes on from there after Yes."""
    paste_game(program, BROWSED_GAME)
    program.click_client(470, 250)
    shown = []
    for key, ply, turn in (("Home", 0, "Move 1 of 2 (White to move)"), ("Right", 1, "Move 1 of 2 (Black to move)"),
                           ("Right", 2, "Move 2 of 2 (White to move)"), ("End", 4, "It is White's turn")):
        program.keys(key, "ctrl+c")
        shown.append(clipboard_text())
        check(shown[-1] == BROWSED_FENS[ply], "%s: Ctrl+C copies the position after %d plies: %r" %
              (key, ply, shown[-1]))
        line = (program.probe("text", "Chess", "1001") or "").strip()
        check(line.startswith(turn), "%s: the turn line reads %r" % (key, line))
        pixel = program.screen()
        e4_pawn = cell_matches(pixel, square_of("e4"), "pawn", WHITE_PIECE)
        check(e4_pawn == (ply > 0), "%s: the board shows e4 %s" % (key, "taken" if ply else "empty"))
    seen = turn_line_ocr(program)
    check(seen == "It is White's turn", "End: the screen shows the game's own turn line (tesseract read %r)" % seen)
    check(program.lines()[1] == ["1. e4 e5", "2. Nf3 Nc6"], "the game is as it was: %r" % program.lines()[1])

    # The start button under the list, clicked.
    check(program.click_control("Chess", BROWSE_START_BUTTON), "clicked the start button under the move list")
    program.keys("ctrl+c")
    check(clipboard_text() == BROWSED_FENS[0], "the start button shows the start: %r" % clipboard_text())
    line = (program.probe("text", "Chess", "1001") or "").strip()
    check(line == "Move 1 of 2 (White to move) \u2014 End returns to the game", "its turn line: %r" % line)

    # Back to 1... e5 and d2-d4 there: the question, answered Yes.
    program.keys("Right", "Right")
    program.click_square(square_of("d2"))
    program.click_square(square_of("d4"))
    text = program.wait_probe("box", timeout=10)
    check(text == "Continue the game from here? The later moves will be removed.\n",
          "a move on an earlier position asks first: %r" % text)
    if text:
        program.click_screen(program.probe("dialog", "6"))  # Yes
    end = time.time() + 60
    lines = []
    while time.time() < end:
        _, lines = program.lines()
        if len(lines) == 2 and len(lines[1].split()) == 3:
            break
        time.sleep(0.5)
    check(len(lines) == 2 and lines[0] == "1. e4 e5" and lines[1].startswith("2. d4 ") and len(lines[1].split()) == 3,
          "after Yes the game goes on from 1... e5 with 2. d4 and the computer's answer: %r" % lines)
    check(program.status().get("1000") == "Computer is black", "the computer keeps Black")


def turn_line_ocr(program):
    """The turn line as tesseract reads it from a screenshot, or None."""
    rects = dict(line.split(" ", 1) for line in (program.probe("rects") or "").splitlines() if " " in line)
    if "1001" not in rects:
        return None
    left, top, right, bottom = (int(v) for v in rects["1001"].split())
    time.sleep(0.5)
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "shot.png")
        line = os.path.join(folder, "line.png")
        subprocess.run(["import", "-window", "root", shot], check=True)
        subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                        "-resize", "400%", "-colorspace", "Gray", line], check=True)
        result = subprocess.run(["tesseract", line, "-", "--psm", "7"], capture_output=True, text=True, timeout=60)
    return result.stdout.strip() if result.returncode == 0 else None


def paste_game(program, text):
    set_clipboard(text)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    time.sleep(1)


def ends_shown(program, what, ending):
    """The ending in the turn line, on screen and in the status window."""
    status = program.wait_status(lambda st: st.get("1001") == ending, timeout=10)
    check(status.get("1001") == ending, "%s: the turn line reads %r" % (what, status.get("1001")))
    seen = turn_line_ocr(program)
    check(seen == ending, "%s: the screen shows %r (tesseract read %r)" % (what, ending, seen))


def finished_games(program):
    """Games over on the board, pasted, opened or reached in play: the ending
    shows, clicks make no move and open no box, and Undo takes the last move
    back as after a game played to its end."""
    paste_game(program, "1. f3 e5 2. g4 Qh4# 0-1")
    ends_shown(program, "a pasted fool's mate", "White is mated")
    program.keys("ctrl+c")
    fen = clipboard_text()
    program.click_square(square_of("e2"))
    program.click_square(square_of("e3"))
    program.click_square(square_of("e1"))
    program.click_square(square_of("f2"))
    time.sleep(1)
    check(program.probe("box") is None, "clicks on the mated side's pieces open no box")
    pixel = program.screen()
    check(cell_matches(pixel, square_of("e2"), "pawn", WHITE_PIECE) and
          cell_matches(pixel, square_of("e1"), "king", WHITE_PIECE), "and move nothing: pawn e2, king e1")
    program.click_client(470, 250)
    program.keys("ctrl+c")
    check(clipboard_text() == fen, "the position copied is still the mate: %r" % clipboard_text())
    program.keys("alt+e", "u")
    status = program.wait_status(lambda st: st.get("1001") == "It is Black's turn", timeout=10)
    check(status.get("1001") == "It is Black's turn", "Undo takes the mate back: Black, the user now, to move")

    with open(os.path.join(program.folder, "mated.pgn"), "w") as saved:
        saved.write('[Event "?"]\n[Result "0-1"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n')
    program.file_dialog("o", "mated.pgn")
    ends_shown(program, "an opened fool's mate", "White is mated")

    # The user's capture leaves bare kings: a draw, and the computer does not move.
    paste_game(program, "8/8/8/4k3/8/8/3r4/4K3 w - - 0 1")
    program.click_square(square_of("e1"))
    program.click_square(square_of("d2"))
    ends_shown(program, "Kxd2 leaves bare kings", "Draw by insufficient material")
    time.sleep(1)
    pixel = program.screen()
    check(cell_matches(pixel, square_of("d2"), "king", WHITE_PIECE) and
          cell_matches(pixel, square_of("e5"), "king", BLACK_PIECE), "the kings stand on d2 and e5: nobody moved on")
    program.click_client(470, 250)
    program.keys("ctrl+shift+c")
    pgn = clipboard_text() or ""
    check('[Result "1/2-1/2"]' in pgn and "1. Kxd2 1/2-1/2\n" in pgn, "the game copied is a draw: %r" % pgn[-40:])

    paste_game(program, "8/8/8/4k3/8/8/8/2B1K3 w - - 0 1")
    ends_shown(program, "a pasted K+B v K", "Draw by insufficient material")
    program.click_square(square_of("e1"))
    program.click_square(square_of("d1"))
    time.sleep(1)
    check(cell_matches(program.screen(), square_of("e1"), "king", WHITE_PIECE), "a click moves no king there")


# White mates in five with the two rooks; Black, the computer, sees it coming.
ROOKS_MATE = "8/8/7k/8/8/8/R7/1R4K1 w - - 0 1\n"
BOX_WAIT = 3.5


def seconds(clock):
    minutes, _, rest = (clock or "0:00").partition(":")
    return 60 * int(minutes) + int(rest or 0)


def computer_clock(program):
    """The pixels of the computer's clock, as a tuple."""
    left, top, right, bottom = (int(v) for v in next(
        line.split()[1:] for line in (program.probe("rects") or "").splitlines() if line.startswith("1010 ")))
    pixel = program.screen()
    ox, oy = program.origin
    return tuple(pixel(x - ox, y - oy) for y in range(top, bottom) for x in range(left, right))


def coming_mate(program):
    """The box "Opponent will soon mate" comes once in a game, the turn line
    tells it after that, and the clocks stand while the box waits."""
    set_clipboard(ROOKS_MATE)
    program.click_client(470, 250)
    program.keys("ctrl+v")
    program.wait_status(lambda st: st.get("1001") == "It is White's turn", 10)
    program.click_square(square_of("a2"))
    program.click_square(square_of("a5"))
    box = program.wait_probe("box", timeout=60)
    if not check(box is not None and "Opponent will soon mate" in box,
                 "after 1. Ra5 the computer's move brings the box \"Opponent will soon mate\": %r" % box):
        return
    shown = computer_clock(program)
    before = program.status()
    time.sleep(BOX_WAIT)
    check(computer_clock(program) == shown, "while the box waits the computer's clock stands still on screen")
    after = program.status()
    check(after.get("1010") == before.get("1010") and after.get("1011") == before.get("1011"),
          "... and both clocks read as when it opened: %s %s" % (after.get("1010"), after.get("1011")))
    program.keys("Return")
    status = program.wait_status(lambda st: st.get("1001") == "Opponent will soon mate", 10)
    check(status.get("1001") == "Opponent will soon mate", "the turn line tells the coming mate: %r" %
          status.get("1001"))
    check(0 <= seconds(before.get("1011")) - seconds(status.get("1011")) <= 1,
          "the user's clock counts on from where it stood: %s, was %s" % (status.get("1011"), before.get("1011")))

    reply = status.get("1003", "")
    program.click_square(square_of("b1"))
    program.click_square(square_of("b6"))
    status = program.wait_status(lambda st: st.get("1003", "") not in ("", reply), 60)
    check(status.get("1003", "").startswith("My move is "), "after 2. Rb6 the computer answers: %r" %
          status.get("1003"))
    check(program.wait_probe("box", timeout=3) is None, "and no second box comes in the game")
    status = program.wait_status(lambda st: st.get("1001") == "Opponent will soon mate", 10)
    check(status.get("1001") == "Opponent will soon mate", "the turn line tells it: %r" % status.get("1001"))


# Two games in one file; the second one, picked from the list, ends 3. c4.
TWO_GAMES = ('[Event "Club"]\n[White "Anna"]\n[Black "Zo\u00eb"]\n[Result "1-0"]\n\n'
             "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
             '[Event "Club"]\n[White "Zo\u00eb"]\n[Black "Anna"]\n[Result "*"]\n\n1. d4 d5 2. c4 *\n')


def read_dialog_list(program, title):
    """The words in the common dialog's list of files, read from the screen."""
    rect = program.probe("control", title, "1121")
    if not rect:
        return ""
    left, top, right, bottom = (int(v) for v in rect.split())
    shot = os.path.join(program.folder, "list.png")
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                    "-resize", "300%", "-colorspace", "Gray", shot], check=True)
    return subprocess.run(["tesseract", shot, "-", "--psm", "6"], capture_output=True, text=True).stdout


def files(program):
    """The common dialogs: .pgn listed first, a far folder in other scripts,
    and the game picked from a file of two."""
    for name, text in (("one.pgn", "1. e4 *\n"), ("two.chs", ""), ("notes.txt", "")):
        with open(os.path.join(program.folder, name), "w") as out:
            out.write(text)
    program.click_client(470, 250)
    program.keys("alt+f", "o")
    if check(program.wait_for_title("Open"), "File > Open shows the dialog \"Open\""):
        time.sleep(1)
        check(program.probe("text", "Open", "1136") == "Chess games (*.pgn)\n",
              "the type offered first is \"Chess games (*.pgn)\": %r" % program.probe("text", "Open", "1136"))
        listed = read_dialog_list(program, "Open")
        check("one.pgn" in listed and "two.chs" not in listed and "notes" not in listed,
              "the list shows the .pgn file only: %r" % listed)
        program.keys("Escape")
        time.sleep(0.5)

    # Deeper than 128 characters, in folders with letters beyond ASCII (each
    # typed before an ASCII one: xdotool loses a key typed after a letter it
    # has to map, when that key is a backslash or needs Shift).
    deep = os.path.join(program.folder, "Zo\u00eb \u0160ach")
    windows_path = lambda path: "Z:" + path.replace("/", "\\")
    while len(windows_path(deep)) <= 140:
        deep = os.path.join(deep, "f\u00fcr Zo\u00eb und J\u00fcrgen")
    os.makedirs(deep)
    for number, (origin, target) in enumerate((("d2", "d4"), ("c2", "c4")), start=1):
        program.click_square(square_of(origin))
        program.click_square(square_of(target))
        end = time.time() + 60
        while time.time() < end:
            _, played = program.lines()
            if len(played) == number and len(played[-1].split()) == 3:
                break
            time.sleep(0.5)
    saved = os.path.join(deep, "Partie-\u00e9chec.pgn")
    program.file_dialog("s", windows_path(saved))
    check(wait_for_file(saved), "Save As writes %d characters of path: %r" % (len(windows_path(saved)), saved))
    program.click_client(470, 250)
    program.keys("ctrl+n")
    time.sleep(1)
    # The dialog starts in the folder last used: the bare name is enough.
    program.file_dialog("o", "Partie-\u00e9chec.pgn")
    _, reopened = program.lines()
    check(len(played) == 2 and reopened == played, "the game saved there opens again: %r, was %r" % (reopened, played))

    two = os.path.join(program.folder, "two.pgn")
    with open(two, "w", encoding="utf-8") as out:
        out.write(TWO_GAMES)
    program.click_client(470, 250)
    program.keys("alt+f", "o")
    if check(program.wait_for_title("Open"), "File > Open again"):
        time.sleep(0.5)
        program.keys("ctrl+a")
        program.type_text(windows_path(two))
        program.keys("Return")
        if check(program.wait_for_title("Games in the File"), "a file of two games shows the list to pick from"):
            program.keys("Down", "Return")
            time.sleep(1)
            _, lines = program.lines()
            check(lines == ["1. d4 d5", "2. c4"], "the second game is opened: %r" % lines)
    check(open(two, encoding="utf-8").read() == TWO_GAMES, "the file of two games is as it was")


def run(build, shown, steps):
    """Starts chess.exe, takes the steps once its window shows, and stops it."""
    program = Program(build)
    try:
        if check(program.wait_for_window(), shown):
            for step in steps:
                step(program)
    finally:
        program.stop()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: e2e.py WINDOWS_BUILD_DIR\n")
        return 2
    run(argv[1], "chess.exe shows its window \"Chess\"", [first_move, promotion, finish_and_start_again, level])
    level_next_run(argv[1])
    run(argv[1], "chess.exe starts again for the notation", [notation, annotations, en_passant])
    run(argv[1], "chess.exe starts again for finished games", [finished_games])
    run(argv[1], "chess.exe starts again for stepping through a game", [browse])
    run(argv[1], "chess.exe starts again for a mate coming", [coming_mate])
    run(argv[1], "chess.exe starts again for the file dialogs", [files])
    print("end-to-end: %d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
