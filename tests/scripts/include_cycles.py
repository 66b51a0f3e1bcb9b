#!/usr/bin/env python3
"""Include cycles among the modules of a folder: a .h with its .cpp is one
module, and a .cpp without a header of its own (frame_commands.cpp) belongs to
the module of the first word of its name whose header it includes.

Usage: include_cycles.py FOLDER [MODULE ...]
Prints every cycle; exits 1 when one has two or more of the given modules
(of any modules when none are given)."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def module_graph(folder):
    files = [f for f in os.listdir(folder) if f.endswith((".h", ".cpp"))]
    modules = {os.path.splitext(f)[0] for f in files if f.endswith(".h")}
    prefix = os.path.basename(os.path.normpath(folder)) + "/"
    edges = {m: set() for m in modules}
    for name in files:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            included = INCLUDE.findall(f.read())
        headers = [os.path.basename(i) for i in included if "/" not in i or prefix in i]
        base = os.path.splitext(name)[0]
        owner = base
        if base not in modules:
            word = base.split("_")[0]
            owners = [os.path.splitext(h)[0] for h in headers
                      if os.path.splitext(h)[0].split("_")[0] == word]
            owner = owners[0] if owners else base
            edges.setdefault(owner, set())
        for header in headers:
            target = os.path.splitext(header)[0]
            if target in modules and target != owner:
                edges[owner].add(target)
    return edges


def cycles(edges):
    """Strongly connected components of two or more modules (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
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
    folder, only = sys.argv[1], set(sys.argv[2:])
    edges = module_graph(folder)
    failed = 0
    for component in cycles(edges):
        counted = [m for m in component if not only or m in only]
        checked = len(counted) > 1
        failed += checked
        print(("cycle: " if checked else "cycle (not checked): ") + " ".join(component))
        for m in component:
            print("   ", m, "->", " ".join(sorted(edges[m] & set(component))))
    print(f"{len(edges)} modules, {sum(map(len, edges.values()))} include edges, "
          f"{failed} cycles among the checked modules")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
