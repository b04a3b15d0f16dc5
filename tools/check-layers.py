#!/usr/bin/env python3
"""Fails when an #include runs against the layers the README's layout names,
when the headers of the tree include each other in a cycle, or when modules
do (a module is a header and its source, x.h and x.cpp; module A depends on
module B when a file of A includes a header of B).

Usage: tools/check-layers.py [ROOT]
"""
import os
import re
import sys

# What each folder may include, besides itself. The front-end services header
# and the resource headers (plain numbers and texts) may be included from anywhere.
ALLOWED = {
    "engine/position": set(),
    "engine/eval": {"engine/position"},
    "engine/search": {"engine/position", "engine/eval"},
    "engine": {"engine/position", "engine/eval", "engine/search"},
    "game": {"engine", "engine/position", "engine/eval", "engine/search"},
    "headless": {"engine", "engine/position", "engine/eval", "engine/search", "game"},
    "cli": {"engine", "engine/position", "engine/eval", "engine/search", "game", "headless"},
    "ui": {"engine", "engine/position", "engine/eval", "engine/search", "game"},
}
ANYWHERE = {"engine/frontend.h"}
ANYWHERE_FOLDERS = {"resources"}
SOURCE = re.compile(r"\.(h|cpp|c)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    return os.path.dirname(path)


def sources(root):
    for top in ALLOWED:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            if SOURCE.search(name):
                yield os.path.join(top, name)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    for target in INCLUDE.findall(text):
        resolved = os.path.normpath(os.path.join(folder_of(path), target))
        yield target, resolved


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, ()):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def module_of(path):
    return os.path.splitext(path)[0]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    problems = []
    header_graph = {}
    module_graph = {}
    for path in sources(root):
        here = folder_of(path)
        for written, target in includes(root, path):
            if not os.path.exists(os.path.join(root, target)):
                continue  # a system or generated header
            there = folder_of(target)
            if path.endswith(".h"):
                header_graph.setdefault(path, set()).add(target)
            if module_of(target) != module_of(path):
                module_graph.setdefault(module_of(path), set()).add(module_of(target))
            if target in ANYWHERE or there in ANYWHERE_FOLDERS or there == here:
                continue
            if there not in ALLOWED[here]:
                problems.append(f"{path}: includes \"{written}\": {here} may not depend on {there}")
    cycle = find_cycle(header_graph)
    if cycle:
        problems.append("headers include each other: " + " -> ".join(cycle))
    cycle = find_cycle(module_graph)
    if cycle:
        problems.append("modules include each other: " + " -> ".join(cycle))
    for p in problems:
        print(p)
    print(f"layers: {'ok' if not problems else str(len(problems)) + ' problem(s)'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
