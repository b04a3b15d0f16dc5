#!/usr/bin/env python3
"""Talks UCI to chess-engine as a GUI does and checks the answers that matter.

Usage: engine-transcripts.py ENGINE-COMMAND...
Each check talks to an engine of its own, as a GUI that has just started it.
"""
import json
import os
import queue
import re
import subprocess
import sys
import threading
import time

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"
MATE_IN_TWO = "7k/8/5K2/8/8/8/8/6R1 w - - 0 1"
# b7b8n forks the king and the queen; a queen would be taken.
KNIGHT_FORK = "8/1P1q4/k7/8/8/8/7R/4K3 w - - 0 1"
STALEMATE = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"
CHECKMATE = "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"
# Both knights out and back: four plies that change nothing.
SHUFFLE = ["g1f3", "g8f6", "f3g1", "f6g8"]


class Failure(Exception):
    pass


class Engine:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.transcript = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put((time.monotonic(), line.rstrip("\r\n")))
        self.lines.put((time.monotonic(), None))

    def send(self, *lines):
        for line in lines:
            self.transcript.append("> " + line)
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def until(self, pattern, timeout=20.0):
        """Lines up to and including the first matching pattern, and its arrival time."""
        seen = []
        deadline = time.monotonic() + timeout
        while True:
            try:
                when, line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure("no line matching %r within %.0f s" % (pattern, timeout))
            if line is None:
                raise Failure("the engine ended before a line matching %r" % pattern)
            self.transcript.append("< " + line)
            seen.append(line)
            if re.search(pattern, line):
                return seen, when

    def quiet(self, seconds):
        """The lines that arrive within the given time."""
        seen = []
        deadline = time.monotonic() + seconds
        while True:
            try:
                _, line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return seen
            if line is None:
                return seen
            self.transcript.append("< " + line)
            seen.append(line)

    def next_lines(self, timeout):
        """The lines waiting now, or else the first to arrive within the given time ([] for none)."""
        seen = self.quiet(0)
        if seen:
            return seen
        try:
            _, line = self.lines.get(timeout=timeout)
        except queue.Empty:
            return []
        if line is None:
            raise Failure("the engine ended")
        self.transcript.append("< " + line)
        return [line]

    def bestmove(self, timeout=20.0):
        seen, _ = self.until(r"^bestmove ", timeout)
        return seen, seen[-1].split()[1]

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=10)
        except (subprocess.TimeoutExpired, BrokenPipeError, OSError):
            self.process.kill()


def expect(condition, text):
    if not condition:
        raise Failure(text)


def new_engine(command):
    engine = Engine(command)
    engine.send("uci")
    lines, _ = engine.until(r"^uciok$")
    engine.send("setoption name OwnBook value false", "isready")
    engine.until(r"^readyok$")
    return engine, lines


def last_info(lines):
    infos = [line for line in lines if line.startswith("info depth")]
    expect(infos, "no info line in %r" % lines)
    return infos[-1]


def field(info, name):
    words = info.split()
    return int(words[words.index(name) + 1])


# uci, isready, position, go, stop and quit, a mate in one and go movetime in time.
def basics(engine, options):
    expect("option name OwnBook type check default true" in options, "no OwnBook option")
    engine.send("position fen " + MATE_IN_ONE, "go depth 3")
    lines, move = engine.bestmove()
    expect(move == "a1a8", "mate in one answered with " + move)
    # The mated side's illegal answer is not part of the line.
    expect(any(re.match(r"info depth 1 .*score mate 1 .* pv a1a8$", line) for line in lines), "no mate 1 line")
    engine.send("position startpos moves e2e4", "go infinite")
    engine.quiet(0.3)
    engine.send("stop")
    _, move = engine.bestmove(5)
    expect(move[1] in "78", "Black's answer to e2e4 was " + move)
    engine.send("position startpos", "go movetime 500")
    sent = time.monotonic()
    _, arrived = engine.until(r"^bestmove ")
    expect(arrived - sent < 1.2, "go movetime 500 answered after %.2f s" % (arrived - sent))
    engine.send("isready")
    engine.until(r"^readyok$")


def classic(engine, options):
    engine.send("position startpos", "go perft 4")
    engine.until(r"^Nodes searched: 197281$")
    engine.send("position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5", "eval")
    engine.until(r"^eval -12$")
    # Out-of-range numbers of go still give a move.
    engine.send("position startpos moves e2e4",
                "go wtime 1000 btime 1000 binc 9223372036854775807 movestogo 99999999999999999999")
    engine.bestmove()


def long_game(engine, options):
    moves = SHUFFLE * 130 + ["e2e4"]
    engine.send("position startpos moves " + " ".join(moves), "go depth 2")
    lines, move = engine.bestmove()
    expect(move[1] in "78", "after 521 moves Black is to move, the engine answered " + move)
    expect(not any("info string" in line for line in lines), "a long game was refused: %r" % lines)


def position_stays(engine, options):
    engine.send("position startpos")
    answers = []
    for _ in range(3):
        engine.send("go depth 3")
        answers.append(engine.bestmove()[1])
    expect(len(set(answers)) == 1, "three go depth 3 from one position gave " + " ".join(answers))
    engine.send("position startpos moves e2e4", "position startpos moves e2e4 e7e9")
    lines, _ = engine.until(r"^info string ")
    expect("e7e9" in lines[-1], "the rejected position's message names no move: " + lines[-1])
    engine.send("position fen rnbqkbnr/ppppzppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1")
    lines, _ = engine.until(r"^info string ")
    expect("z" in lines[-1], "the rejected FEN's message names nothing: " + lines[-1])
    engine.send("go depth 2")
    _, move = engine.bestmove()
    expect(move[1] in "78", "after rejected positions the last good one (Black to move) gave " + move)


def node_and_mate_limits(engine, options):
    engine.send("position startpos", "go nodes 20000")
    lines, _ = engine.bestmove(10)
    expect(field(last_info(lines), "nodes") < 60000, "go nodes 20000 searched " + last_info(lines))
    engine.send("position fen " + MATE_IN_TWO, "go mate 2")
    lines, move = engine.bestmove(10)
    mates = [line for line in lines if " score mate 2 " in line]
    expect(mates, "go mate 2 proved no mate in 2: %r" % lines)
    expect(len(mates[-1].split(" pv ")[1].split()) == 3, "a mate in 2 with a line of another length: " + mates[-1])


def numbers(engine, options):
    engine.send("position startpos", "go wtime 60999.82 btime 60999.82")
    engine.bestmove(6)
    engine.send("go movetime soon")
    lines, _ = engine.bestmove(6)
    expect(any("info string go: movetime needs a number, not soon" in line for line in lines),
           "an unreadable movetime was not reported: %r" % lines)


def no_legal_move(engine, options):
    for fen, score in ((STALEMATE, "score cp 0"), (CHECKMATE, "score mate 0")):
        engine.send("position fen " + fen, "go depth 3")
        lines, move = engine.bestmove()
        expect(move == "0000", "no legal move answered with " + move)
        expect(score in last_info(lines), "%s reported as %s" % (fen, last_info(lines)))


def promotion_line(engine, options):
    engine.send("position fen " + KNIGHT_FORK, "go depth 5")
    lines, move = engine.bestmove()
    expect(move == "b7b8n", "the knight fork answered with " + move)
    expect(" pv b7b8n " in last_info(lines), "the line does not name the knight: " + last_info(lines))


def options_and_new_game(engine, options):
    for name in ("option name Hash type spin default 2 min 1 max 1024", "option name Clear Hash type button",
                 "option name Ponder type check default false",
                 "option name UCI_LimitStrength type check default false",
                 "option name UCI_Elo type spin default 1500 min 800 max 2200"):
        expect(name in options, "uci does not declare " + name)
    engine.send("setoption name Hash value 0", "setoption name Hash value 2.5", "setoption name Colour value red",
                "setoption name UCI_Elo value 5000")
    for text in ("Hash takes", "Hash takes", "unknown option Colour", "UCI_Elo takes a number from 800 to 2200, not 5000"):
        lines, _ = engine.until(r"^info string ")
        expect(text in lines[-1], "expected %r, got %r" % (text, lines[-1]))
    position = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"
    counts = []
    for before in ([], [], ["ucinewgame"], ["setoption name Hash value 16", "setoption name Ponder value true"],
                   ["setoption name Clear Hash"], ["ucinewgame"]):
        engine.send(*before)
        engine.send("position fen " + position, "go depth 5")
        lines, _ = engine.bestmove()
        counts.append(field(last_info(lines), "nodes"))
    expect(counts[1] < counts[0], "a second search found no help in the table: %r" % counts)
    expect(counts[2] == counts[0], "ucinewgame left something behind: %r" % counts)
    expect(counts[4] == counts[5], "Clear Hash left something behind: %r" % counts)
    engine.send("isready")
    lines, _ = engine.until(r"^readyok$")
    expect(not any("info string" in line for line in lines), "a good option was refused: %r" % lines)


def commands_in_order(engine, options):
    engine.send("position startpos")
    pairs = 30
    for _ in range(pairs):
        engine.send("go infinite", "stop")
    engine.send("isready")
    lines, _ = engine.until(r"^readyok$", 60)
    count = sum(line.startswith("bestmove") for line in lines)
    expect(count == pairs, "%d go infinite/stop pairs gave %d bestmove lines" % (pairs, count))
    for go in ("go", "go depth 0", "go depth -3"):
        engine.send(go)
        lines, _ = engine.bestmove(10)
        expect(field(last_info(lines), "depth") == 1, go + " searched " + last_info(lines))
    for command, answer in (("go perft 8", "perft stopped"), ("bench 20", "bench stopped")):
        engine.send(command)
        engine.quiet(0.3)
        engine.send("stop", "isready")
        lines, _ = engine.until(r"^readyok$", 10)
        expect(any(answer in line for line in lines), command + " did not stop: %r" % lines)


def pondering(engine, options):
    engine.send("position startpos moves e2e4 e7e5", "go ponder wtime 10000 btime 10000")
    early = engine.quiet(0.5)
    expect(not any(line.startswith("bestmove") for line in early), "a bestmove while pondering: %r" % early)
    engine.send("ponderhit")
    sent = time.monotonic()
    _, arrived = engine.until(r"^bestmove ", 5)
    expect(arrived - sent < 1.5, "ponderhit with 10 s left answered after %.2f s" % (arrived - sent))
    engine.send("go ponder wtime 10000 btime 10000")
    engine.quiet(0.3)
    engine.send("stop")
    engine.bestmove(5)


def bench(engine, options):
    counts = []
    for _ in range(2):
        engine.send("bench")
        lines, _ = engine.until(r"^Nodes/second: \d+$", 120)
        counts.append([line for line in lines if line.startswith("Nodes searched: ")][-1])
    expect(counts[0] == counts[1], "bench gave %r" % counts)


CHECKS = [basics, classic, long_game, position_stays, node_and_mate_limits, numbers, no_legal_move,
        promotion_line, options_and_new_game, commands_in_order, pondering, bench]


# The K+B+N table is built at start-up, off the clock: each fresh engine's first
# move of the ending comes well inside a 300 ms clock, and the table's scores
# are read once it is built.
KBN = "8/8/3k4/8/8/8/8/4KBN1 w - - 0 1"
KBN_CLOCK_MS = 300
# The evaluation's own rule scores the position 406; the table, 1151.
KBN_TABLE_SCORE_FLOOR = 1000
KBN_TABLE_WAIT = 60.0


def bishop_knight_first_move(engine, options):
    engines = [engine] + [new_engine(engine.process.args)[0] for _ in range(2)]
    try:
        for each in engines:
            each.send("position fen " + KBN, "go wtime %d btime %d" % (KBN_CLOCK_MS, KBN_CLOCK_MS))
            sent = time.monotonic()
            _, arrived = each.until(r"^bestmove ", 5)
            elapsed = (arrived - sent) * 1000
            expect(elapsed < KBN_CLOCK_MS, "the first K+B+N move came after %.0f ms" % elapsed)
    finally:
        for other in engines[1:]:
            other.close()
    deadline = time.monotonic() + KBN_TABLE_WAIT
    while True:
        engine.send("ucinewgame", "position fen " + KBN, "go depth 3")
        lines, _ = engine.bestmove()
        if field(last_info(lines), "cp") >= KBN_TABLE_SCORE_FLOOR:
            break
        expect(time.monotonic() < deadline, "the table was not read after %.0f s: %s" % (KBN_TABLE_WAIT,
                                                                                       last_info(lines)))
        time.sleep(0.5)


# isready waits for the K+B+N table and takes it up there, so that the
# clearing of the table that comes with it falls in no search's time: the
# first search after it reads the table.
def ready_takes_up_the_table(engine, options):
    engine.send("position fen " + KBN, "go depth 1")
    lines, _ = engine.bestmove()
    expect(field(last_info(lines), "cp") >= KBN_TABLE_SCORE_FLOOR,
           "the first search after isready did not read the table: " + last_info(lines))


def searched(lines):
    return any(line.startswith("info depth") for line in lines)


# In a book position an analysis searches; the book answers only a game's move,
# and never in analysis mode.
def book_and_analysis(engine, options):
    engine.send("setoption name OwnBook value true", "position startpos", "go infinite")
    early = engine.quiet(0.5)
    expect(searched(early), "go infinite in a book position printed no info line: %r" % early)
    engine.send("stop")
    engine.bestmove(5)
    engine.send("go ponder")
    early = engine.quiet(0.5)
    expect(searched(early), "go ponder in a book position printed no info line: %r" % early)
    engine.send("stop")
    engine.bestmove(5)
    for go in ("go depth 3", "go nodes 3000", "go mate 1", "go movetime 3000 searchmoves e2e4 d2d4"):
        engine.send(go)
        lines, _ = engine.bestmove()
        expect(searched(lines), go + " in a book position was not searched: %r" % lines)
    engine.send("go wtime 10000 btime 10000")
    lines, _ = engine.bestmove()
    expect(not searched(lines), "a game's move in a book position was searched: %r" % lines)
    engine.send("setoption name UCI_AnalyseMode value true", "go wtime 10000 btime 10000")
    lines, _ = engine.bestmove()
    expect(searched(lines), "in analysis mode the book answered: %r" % lines)
    expect("option name UCI_AnalyseMode type check default false" in options, "no UCI_AnalyseMode option")


def first_moves(lines):
    return {line.split(" pv ")[1].split()[0] for line in lines if line.startswith("info depth") and " pv " in line}


# searchmoves: only the legal moves named are searched, to the depth asked,
# and each one that is not legal is reported and left out.
def search_moves(engine, options):
    engine.send("position startpos", "go depth 6 searchmoves a2a3 h2h3")
    lines, move = engine.bestmove()
    expect(move in ("a2a3", "h2h3"), "searchmoves a2a3 h2h3 played " + move)
    expect(first_moves(lines) <= {"a2a3", "h2h3"}, "lines outside searchmoves: %r" % first_moves(lines))
    expect(field(last_info(lines), "depth") == 6, "searchmoves stopped at " + last_info(lines))
    engine.send("go depth 4 searchmoves e2e5 h2h3 e7e5")
    lines, move = engine.bestmove()
    reports = [line for line in lines if line.startswith("info string")]
    expect(any("e2e5" in line for line in reports) and any("e7e5" in line for line in reports),
           "illegal searchmoves not reported: %r" % reports)
    expect(move == "h2h3", "searchmoves with one legal move played " + move)
    expect(field(last_info(lines), "depth") == 4, "one move named was not searched on: " + last_info(lines))
    engine.send("position fen " + KNIGHT_FORK, "go depth 4 searchmoves b7b8q b7b8r")
    lines, move = engine.bestmove()
    expect(move in ("b7b8q", "b7b8r"), "searchmoves b7b8q b7b8r played " + move)


# A search only stop ends never holds back the lines after it: a go or a
# position ends it (its bestmove first), and isready is answered at once.
def lines_during_search(engine, options):
    engine.send("position startpos", "go infinite")
    lines = engine.quiet(0.2)
    engine.send("go depth 1")
    lines += engine.quiet(0.2)
    engine.send("stop", "isready")
    lines += engine.until(r"^readyok$", 5)[0]
    count = sum(line.startswith("bestmove") for line in lines)
    expect(count == 2, "go infinite, go depth 1, stop gave %d bestmove lines" % count)
    engine.send("go infinite")
    lines = engine.quiet(0.2)
    engine.send("setoption name Hash value 4", "ucinewgame", "isready")
    lines += engine.until(r"^readyok$", 2)[0]
    expect(not any(line.startswith("bestmove") for line in lines), "isready stopped the search: %r" % lines)
    engine.send("position startpos moves e2e4", "go depth 2")
    _, ended = engine.bestmove(5)
    _, answer = engine.bestmove(5)
    expect(ended[1] in "12" and answer[1] in "78", "a position during a search gave %s, then %s" % (ended, answer))
    for go in ("go ponder", "go mate 30"):
        engine.send(go)
        lines = engine.quiet(0.2)
        engine.send("go depth 1", "isready")
        lines += engine.until(r"^readyok$", 5)[0]
        count = sum(line.startswith("bestmove") for line in lines)
        expect(count == 2, go + " and a go during it gave %d bestmove lines" % count)


CHECKS += [bishop_knight_first_move, ready_takes_up_the_table, book_and_analysis, search_moves, lines_during_search]


# A move that mates on the hundredth reversible half-move is a mate, not a draw.
def hundredth_move_mate(engine, options):
    for fen, mate in (("7k/8/6K1/8/8/8/8/1Q6 w - - 99 80", "b1b8"), ("7k/8/6K1/8/8/8/8/R7 w - - 99 80", "a1a8")):
        engine.send("position fen " + fen, "go depth 5")
        lines, move = engine.bestmove()
        expect(move == mate, "%s on the hundredth half-move answered with %s" % (fen, move))
        expect(" score mate 1 " in last_info(lines), "the mate scored as " + last_info(lines))


CHECKS.append(hundredth_move_mate)


# The line stops at a stalemate and reaches a mate it scores.
def lines_end_with_the_position(engine, options):
    engine.send("position fen 5k2/5P2/4K3/8/8/8/8/8 w - - 0 40", "go depth 4")
    lines, move = engine.bestmove()
    expect(move == "e6f6", "the stalemating Kf6 not played: " + move)
    expect(last_info(lines).endswith(" pv e6f6"), "the line goes on past the stalemate: " + last_info(lines))
    engine.send("position fen r5k1/2n2ppp/8/8/8/4R3/4RPPP/4Q1K1 w - - 0 1", "go depth 5")
    lines, _ = engine.bestmove()
    mates = [line for line in lines if " score mate 3 " in line]
    expect(mates, "no mate in 3: %r" % lines)
    for line in mates:
        expect(len(line.split(" pv ")[1].split()) == 5 and line.endswith(" e1e8"), "a mate's line stops short: " + line)


CHECKS.append(lines_end_with_the_position)


# K v K, K+B v K, K+N v K and K+B v K+B on one colour can never be won.
def dead_positions(engine, options):
    for fen in ("8/8/3k4/8/8/8/8/4K3 w - - 0 1", "8/8/3k4/8/8/8/8/4KB2 b - - 0 1", "8/8/3kn3/8/8/8/8/4K3 w - - 0 1",
                "8/8/3kb3/8/8/8/8/4KB2 w - - 0 1"):
        engine.send("position fen " + fen, "eval", "go depth 6")
        lines, _ = engine.bestmove()
        expect("eval 0" in lines, "%s evaluated as %r" % (fen, [line for line in lines if line.startswith("eval")]))
        expect(" score cp 0 " in last_info(lines), "%s scored as %s" % (fen, last_info(lines)))


CHECKS.append(dead_positions)

# The selective search by default, the classic one on Classic Search: each
# counts its own nodes, the same each time the option brings it back.
def search_switch(engine, options):
    expect("option name Classic Search type check default false" in options, "no Classic Search option")
    engine.send("setoption name Classic Search value maybe")
    lines, _ = engine.until(r"^info string ")
    expect("Classic Search takes true or false, not maybe" in lines[-1], "got %r" % lines[-1])
    position = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8"
    counts = []
    for value in ("false", "true", "false", "true"):
        engine.send("setoption name Classic Search value " + value, "position fen " + position, "go depth 6")
        lines, move = engine.bestmove(60)
        expect(move != "0000", "no move with Classic Search " + value)
        # The classic search keeps no deepest ply, nor one of the search before it.
        expect(value == "false" or not any(" seldepth " in line for line in lines), "a classic seldepth: %r" % lines)
        counts.append(field(last_info(lines), "nodes"))
    expect(counts[0] == counts[2] and counts[1] == counts[3], "a switch left something behind: %r" % counts)
    expect(counts[0] != counts[1], "both settings searched alike: %r" % counts)
    engine.send("setoption name Classic Search value true", "bench")
    engine.until(r"^Nodes searched: 4110383$", 120)


CHECKS.append(search_switch)


# Helper searches share the table and leave the answer to the game's search;
# with one thread the counts repeat.
def threads(engine, options):
    expect("option name Threads type spin default 1 min 1 max 64" in options, "no Threads option")
    engine.send("setoption name Threads value 0")
    lines, _ = engine.until(r"^info string ")
    expect("Threads takes a number from 1 to 64, not 0" in lines[-1], "got %r" % lines[-1])
    engine.send("setoption name Threads value 4", "position fen " + KNIGHT_FORK, "go depth 10")
    _, move = engine.bestmove(60)
    expect(move == "b7b8n", "four threads answered the fork with " + move)
    engine.send("position startpos", "go infinite")
    engine.quiet(0.3)
    engine.send("stop")
    engine.bestmove(5)
    counts = []
    for _ in range(2):
        engine.send("setoption name Threads value 1", "ucinewgame", "position startpos moves e2e4", "go depth 8")
        lines, _ = engine.bestmove(60)
        counts.append(field(last_info(lines), "nodes"))
    expect(counts[0] == counts[1], "one thread counted %r" % counts)


CHECKS.append(threads)


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHESS_JS_FOLDER = os.environ.get("CHESS_JS_FOLDER") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache"), "chess-tests")


def illegal_lines(fen, lines):
    """The lines (lists of coordinate moves) that chess.js cannot play one after the other from fen."""
    script = r"""
const {Chess} = require('chess.js');
const c = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const bad = c.lines.filter(line => {
    const game = new Chess(c.fen);
    try { for (const m of line) game.move({from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4]}); }
    catch (e) { return true; }
    return false;
});
console.log(JSON.stringify(bad));
"""
    environment = dict(os.environ, NODE_PATH=os.path.join(CHESS_JS_FOLDER, "node_modules"))
    result = subprocess.run(["node", "-e", script], input=json.dumps({"fen": fen, "lines": lines}),
                            capture_output=True, text=True, timeout=60, env=environment)
    expect(result.returncode == 0, "chess.js could not check the lines: " + result.stderr.strip()[-500:])
    return json.loads(result.stdout)


def project_version():
    text = open(os.path.join(ROOT, "CMakeLists.txt")).read()
    return re.search(r"project\(Chess VERSION ([0-9.]+)", text).group(1)


def identity(engine, options):
    name = "id name Chess " + project_version()
    expect(name in options, "uci sent %r, not %r" % ([line for line in options if line.startswith("id ")], name))


CHECKS.append(identity)


def info_lines(lines, depth):
    return [line for line in lines if line.startswith("info depth %d " % depth)]


# MultiPV: at each complete iteration the best lines, best first, each one
# starting with a move of its own; a bad value keeps the last good one.
def multiple_lines(engine, options):
    expect("option name MultiPV type spin default 1 min 1 max 8" in options, "no MultiPV option")
    engine.send("setoption name MultiPV value 3")
    for bad in ("0", "9", "x"):
        engine.send("setoption name MultiPV value " + bad)
        lines, _ = engine.until(r"^info string ")
        expect("MultiPV takes a number from 1 to 8, not " + bad in lines[-1], "got %r" % lines[-1])
    engine.send("position startpos", "go depth 8")
    lines, _ = engine.bestmove(60)
    # Each complete iteration tells all its lines with the table's fullness; a
    # line from inside an iteration has no fullness.
    for depth in range(1, 9):
        complete = [line for line in info_lines(lines, depth) if " hashfull " in line]
        numbers = [field(line, "multipv") for line in complete]
        expect(numbers == [1, 2, 3], "depth %d's lines were numbered %r: %r" % (depth, numbers, complete))
    expect(not any(" lowerbound" in line and " hashfull " in line for line in lines), "a bound with hashfull")
    pvs = [line.split(" pv ")[1].split() for line in complete]
    expect(len({pv[0] for pv in pvs}) == 3, "three lines, not three first moves: %r" % complete)
    expect(all(field(line, "seldepth") >= 8 for line in complete), "seldepth below the depth: %r" % complete)
    scores = [field(line, "cp") for line in complete]
    expect(scores == sorted(scores, reverse=True), "the lines are not best first: %r" % complete)
    bad = illegal_lines(START, pvs)
    expect(not bad, "chess.js cannot play the lines %r" % bad)
    engine.send("setoption name MultiPV value 1", "go depth 5")
    lines, _ = engine.bestmove()
    numbers = {field(line, "multipv") for line in lines if line.startswith("info depth")}
    expect(numbers == {1}, "MultiPV 1 reported lines %r" % numbers)


CHECKS.append(multiple_lines)


# The root move searched is told in a long search only, after its first
# second, a few times a second at most.
def current_move(engine, options):
    engine.send("position startpos", "go movetime 2500")
    lines, _ = engine.bestmove()
    told = [i for i, line in enumerate(lines) if line.startswith("info currmove ")]
    expect(told, "no currmove in a search of 2.5 s")
    expect(len(told) <= 10, "%d currmove lines in 2.5 s" % len(told))
    after = [field(line, "time") for line in lines[told[0]:] if line.startswith("info depth")]
    expect(all(time >= 1000 for time in after), "a currmove before the first second, then lines at %r ms" % after)
    for i in told:
        words = lines[i].split()
        expect(words[3] == "currmovenumber" and int(words[4]) >= 1, "a currmove line reads " + lines[i])
    bad = illegal_lines(START, [[lines[i].split()[2]] for i in told])
    expect(not bad, "currmove named illegal moves %r" % bad)


CHECKS.append(current_move)


# The levels above 1800 play the selective search under their node caps: a
# level's count stops near its cap whatever the time allows, and each answers
# with a legal move; 2201 is refused.
def selective_levels(engine, options):
    engine.send("setoption name UCI_Elo value 2201")
    lines, _ = engine.until(r"^info string ")
    expect("UCI_Elo takes a number from 800 to 2200, not 2201" in lines[-1], "got %r" % lines[-1])
    engine.send("setoption name UCI_LimitStrength value true")
    for elo, movetime, cap in ((2000, 30000, 800000), (2200, 300, None)):
        engine.send("setoption name UCI_Elo value %d" % elo, "ucinewgame", "position startpos moves e2e4 e7e5",
                    "go movetime %d" % movetime)
        lines, move = engine.bestmove(60)
        nodes = field(last_info(lines), "nodes")
        expect(cap is None or cap // 4 < nodes <= cap + 1000, "level %d counted %d nodes" % (elo, nodes))
        expect(re.match(r"^[a-h][1-8][a-h][1-8]$", move) is not None, "level %d answered %r" % (elo, move))


CHECKS.append(selective_levels)


def main():
    failed = 0
    for check in CHECKS:
        engine, options = new_engine(sys.argv[1:])
        try:
            check(engine, options)
            print("ok   " + check.__name__)
        except Failure as failure:
            failed += 1
            print("FAIL %s: %s" % (check.__name__, failure))
            print("\n".join(engine.transcript[-40:]))
        finally:
            engine.close()
    print("chess-engine transcripts: %d of %d passed" % (len(CHECKS) - failed, len(CHECKS)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
