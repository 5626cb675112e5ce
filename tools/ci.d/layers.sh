#!/usr/bin/env bash
# The folders of src/ include only folders below them. The order is the numbered list under
# "Folders, top to bottom" in docs/architecture.md; folders on one line are peers and include
# neither each other. src/platform/ is the bottom and never includes the game. Fails on an
# include that runs upward or sideways, and on a folder the list does not name.
set -euo pipefail
cd "${ROOT:-$(dirname "$0")/../..}"
python3 - docs/architecture.md src <<'PY'
import pathlib, re, sys

doc, src = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
rank = {}
in_list = False
for line in doc.read_text(encoding="utf-8").splitlines():
    if line.startswith("## "):
        in_list = line.strip() == "## Folders, top to bottom"
        continue
    m = re.match(r"^(\d+)\. ", line)
    if in_list and m:
        for folder in re.findall(r"`src/([a-z0-9_]+)/`", line.split(":", 1)[0]):
            rank[folder] = int(m.group(1))
if "platform" not in rank or len(rank) < 2:
    sys.exit(f"{doc}: no folder list under \"## Folders, top to bottom\"")
if rank["platform"] != max(rank.values()):
    sys.exit(f"{doc}: src/platform/ must be the last folder of the list")

include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
        continue
    parts = path.relative_to(src).parts
    own = parts[0] if len(parts) > 1 else None  # files right in src/ (main.cpp) sit on top
    if own is not None and own not in rank:
        faults.append(f"{path}: src/{own}/ is not in the folder list of {doc}")
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = include.match(line)
        if not m or "/" not in m.group(1):
            continue
        target = m.group(1).split("/", 1)[0]
        if target not in rank:
            if (src / m.group(1)).exists():
                faults.append(f"{path}:{number}: includes {m.group(1)}, and src/{target}/ is not in the list")
            continue
        if own is None or target == own:
            continue
        if rank[target] <= rank[own]:
            way = "sideways (peers)" if rank[target] == rank[own] else "upward"
            faults.append(f"{path}:{number}: src/{own}/ includes {m.group(1)}, {way}")
for f in faults:
    print(f, file=sys.stderr)
if faults:
    sys.exit(f"layers: {len(faults)} include(s) against the folder order of {doc}")
print(f"layers: every include of src/ runs downward ({len(rank)} folders)")
PY
