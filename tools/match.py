#!/usr/bin/env python3
"""Plays chess-engine against another UCI engine (by default Debian's
stockfish at its lowest UCI_Elo) and referees the games itself: every move is
checked for legality, the clocks are kept, and mates, stalemates, repetitions,
the fifty-move rule and bare material end the game.

    tools/match.py --engine build/chess-engine --games 20 --movetime 1000
    tools/match.py --engine build/chess-engine --games 4 --tc 60+1

Strength levels: --levels plays chess-engine at each rating (UCI_LimitStrength
and UCI_Elo) against stockfish at the same UCI_Elo (its lowest for a level below it), or at --elo;
all the matches share the --concurrency games at once. --opponent-level makes
the opponent chess-engine itself at a level, for the ratings below stockfish's
floor.

    tools/match.py --engine build/chess-engine --levels 1400,1600,1800 --games 40 --movetime 200 --concurrency 4
    tools/match.py --engine build/chess-engine --levels 1200 --opponent build/chess-engine --opponent-level 1400 \
        --games 40 --movetime 200 --concurrency 4

Self-play: --uci-opponent takes the opponent as it starts, with only the
--opponent-option settings, and --option sets chess-engine's own (the
classic search against the selective one, or one build against another).

    tools/match.py --engine build/chess-engine --option "Classic Search=true" --uci-opponent \
        --opponent build/chess-engine --games 400 --movetime 50 --concurrency 6

Prints one line per game and a summary per match, with the rating difference
the score implies; exits 1 when chess-engine played an illegal move, crashed,
hung or lost on time.
"""
import argparse
import math
import queue
import subprocess
import sys
import threading
import time

FILES = "abcdefgh"
KNIGHT_STEPS = [(1, 2), (2, 1), (-1, 2), (-2, 1), (1, -2), (2, -1), (-1, -2), (-2, -1)]
KING_STEPS = [(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)]
DIAGONALS = [(1, 1), (1, -1), (-1, 1), (-1, -1)]
LINES = [(1, 0), (-1, 0), (0, 1), (0, -1)]
SLIDES = {"B": DIAGONALS, "R": LINES, "Q": DIAGONALS + LINES}
START = ["R", "N", "B", "Q", "K", "B", "N", "R"]
MARGIN_NAMES = {True: "largest overrun of the move time", False: "least left on the clock"}
# A game this long is given as a draw (chess-engine's Game List holds 470 moves).
MOVE_CAP = 400
# stockfish's lowest UCI_Elo (Debian's 15.1).
STOCKFISH_FLOOR = 1350


def square_name(square):
    return FILES[square % 8] + str(square // 8 + 1)


def parse_square(text):
    return (int(text[1]) - 1) * 8 + FILES.index(text[0])


class Position:
    """The referee's board: pieces as (colour, letter), colour 'w' or 'b'."""

    def __init__(self):
        self.board = [None] * 64
        for file, piece in enumerate(START):
            self.board[file] = ("w", piece)
            self.board[8 + file] = ("w", "P")
            self.board[48 + file] = ("b", "P")
            self.board[56 + file] = ("b", piece)
        self.side = "w"
        self.castling = set("KQkq")
        self.en_passant = -1
        self.quiet_plies = 0

    def copy(self):
        other = Position.__new__(Position)
        other.board = list(self.board)
        other.side = self.side
        other.castling = set(self.castling)
        other.en_passant = self.en_passant
        other.quiet_plies = self.quiet_plies
        return other

    def attacked(self, square, by):
        x, y = square % 8, square // 8
        pawn_rank = -1 if by == "w" else 1
        for dx in (-1, 1):
            if 0 <= x + dx < 8 and 0 <= y + pawn_rank < 8 and self.board[(y + pawn_rank) * 8 + x + dx] == (by, "P"):
                return True
        for steps, piece in ((KNIGHT_STEPS, "N"), (KING_STEPS, "K")):
            for dx, dy in steps:
                if 0 <= x + dx < 8 and 0 <= y + dy < 8 and self.board[(y + dy) * 8 + x + dx] == (by, piece):
                    return True
        for directions, pieces in ((DIAGONALS, "BQ"), (LINES, "RQ")):
            for dx, dy in directions:
                cx, cy = x + dx, y + dy
                while 0 <= cx < 8 and 0 <= cy < 8:
                    found = self.board[cy * 8 + cx]
                    if found:
                        if found[0] == by and found[1] in pieces:
                            return True
                        break
                    cx, cy = cx + dx, cy + dy
        return False

    def king_square(self, colour):
        return self.board.index((colour, "K"))

    def in_check(self):
        return self.attacked(self.king_square(self.side), "b" if self.side == "w" else "w")

    def pseudo_moves(self):
        side, enemy = self.side, ("b" if self.side == "w" else "w")
        moves = []
        for square, content in enumerate(self.board):
            if not content or content[0] != side:
                continue
            piece = content[1]
            x, y = square % 8, square // 8
            if piece == "P":
                forward = 1 if side == "w" else -1
                last = 7 if side == "w" else 0
                targets = []
                one = square + 8 * forward
                if 0 <= one < 64 and not self.board[one]:
                    targets.append(one)
                    two = one + 8 * forward
                    if y == (1 if side == "w" else 6) and not self.board[two]:
                        targets.append(two)
                for dx in (-1, 1):
                    if 0 <= x + dx < 8 and 0 <= y + forward < 8:
                        target = (y + forward) * 8 + x + dx
                        if (self.board[target] and self.board[target][0] == enemy) or target == self.en_passant:
                            targets.append(target)
                for target in targets:
                    if target // 8 == last:
                        moves.extend(square_name(square) + square_name(target) + p for p in "qrbn")
                    else:
                        moves.append(square_name(square) + square_name(target))
            elif piece in "NK":
                for dx, dy in KNIGHT_STEPS if piece == "N" else KING_STEPS:
                    if 0 <= x + dx < 8 and 0 <= y + dy < 8:
                        target = (y + dy) * 8 + x + dx
                        if not self.board[target] or self.board[target][0] == enemy:
                            moves.append(square_name(square) + square_name(target))
            else:
                for dx, dy in SLIDES[piece]:
                    cx, cy = x + dx, y + dy
                    while 0 <= cx < 8 and 0 <= cy < 8:
                        target = cy * 8 + cx
                        if self.board[target] and self.board[target][0] == side:
                            break
                        moves.append(square_name(square) + square_name(target))
                        if self.board[target]:
                            break
                        cx, cy = cx + dx, cy + dy
        home = 4 if side == "w" else 60
        if self.board[home] == (side, "K") and not self.attacked(home, enemy):
            for right, rook, between, crossing in (("K", 7, (5, 6), (5, 6)), ("Q", 0, (1, 2, 3), (3, 2))):
                right = right if side == "w" else right.lower()
                rook_square = rook + (0 if side == "w" else 56)
                if right not in self.castling or self.board[rook_square] != (side, "R"):
                    continue
                offset = 0 if side == "w" else 56
                if any(self.board[s + offset] for s in between):
                    continue
                if any(self.attacked(s + offset, enemy) for s in crossing):
                    continue
                moves.append(square_name(home) + square_name(crossing[1] + offset))
        return moves

    def play(self, move):
        """The position after a pseudo-legal move, or None when it leaves the king attacked."""
        after = self.copy()
        origin, target = parse_square(move[0:2]), parse_square(move[2:4])
        colour, piece = after.board[origin]
        captured = after.board[target]
        if piece == "P" and target == self.en_passant:
            after.board[target + (-8 if colour == "w" else 8)] = None
            captured = True
        if piece == "K" and abs(target - origin) == 2:
            rook_from, rook_to = (origin + 3, origin + 1) if target > origin else (origin - 4, origin - 1)
            after.board[rook_to] = after.board[rook_from]
            after.board[rook_from] = None
        after.board[target] = (colour, move[4].upper()) if len(move) == 5 else (colour, piece)
        after.board[origin] = None
        after.en_passant = (origin + target) // 2 if piece == "P" and abs(target - origin) == 16 else -1
        for square, rights in ((4, "KQ"), (60, "kq"), (0, "Q"), (7, "K"), (56, "q"), (63, "k")):
            if square in (origin, target):
                after.castling -= set(rights)
        after.quiet_plies = 0 if piece == "P" or captured else self.quiet_plies + 1
        after.side = "b" if colour == "w" else "w"
        if after.attacked(after.king_square(colour), after.side):
            return None
        return after

    def legal_moves(self):
        return [move for move in self.pseudo_moves() if self.play(move) is not None]

    def key(self):
        en_passant = self.en_passant if any(
            parse_square(m[2:4]) == self.en_passant and self.board[parse_square(m[0:2])][1] == "P"
            for m in self.legal_moves()) else -1
        return (tuple(self.board), self.side, frozenset(self.castling), en_passant)

    def bare_material(self):
        pieces = [p[1] for p in self.board if p and p[1] != "K"]
        return not pieces or (len(pieces) == 1 and pieces[0] in "NB")


class Engine:
    """A UCI engine process with a reader thread, so that waits can time out."""

    def __init__(self, command, options):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.send("uci")
        self.wait_for("uciok", 10)
        for name, value in options:
            self.send("setoption name %s value %s" % (name, value))

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, text):
        try:
            self.process.stdin.write(text + "\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            pass

    def wait_for(self, prefix, timeout):
        """The first line starting with prefix; None when the engine died or timed out."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if line is None:
                return None
            if line.startswith(prefix):
                return line

    def new_game(self):
        self.send("ucinewgame")
        self.send("isready")
        return self.wait_for("readyok", 10) is not None

    def close(self):
        self.send("quit")
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def play_game(ours, theirs, ours_white, args):
    """Plays one game; returns (result for chess-engine 1/0.5/0, reason, moves, margin), the margin
    being chess-engine's largest overrun of the move time, or the least it left on its clock, in ms."""
    engines = {"w": ours if ours_white else theirs, "b": theirs if ours_white else ours}
    clock = {"w": args.base_ms, "b": args.base_ms}
    position = Position()
    seen = {position.key(): 1}
    moves = []
    worst = -args.movetime if args.movetime else args.base_ms
    for engine in engines.values():
        if not engine.new_game():
            return (0 if engine is ours else 1), "engine did not answer isready", moves, worst
    while True:
        side = position.side
        engine = engines[side]
        is_ours = engine is ours
        loser = 0 if is_ours else 1
        engine.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        if args.movetime:
            engine.send("go movetime %d" % args.movetime)
            allowed = args.movetime
        else:
            engine.send("go wtime %d btime %d winc %d binc %d" % (clock["w"], clock["b"], args.inc_ms, args.inc_ms))
            allowed = clock[side]
        started = time.monotonic()
        line = engine.wait_for("bestmove", allowed / 1000 + 10)
        used = int((time.monotonic() - started) * 1000)
        if line is None:
            return loser, "no move (crash or hang) from " + ("chess-engine" if is_ours else "opponent"), moves, worst
        if not args.movetime:
            clock[side] -= used
        if is_ours:
            worst = max(worst, used - allowed) if args.movetime else min(worst, clock[side])
        if not args.movetime:
            if clock[side] < 0:
                return loser, "lost on time: " + ("chess-engine" if is_ours else "opponent"), moves, worst
            clock[side] += args.inc_ms
        words = line.split()
        move = words[1] if len(words) > 1 else ""
        if move not in position.legal_moves():
            return loser, "illegal move %s by %s" % (move, "chess-engine" if is_ours else "opponent"), moves, worst
        moves.append(move)
        position = position.play(move)
        if not position.legal_moves():
            if position.in_check():
                return 1 - loser, "mate", moves, worst
            return 0.5, "stalemate", moves, worst
        key = position.key()
        seen[key] = seen.get(key, 0) + 1
        if seen[key] >= 3:
            return 0.5, "repetition", moves, worst
        if position.quiet_plies >= 100:
            return 0.5, "fifty moves", moves, worst
        if position.bare_material():
            return 0.5, "bare material", moves, worst
        if len(moves) >= MOVE_CAP:
            return 0.5, "move cap", moves, worst


def level_options(level):
    return [("UCI_LimitStrength", "true"), ("UCI_Elo", level)] if level else []


def describe(match):
    ours = "chess-engine" + (" %d" % match["level"] if match["level"] else "")
    return "%s vs %s" % (ours, match["opponent_name"])


def worker(tasks, matches, args, results, lock):
    """Takes games from the shared queue; keeps one pair of engines per match it plays."""
    engines = {}
    while True:
        try:
            index, game = tasks.get_nowait()
        except queue.Empty:
            break
        match = matches[index]
        pair = engines.get(index)
        if pair is None or pair[0].process.poll() is not None or pair[1].process.poll() is not None:
            if pair is not None:
                for engine in pair:
                    engine.close()
            pair = (Engine([args.engine], args.engine_options + level_options(match["level"])),
                    Engine([args.opponent], match["opponent_options"]))
            engines[index] = pair
        ours, theirs = pair
        ours_white = game % 2 == 0
        result, reason, moves, worst = play_game(ours, theirs, ours_white, args)
        with lock:
            results[index].append((game, ours_white, result, reason, len(moves), worst))
            print("%s  game %2d  chess-engine %s  %-4s %-45s %3d plies  %s %d ms" %
                  (describe(match), game + 1, "white" if ours_white else "black",
                   {1: "won", 0: "lost", 0.5: "draw"}[result], reason, len(moves),
                   MARGIN_NAMES[bool(args.movetime)], worst), flush=True)
            if args.log:
                with open(args.log, "a") as log:
                    log.write("%s game %d %s %s %s: %s\n" % (describe(match), game + 1,
                                                            "white" if ours_white else "black", result,
                                                            reason, " ".join(moves)))
    for pair in engines.values():
        for engine in pair:
            engine.close()


def rating_difference(fraction):
    """The rating difference a score implies (logistic model), held inside +-800."""
    fraction = min(max(fraction, 0.01), 0.99)
    return -400 * math.log10(1 / fraction - 1)


def summary(match, games, args):
    score = sum(r[2] for r in games)
    wins = sum(1 for r in games if r[2] == 1)
    draws = sum(1 for r in games if r[2] == 0.5)
    margins = [r[5] for r in games]
    margin = (max if args.movetime else min)(margins) if margins else 0
    count = max(len(games), 1)
    fraction = score / count
    # Two standard errors of the mean score, as a rating interval.
    spread = math.sqrt(sum((r[2] - fraction) ** 2 for r in games) / count / count)
    low, high = rating_difference(fraction - 2 * spread), rating_difference(fraction + 2 * spread)
    line = "%s: %g / %d = %.1f%% (won %d, drawn %d, lost %d), rating difference %+.0f [%+.0f, %+.0f]" % (
        describe(match), score, len(games), 100 * fraction, wins, draws, len(games) - wins - draws,
        rating_difference(fraction), low, high)
    if match["opponent_rating"]:
        line += ", about %.0f" % (match["opponent_rating"] + rating_difference(fraction))
    return line + "; %s %d ms" % (MARGIN_NAMES[bool(args.movetime)], margin)


def build_matches(args):
    levels = [int(level) for level in args.levels.split(",")] if args.levels else [0]
    matches = []
    for level in levels:
        if args.uci_opponent:
            opponent_rating = 0
            options = args.opponent_options
            name = args.opponent + "".join(" %s=%s" % option for option in options)
        elif args.opponent_level:
            opponent_rating = args.opponent_level
            options = level_options(args.opponent_level)
            name = "chess-engine %d" % args.opponent_level
        else:
            opponent_rating = args.elo or max(level, STOCKFISH_FLOOR)
            options = [("Threads", 1), ("Hash", 16), ("UCI_LimitStrength", "true"), ("UCI_Elo", opponent_rating)]
            name = "%s %d" % (args.opponent.rsplit("/", 1)[-1], opponent_rating)
        matches.append({"level": level, "opponent_options": options, "opponent_name": name,
                        "opponent_rating": opponent_rating})
    return matches


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", required=True, help="path of chess-engine")
    parser.add_argument("--opponent", default="/usr/games/stockfish")
    parser.add_argument("--elo", type=int, default=0,
                        help="opponent's UCI_Elo; by default the level's own, or %d (stockfish's lowest)" %
                        STOCKFISH_FLOOR)
    parser.add_argument("--levels", default="", help="chess-engine's ratings, comma-separated, one match each")
    parser.add_argument("--opponent-level", type=int, default=0,
                        help="the opponent is chess-engine at this rating (give --opponent its path)")
    parser.add_argument("--uci-opponent", action="store_true",
                        help="the opponent plays as it starts, with only the --opponent-option settings")
    parser.add_argument("--option", action="append", default=[], metavar="NAME=VALUE",
                        help="a setting of chess-engine's, sent before any level's; may be repeated")
    parser.add_argument("--opponent-option", action="append", default=[], metavar="NAME=VALUE",
                        help="a setting of the opponent's (with --uci-opponent); may be repeated")
    parser.add_argument("--games", type=int, default=20, help="games per match")
    parser.add_argument("--movetime", type=int, default=0, help="milliseconds per move")
    parser.add_argument("--tc", default="", help="base+increment in seconds, for example 60+1")
    parser.add_argument("--concurrency", type=int, default=1, help="games played at once, over all the matches")
    parser.add_argument("--log", default="", help="file to append the games' moves to")
    args = parser.parse_args()
    if bool(args.movetime) == bool(args.tc):
        parser.error("give either --movetime or --tc")
    args.base_ms = args.inc_ms = 0
    if args.tc:
        base, _, inc = args.tc.partition("+")
        args.base_ms, args.inc_ms = int(float(base) * 1000), int(float(inc or 0) * 1000)
    args.engine_options = [tuple(text.split("=", 1)) for text in args.option]
    args.opponent_options = [tuple(text.split("=", 1)) for text in args.opponent_option]
    if any(len(option) != 2 for option in args.engine_options + args.opponent_options):
        parser.error("options are given as NAME=VALUE")
    matches = build_matches(args)
    tasks = queue.Queue()
    # Game by game across the matches, so that every match advances at once.
    for game in range(args.games):
        for index in range(len(matches)):
            tasks.put((index, game))
    results, lock = [[] for _ in matches], threading.Lock()
    threads = [threading.Thread(target=worker, args=(tasks, matches, args, results, lock))
               for _ in range(args.concurrency)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    faults = [r for games in results for r in games if r[2] == 0 and r[3] != "mate"]
    for match, games in zip(matches, results):
        print(summary(match, sorted(games), args))
    if faults:
        print("faults of chess-engine: %d" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
