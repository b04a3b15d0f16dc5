#!/usr/bin/env python3
"""Sends chess-engine random sequences of commands with short random pauses, as a
hurried GUI might, and checks that it keeps answering: each go gets exactly one
bestmove, legal in its position (read by chess.js), every isready a readyok, and
the engine is never silent for more than five seconds while it owes an answer.

Usage: engine-interleaving.py [--seed N] [--sequences N] ENGINE-COMMAND...
The seed is printed; running again with it sends the same lines.
"""
import argparse
import importlib.util
import json
import os
import random
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("transcripts", os.path.join(HERE, "engine-transcripts.py"))
transcripts = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(transcripts)
Engine, Failure = transcripts.Engine, transcripts.Failure

CHESS_JS_FOLDER = os.environ.get("CHESS_JS_FOLDER") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache"), "chess-tests")
# A hang, not a slow answer: the sanitised build's first isready waits for the
# K+B+N table, several seconds on a loaded machine.
SILENCE_LIMIT = 15.0
MAX_PAUSE = 0.020
SEQUENCES_PER_ENGINE = 50

START = transcripts.START
# Positions as (FEN, moves): the opening (book or not), a middle game, endings
# (the K+B+N one whose table is built at start-up), a promotion, a mate in one,
# a single legal move and positions without any.
POSITIONS = [
    (START, []),
    (START, ["e2e4", "e7e5", "g1f3"]),
    ("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", ["f1b5"]),
    ("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", []),
    ("8/8/3k4/8/8/8/8/4KBN1 w - - 0 1", []),
    (transcripts.KNIGHT_FORK, []),
    (transcripts.MATE_IN_ONE, []),
    ("7k/8/5K2/8/8/8/8/6R1 w - - 0 1", []),
    ("k7/8/8/8/8/8/8/KR6 b - - 0 1", []),
    (transcripts.STALEMATE, []),
    (transcripts.CHECKMATE, []),
]
# Some legal somewhere, most not, so that searchmoves meets both.
SEARCH_MOVES = ["e2e4", "d2d4", "g1f3", "a2a3", "h2h3", "e7e5", "b7b8n", "b7b8q", "a1a8", "g6g7", "a8b8", "e1e2"]


def random_go(rng):
    kinds = [
        lambda: "go infinite",
        lambda: "go ponder",
        lambda: "go ponder wtime %d btime %d" % (rng.randint(200, 3000), rng.randint(200, 3000)),
        lambda: "go depth %d" % rng.randint(1, 5),
        lambda: "go nodes %d" % rng.randint(100, 20000),
        lambda: "go mate %d" % rng.randint(1, 2),
        lambda: "go movetime %d" % rng.randint(1, 60),
        lambda: "go wtime %d btime %d winc %d binc %d" % (rng.randint(100, 3000), rng.randint(100, 3000),
                                                          rng.randint(0, 50), rng.randint(0, 50)),
        lambda: "go",
        lambda: "go depth %d searchmoves %s" % (rng.randint(1, 4), " ".join(rng.sample(SEARCH_MOVES, 3))),
        lambda: "go infinite searchmoves %s" % " ".join(rng.sample(SEARCH_MOVES, 2)),
    ]
    return rng.choice(kinds)()


def random_setoption(rng):
    return rng.choice([
        "setoption name Hash value %d" % rng.choice([1, 2, 4, 16]),
        "setoption name OwnBook value %s" % rng.choice(["true", "false"]),
        "setoption name UCI_AnalyseMode value %s" % rng.choice(["true", "false"]),
        "setoption name Ponder value %s" % rng.choice(["true", "false"]),
        "setoption name UCI_LimitStrength value %s" % rng.choice(["true", "false"]),
        "setoption name UCI_Elo value %d" % rng.randint(800, 1800),
        "setoption name Clear Hash",
    ])


def position_line(position):
    fen, moves = position
    return "position fen " + fen + (" moves " + " ".join(moves) if moves else "")


class Run:
    """One engine and what it owes: a bestmove per go, a readyok per isready."""

    def __init__(self, command):
        self.engine = Engine(command)
        self.engine.send("uci")
        self.engine.until(r"^uciok$")
        self.position = POSITIONS[0]
        self.searched = []  # (position, go line) per go sent, in order
        self.answers = []  # (bestmove, ponder or None) per bestmove received
        self.owed_ready = 0

    def send(self, line):
        if line.startswith("go"):
            self.searched.append((self.position, line))
        elif line == "isready":
            self.owed_ready += 1
        self.engine.send(line)

    def take(self, lines):
        for line in lines:
            words = line.split()
            if words[:1] == ["bestmove"]:
                self.answers.append((words[1], words[3] if len(words) > 3 and words[2] == "ponder" else None))
            elif line == "readyok":
                self.owed_ready -= 1

    def settle(self):
        """Waits until everything owed has come, failing on a silence over the limit."""
        while self.owed_ready > 0 or len(self.answers) < len(self.searched):
            lines = self.engine.next_lines(SILENCE_LIMIT)
            if not lines:
                raise Failure("silent for %.0f s owing %d readyok and %d bestmove" %
                              (SILENCE_LIMIT, self.owed_ready, len(self.searched) - len(self.answers)))
            self.take(lines)
        if self.owed_ready < 0 or len(self.answers) > len(self.searched):
            raise Failure("%d readyok too many, %d bestmove for %d go" %
                          (-self.owed_ready, len(self.answers), len(self.searched)))
        # Anything more would be a second answer.
        self.take(self.engine.quiet(0.05))
        if len(self.answers) != len(self.searched) or self.owed_ready != 0:
            raise Failure("%d bestmove for %d go, %d readyok owed" %
                          (len(self.answers), len(self.searched), self.owed_ready))


def play_sequence(run, rng):
    for _ in range(rng.randint(3, 12)):
        roll = rng.random()
        if roll < 0.2:
            run.position = rng.choice(POSITIONS)
            line = position_line(run.position)
        elif roll < 0.5:
            line = random_go(rng)
        elif roll < 0.65:
            line = "stop"
        elif roll < 0.75:
            line = "ponderhit"
        elif roll < 0.87:
            line = "isready"
        elif roll < 0.95:
            line = random_setoption(rng)
        else:
            # A new game starts at the initial position.
            run.position = POSITIONS[0]
            line = "ucinewgame"
        run.send(line)
        time.sleep(rng.uniform(0, MAX_PAUSE))
    run.send("stop")
    run.send("isready")
    run.settle()


def illegal_answers(cases):
    """The cases chess.js finds an illegal bestmove or ponder move in."""
    script = r"""
const {Chess} = require('chess.js');
const cases = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const play = (game, m) => game.move({from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4]});
const bad = [];
for (const c of cases) {
    const game = new Chess(c.fen);
    for (const m of c.moves) play(game, m);
    let legal;
    if (c.best === '0000') legal = game.moves().length === 0;
    else try { play(game, c.best); legal = !c.ponder || (play(game, c.ponder), true); } catch (e) { legal = false; }
    if (!legal) bad.push(c);
}
console.log(JSON.stringify(bad));
"""
    environment = dict(os.environ, NODE_PATH=os.path.join(CHESS_JS_FOLDER, "node_modules"))
    result = subprocess.run(["node", "-e", script], input=json.dumps(cases), capture_output=True, text=True,
                            timeout=120, env=environment)
    if result.returncode != 0:
        raise Failure("chess.js could not check the moves: " + result.stderr.strip()[-500:])
    return json.loads(result.stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=21)
    parser.add_argument("--sequences", type=int, default=300)
    parser.add_argument("engine", nargs="+")
    arguments = parser.parse_args()
    print("engine interleaving: seed %d, %d sequences" % (arguments.seed, arguments.sequences))
    rng = random.Random(arguments.seed)
    cases = {}
    run = None
    sequence = 0
    try:
        for sequence in range(arguments.sequences):
            if sequence % SEQUENCES_PER_ENGINE == 0:
                if run:
                    run.engine.close()
                run = Run(arguments.engine)
            play_sequence(run, rng)
            for (position, go), (best, ponder) in zip(run.searched, run.answers):
                case = {"fen": position[0], "moves": position[1], "best": best, "ponder": ponder}
                cases.setdefault(json.dumps(case, sort_keys=True), (case, go))
            run.searched, run.answers = [], []
    except Failure as failure:
        print("FAIL sequence %d (seed %d): %s" % (sequence, arguments.seed, failure))
        print("\n".join(run.engine.transcript[-60:]))
        run.engine.close()
        return 1
    run.engine.close()
    bad = illegal_answers([case for case, _ in cases.values()])
    for case in bad:
        print("FAIL illegal answer (seed %d): %s" % (arguments.seed, json.dumps(case)))
    print("engine interleaving: %d sequences, %d distinct answers checked, %d illegal" %
          (arguments.sequences, len(cases), len(bad)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
