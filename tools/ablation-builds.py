#!/usr/bin/env python3
"""Builds chess-engine with the selective search's techniques added one at a
time, for the ablation matches of tools/ablation.md: build k has the first k
techniques of TECHNIQUES, build 0 none of them (plain principal-variation
search with quiescence and the table). Each build is the committed source
with the later techniques' lines switched off.

    tools/ablation-builds.py OUT-DIR [K ...]    # writes OUT-DIR/chess-engine-K (all when none named)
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
    ("logarithmic late-move reductions", [
        ("reduction = LateMoveReductionAt(",
         "reduction = killer || legal <= 3 ? 0 : legal > 8 && depth >= 6 ? 2 : 1; (void)LateMoveReductionAt("),
    ]),
    ("reverse futility pruning", [
        ("quietNode && depth <= REVERSE_FUTILITY_DEPTH &&", "quietNode && depth <= REVERSE_FUTILITY_DEPTH && depth >= 1000 &&"),
    ]),
    ("late-move pruning", [("const bool late = lateMovesPruned &&", "const bool late = false && lateMovesPruned &&")]),
    ("history with a malus and gravity, and in the reductions", [
        ("""    const int scaled = HISTORY_BONUS_SCALE * depth * depth;
    const int bonus = scaled < HISTORY_BONUS_CAP ? scaled : HISTORY_BONUS_CAP;
    AgeHistory(HistoryOf(s, side, code), bonus);
    for (int k = 0; k < triedCount; k++)
        if (tried[k] != code) AgeHistory(HistoryOf(s, side, tried[k]), -bonus);
""", """    int& entry = HistoryOf(s, side, code);
    entry += depth * depth;
    if (entry > 1 << 20)
        for (int& value : s.ctx.selective.history[side]) value /= 2;
"""),
        ("- history / LMR_HISTORY_DIVISOR", "- 0 * history"),
    ]),
    ("internal iterative reduction", [("if (depth >= IIR_MIN_DEPTH &&", "if (depth >= 1000 &&")]),
    ("null move reduced by depth and margin", [
        ("""NULL_MOVE_REDUCTION + depth / NULL_MOVE_DEPTH_STEP +
                          (margin < NULL_MOVE_EVAL_PLIES ? margin : NULL_MOVE_EVAL_PLIES);""",
         """(depth >= 6 ? 3 : 2) + 0 * margin;"""),
    ]),
    ("the improving flag", [
        ("const bool improving = !node.inCheck &&", "const bool improving = false && !node.inCheck &&"),
        ("/ (2 - improving)", "/ 1"),
    ]),
    ("check extensions of checks that keep their piece", [("const bool extended = givesCheck &&",
                                                           "const bool extended = false && givesCheck &&")]),
    ("mate-distance pruning", [
        ("    if (alpha < -MateAt(ply - 1)) alpha", "    if (false) alpha"),
        ("    if (beta > MateAt(ply)) beta", "    if (false) beta"),
    ]),
    ("countermoves", [("} else if (code == counterMove) {", "} else if (false && code == counterMove) {")]),
    ("lazy evaluation off the principal variation", [
        ("SettledNode(s, side, ply, alpha, beta, beta - alpha > 1, node, score)",
         "SettledNode(s, side, ply, alpha, beta, true, node, score)"),
    ]),
    ("History kept from move to move", [
        ("for (auto& killers : ctx.selective.killers) killers[0] = killers[1] = NO_MOVE;",
         "ctx.selective = SelectiveOrdering{};"),
    ]),
]


def main():
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    original = open(os.path.join(root, SOURCE)).read()
    wanted = [int(k) for k in sys.argv[2:]] or range(len(TECHNIQUES) + 1)
    for count in wanted:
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
