#!/usr/bin/env python3
"""Plays won basic endings (K+R, K+Q and K+B+N against a bare king) with
chess-engine on the winning side against a defending UCI engine (by default
Debian's stockfish at full strength) and reports whether each is mated within
the fifty-move rule.

    tools/endings.py --engine build/chess-engine --movetime 1000

Prints one line per position and a summary; exits 1 when a position was not
mated or chess-engine played an illegal move.
"""
import argparse
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match import Engine, Position  # noqa: E402

ENDINGS = [
    ("KRK", "8/8/8/3k4/8/8/8/R5K1 w - - 0 1"),
    ("KRK", "8/8/8/8/4k3/8/8/4K2R w - - 0 1"),
    ("KRK", "8/2k5/8/8/8/8/8/1R2K3 w - - 0 1"),
    ("KQK", "8/8/8/3k4/8/8/8/K5Q1 w - - 0 1"),
    ("KQK", "8/8/8/8/4k3/8/8/3QK3 w - - 0 1"),
    ("KQK", "8/8/1k6/8/8/8/8/4K2Q w - - 0 1"),
    ("KBNK", "8/8/8/4k3/8/8/8/2B1K1N1 w - - 0 1"),
    ("KBNK", "8/8/3k4/8/8/8/8/4KBN1 w - - 0 1"),
    ("KBNK", "8/8/8/8/3k4/8/8/1N2KB2 w - - 0 1"),
    ("KBNK", "8/8/8/3k4/8/8/8/KBN5 w - - 0 1"),
    ("KBNK", "8/8/4k3/8/8/8/8/5BNK w - - 0 1"),
    ("KBNK", "8/8/3k4/8/8/8/8/B1N1K3 w - - 0 1"),
]
PIECES = "PNBRQK"


def position_from_fen(fen):
    """The referee's board from the placement and side fields (these endings have no castling or en passant)."""
    placement, side = fen.split()[:2]
    position = Position()
    position.board = [None] * 64
    for rank_index, rank in enumerate(placement.split("/")):
        file = 0
        for ch in rank:
            if ch.isdigit():
                file += int(ch)
                continue
            position.board[(7 - rank_index) * 8 + file] = ("w" if ch.isupper() else "b", ch.upper())
            file += 1
    position.side = side
    position.castling = set()
    position.en_passant = -1
    position.quiet_plies = 0
    return position


def play_ending(ours, theirs, fen, args):
    """Returns (mated, reason, moves)."""
    position = position_from_fen(fen)
    engines = {position.side: ours, ("b" if position.side == "w" else "w"): theirs}
    moves = []
    for engine in (ours, theirs):
        if not engine.new_game():
            return False, "engine did not answer isready", []
    while True:
        engine = engines[position.side]
        engine.send("position fen %s" % fen + (" moves " + " ".join(moves) if moves else ""))
        movetime = args.movetime if engine is ours else args.defender_movetime
        engine.send("go movetime %d" % movetime)
        line = engine.wait_for("bestmove", movetime / 1000 + 10)
        if line is None:
            return False, "no move from " + ("chess-engine" if engine is ours else "defender"), moves
        words = line.split()
        move = words[1] if len(words) > 1 else ""
        if move not in position.legal_moves():
            return False, "illegal move %s by %s" % (move, "chess-engine" if engine is ours else "defender"), moves
        moves.append(move)
        position = position.play(move)
        if not position.legal_moves():
            return position.in_check(), "mate" if position.in_check() else "stalemate", moves
        if position.quiet_plies >= 100:
            return False, "fifty moves", moves
        if position.bare_material():
            return False, "bare material", moves


def worker(jobs, args, results, lock):
    ours = Engine([args.engine], [])
    theirs = Engine([args.defender], [("Threads", 1), ("Hash", 16)])
    for name, fen in jobs:
        mated, reason, moves = play_ending(ours, theirs, fen, args)
        with lock:
            results.append(mated)
            print("%-5s %-40s %-8s %-12s %3d plies" % (name, fen, "mated" if mated else "NOT", reason, len(moves)),
                  flush=True)
            if not mated:
                print("      moves: " + " ".join(moves), flush=True)
    ours.close()
    theirs.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", required=True, help="path of chess-engine")
    parser.add_argument("--defender", default="/usr/games/stockfish")
    parser.add_argument("--movetime", type=int, default=1000, help="chess-engine's milliseconds per move")
    parser.add_argument("--defender-movetime", type=int, default=200, help="the defender's milliseconds per move")
    parser.add_argument("--concurrency", type=int, default=3)
    parser.add_argument("--only", default="", help="play only the endings of this name (KRK, KQK, KBNK)")
    args = parser.parse_args()
    chosen = [e for e in ENDINGS if not args.only or e[0] == args.only]
    results, lock = [], threading.Lock()
    threads = [threading.Thread(target=worker, args=(chosen[n::args.concurrency], args, results, lock))
               for n in range(args.concurrency)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print("mated within the fifty-move rule: %d / %d" % (sum(results), len(results)))
    return 0 if all(results) and len(results) == len(chosen) else 1


if __name__ == "__main__":
    sys.exit(main())
