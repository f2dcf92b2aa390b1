#!/usr/bin/env python3
"""The program's libraries form no cycle: the build's own dependency graph (cmake --graphviz)
is read for the qv_ libraries, and any library that reaches itself is named with its path."""
import re
import subprocess
import sys
import tempfile


def main() -> int:
    source, cmake = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        dot = f"{work}/graph/deps.dot"
        subprocess.run([cmake, "-S", source, "-B", f"{work}/build", "-DQV_BUILD_TESTS=OFF",
                        f"--graphviz={dot}"], check=True, stdout=subprocess.DEVNULL)
        text = open(dot, encoding="utf-8").read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
    graph: dict[str, set[str]] = {}
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        if names[a].startswith("qv_") and names[b].startswith("qv_"):
            graph.setdefault(names[a], set()).add(names[b])
    if "qv_sheets" not in graph:
        print("the graph names no qv_sheets library: nothing was checked")
        return 1
    cycles = set()

    def walk(path: list[str]) -> None:
        for nxt in sorted(graph.get(path[-1], ())):
            if nxt in path:
                cycle = path[path.index(nxt):]
                turn = cycle.index(min(cycle))
                cycles.add(" -> ".join(cycle[turn:] + cycle[:turn] + [min(cycle)]))
            else:
                walk(path + [nxt])

    for lib in sorted(graph):
        walk([lib])
    for c in sorted(cycles):
        print("library cycle:", c)
    if not cycles:
        print(f"libraries: no cycle among {len(graph)} libraries")
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
