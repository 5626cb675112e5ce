#!/usr/bin/env python3
"""Checks that every include of src/ runs down the folder order of docs/architecture.md.

Two numbered lists of that file give the order, top to bottom: "## Folders, top to bottom" ranks
the game's folders (src/platform/ last), "## Engine folders, top to bottom" ranks the folders of
src/platform/. Folders on one line are peers and include neither each other. Every include is
read, quoted or angle, and resolved as the compiler would (a quoted one beside its file first,
then from src/), so "../" paths and <...> spellings count the same as the usual ones. It fails on:
- an include that runs upward or sideways in either list, or from src/platform/ into the game;
- a file in a folder that the lists do not name;
- a circle of includes between files anywhere; in the game's folders also between the classes of
  one folder (a.h and a.cpp count as one, a). The engine core's classes that own and point at
  one another (Engine, Scene, GameObject, Behaviour) include each other's headers in their
  .cpp files, which is no circle of headers.

usage: tools/layers.py [DOC [SRC]]   (defaults: docs/architecture.md src)
Exit code 0 when every include runs downward, 1 otherwise.
"""

import os
import re
import sys

GAME_LIST = "## Folders, top to bottom"
ENGINE_LIST = "## Engine folders, top to bottom"
SOURCES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MAX_SOURCE_BYTES = 4 << 20


def read_lists(doc):
    """{heading: {folder: rank}} for the two lists (the folder names without src/ or src/platform/)."""
    lists = {GAME_LIST: {}, ENGINE_LIST: {}}
    pattern = {GAME_LIST: r"`src/([a-z0-9_]+)/`", ENGINE_LIST: r"`src/platform/([a-z0-9_]+)/`"}
    current = None
    with open(doc, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                current = line.strip() if line.strip() in lists else None
                continue
            m = re.match(r"^(\d+)\. ", line)
            if current and m:
                for folder in re.findall(pattern[current], line.split(":", 1)[0]):
                    lists[current][folder] = int(m.group(1))
    return lists


def sources(src):
    for base, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.join(base, name)


def resolve(src, path, spelling, quoted):
    """The file under src an include names, or None when it names none (a library's header)."""
    roots = ([os.path.dirname(path)] if quoted else []) + [src]
    for root in roots:
        target = os.path.normpath(os.path.join(root, spelling))
        if os.path.isfile(target):
            inside = os.path.relpath(target, src)
            return None if inside.startswith("..") else inside
    return None


def place(rel):
    """(list, folder) of a file under src: the game's list or the engine's, and its folder there."""
    parts = rel.split(os.sep)
    if len(parts) == 1:
        return (GAME_LIST, None)  # src/main.cpp sits on top of everything
    if parts[0] == "platform":
        return (ENGINE_LIST, parts[1] if len(parts) > 2 else "")
    return (GAME_LIST, parts[0])


def unit(rel):
    return os.path.splitext(rel)[0]


def circles(edges):
    """The strongly connected groups of more than one unit (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def check(doc, src):
    """The faults, one line each."""
    lists = read_lists(doc)
    game, engine = lists[GAME_LIST], lists[ENGINE_LIST]
    if "platform" not in game or len(game) < 2:
        return [f'{doc}: no folder list under "{GAME_LIST}"']
    if game["platform"] != max(game.values()):
        return [f"{doc}: src/platform/ must be the last folder of the list"]
    if not engine:
        return [f'{doc}: no folder list under "{ENGINE_LIST}"']
    faults = []
    edges = {}  # between the classes of one game folder
    files = {}  # between files, everywhere

    def named(kind, folder):
        return "src/" + folder + "/" if kind == GAME_LIST else "src/platform/" + folder + "/"

    for path in sources(src):
        rel = os.path.relpath(path, src)
        kind, own = place(rel)
        ranks = game if kind == GAME_LIST else engine
        if own == "":
            faults.append(f"{path}: files of src/platform/ sit in one of its folders")
            continue
        if own is not None and own not in ranks:
            faults.append(f"{path}: {named(kind, own)} is not in the folder list of {doc}")
            continue
        if os.path.getsize(path) > MAX_SOURCE_BYTES:
            faults.append(f"{path}: larger than a source file can be ({MAX_SOURCE_BYTES} bytes)")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            spelling = m.group(2)
            target = resolve(src, path, spelling, m.group(1) == '"')
            if target is None:
                continue
            where = f"{path}:{number}: includes {spelling}"
            their_kind, theirs = place(target)
            if theirs is None:
                faults.append(f"{where}, a file right in src/ that nothing may include")
                continue
            if kind == GAME_LIST and their_kind == ENGINE_LIST:
                continue  # the whole game stands on the engine
            if kind == ENGINE_LIST and their_kind == GAME_LIST:
                faults.append(f"{where}, and the engine never includes the game ({named(their_kind, theirs)})")
                continue
            if theirs == "" or theirs not in ranks:
                faults.append(f"{where}, and {named(their_kind, theirs)} is not in the list")
                continue
            if own == theirs:
                files.setdefault(rel, set()).add(target)
                if kind == GAME_LIST and unit(target) != unit(rel):
                    edges.setdefault(unit(rel), set()).add(unit(target))
                continue
            if own is None:
                continue
            if ranks[theirs] <= ranks[own]:
                way = "sideways (peers)" if ranks[theirs] == ranks[own] else "upward"
                faults.append(f"{where}: {named(kind, own)} to {named(their_kind, theirs)} runs {way}")
    for group in circles(files):
        faults.append(f"{src}: a circle of includes: " + " <-> ".join(group))
    for group in circles(edges):
        faults.append(f"{src}: a circle of includes: " + " <-> ".join(g + ".*" for g in group))
    return faults


def main(argv):
    doc = argv[1] if len(argv) > 1 else "docs/architecture.md"
    src = argv[2] if len(argv) > 2 else "src"
    faults = check(doc, src)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layers: {len(faults)} include(s) against the folder order of {doc}", file=sys.stderr)
        return 1
    lists = read_lists(doc)
    print(f"layers: every include of {src}/ runs downward ({len(lists[GAME_LIST])} folders, "
          f"{len(lists[ENGINE_LIST])} engine folders, no circle)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
