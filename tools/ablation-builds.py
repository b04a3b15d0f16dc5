#!/usr/bin/env python3
"""Builds chess-engine with the selective search's techniques added one at a
time, for the ablation matches of tools/ablation.md: build k has the first k
techniques of TECHNIQUES, build 0 none of them (plain principal-variation
search with quiescence and the table). Each build is the committed source
with the later techniques' lines switched off.

    tools/ablation-builds.py OUT-DIR     # writes OUT-DIR/chess-engine-0 .. -5
"""
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = "engine/search/selective.cpp"
# (name, [(text, the text that switches it off)]), in the order added.
TECHNIQUES = [
    ("aspiration windows", [
        ("int alpha = searchDepth > 1 ? lastScore - window : -SCORE_NONE;", "int alpha = -SCORE_NONE;"),
        ("int beta = searchDepth > 1 ? lastScore + window : SCORE_NONE;", "int beta = SCORE_NONE;"),
    ]),
    ("static exchange ordering", [
        ("const int exchange = TakesAtLeastItsWorth(s.pos, move.from, move.to, move.flags)", "const int exchange = true"),
    ]),
    ("null move", [("nullAllowed && depth >= NULL_MOVE_MIN_DEPTH", "nullAllowed && depth >= 1000")]),
    ("late-move reductions", [("if (depth >= LMR_MIN_DEPTH &&", "if (depth >= 1000 &&")]),
    ("futility pruning", [("depth <= FUTILITY_DEPTH &&", "depth <= FUTILITY_DEPTH && depth >= 1000 &&")]),
]


def main():
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    original = open(os.path.join(root, SOURCE)).read()
    for count in range(len(TECHNIQUES) + 1):
        text = original
        for name, edits in TECHNIQUES[count:]:
            for before, after in edits:
                if before not in text:
                    sys.exit("%s: cannot switch off %s (%r)" % (SOURCE, name, before))
                text = text.replace(before, after)
        with tempfile.TemporaryDirectory() as work:
            archive = subprocess.run(["git", "-C", root, "archive", "HEAD"], check=True, capture_output=True).stdout
            subprocess.run(["tar", "-x", "-C", work], input=archive, check=True)
            with open(os.path.join(work, SOURCE), "w") as source:
                source.write(text)
            # A technique switched off leaves names unused: no warning stops these builds.
            lists = os.path.join(work, "CMakeLists.txt")
            settings = open(lists).read().replace(" -Werror", "")
            with open(lists, "w") as cmake_lists:
                cmake_lists.write(settings)
            build = os.path.join(work, "build")
            subprocess.run(["cmake", "-S", work, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                           stdout=subprocess.DEVNULL)
            subprocess.run(["cmake", "--build", build, "-j4", "--target", "chess-engine"], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shutil.copy(os.path.join(build, "chess-engine"), os.path.join(out, "chess-engine-%d" % count))
        print("chess-engine-%d: %s" % (count, ", ".join(n for n, _ in TECHNIQUES[:count]) or "none"), flush=True)


if __name__ == "__main__":
    main()
