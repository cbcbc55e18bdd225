#!/usr/bin/env python3
"""Derives the module graph of engine/, platform/ and game/ from the #include lines and fails on a cycle.

A module is a folder directly under a layer (game/run, engine/core); a file's includes of another module's
headers are that module's edges. Also fails when a header under an internal/ folder is included from
outside its own module, since those headers are the module's private parts.

  scripts/check_module_graph.py [--print]   (--print lists every module's edges)
"""
import os
import re
import sys

LAYERS = ("engine", "platform", "game")
# Trees above the layers: they may use any module, but not a module's internal/ headers (a module's own
# tests, tests/<layer>/<module>/, may).
USERS = ("apps", "tests", "bench", "fuzz")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")


def module_of(path):
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] in LAYERS:
        return parts[0] + "/" + parts[1]
    return None


def scan(root):
    edges = {}
    private_breaches = []
    for tree in USERS:
        for folder, _, files in os.walk(os.path.join(root, tree)):
            for name in files:
                if not name.endswith(SOURCE_EXT):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    owner = module_of(target)
                    if "/internal/" in target and not rel.startswith(f"tests/{owner}/"):
                        private_breaches.append((rel, target))
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if not name.endswith(SOURCE_EXT):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                here = module_of(rel)
                if here is None:
                    continue
                edges.setdefault(here, {})
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    there = module_of(target)
                    if there is None:
                        continue
                    if there != here:
                        edges[here].setdefault(there, rel)
                        if "/internal/" in target:
                            private_breaches.append((rel, target))
    return edges, private_breaches


def cycles(edges):
    """Strongly connected components with more than one module (Tarjan), each sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    edges, breaches = scan(root)
    if "--print" in sys.argv[1:]:
        for module in sorted(edges):
            print(f"{module}: {' '.join(sorted(edges[module])) or '-'}")
    failed = False
    for component in cycles(edges):
        failed = True
        members = set(component)
        print(f"module cycle: {' '.join(component)}", file=sys.stderr)
        for module in component:
            for target, witness in sorted(edges[module].items()):
                if target in members:
                    print(f"  {module} -> {target}  ({witness})", file=sys.stderr)
    for source, target in breaches:
        failed = True
        print(f"private header included from another module: {source} includes {target}", file=sys.stderr)
    if failed:
        return 1
    print(f"module graph: {len(edges)} modules, no cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
