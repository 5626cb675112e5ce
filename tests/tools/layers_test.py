#!/usr/bin/env python3
"""The include checker (tools/layers.py) on small trees: each way round the folder order fails
with a line naming the file and line, and a tree that keeps the order passes."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "layers.py")

DOC = """# Architecture

## Folders, top to bottom

1. `src/scenes/`: scenes.
2. `src/objects/`, `src/player/`: peers.
3. `src/level/`: the level.
4. `src/platform/`: the engine.

## Engine folders, top to bottom

1. `src/platform/app/`: the runner.
2. `src/platform/ui/`, `src/platform/render/`: peers.
3. `src/platform/engine/`: the core.
4. `src/platform/input/`: input.
"""

# A tree that keeps the order: every file includes only folders below it.
CLEAN = {
    "main.cpp": '#include "scenes/cenas.h"\n#include <platform/app/App.h>\n',
    "scenes/cenas.h": '#include "objects/estrela.h"\n#include "player/astronauta.h"\n',
    "objects/estrela.h": '#include "level/cenaManager.h"\n#include "platform/engine/Engine.h"\n',
    "objects/estrela.cpp": '#include "objects/estrela.h"\n#include "estrelaUi.h"\n',
    "objects/estrelaUi.h": "#pragma once\n",
    "player/astronauta.h": '#include <level/cenaManager.h>\n#include "../level/cenaManager.h"\n',
    "level/cenaManager.h": '#include "platform/ui/Text.h"\n#include <vector>\n#include <SDL.h>\n',
    "platform/app/App.h": '#include "platform/ui/Text.h"\n#include "../render/Sprite.h"\n',
    "platform/ui/Text.h": '#include "platform/engine/Engine.h"\n',
    "platform/render/Sprite.h": '#include "platform/engine/Engine.h"\n',
    "platform/engine/Engine.h": '#include "platform/input/Input.h"\n#include "Scene.h"\n',
    "platform/engine/Engine.cpp": '#include "platform/engine/Engine.h"\n',
    "platform/engine/Scene.h": "#pragma once\n",
    # The core's classes use each other's headers in their .cpp files: no circle of headers.
    "platform/engine/Scene.cpp": '#include "platform/engine/Scene.h"\n#include "platform/engine/Engine.h"\n',
    "platform/input/Input.h": "#pragma once\n",
}


def run_checker(files, doc=DOC):
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, "src")
        for rel, text in files.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        doc_path = os.path.join(work, "architecture.md")
        with open(doc_path, "w", encoding="utf-8") as f:
            f.write(doc)
        done = subprocess.run([sys.executable, CHECKER, doc_path, src], capture_output=True, text=True)
        return done.returncode, done.stderr.replace(src + os.sep, "")


def with_file(rel, text):
    files = dict(CLEAN)
    files[rel] = files.get(rel, "") + text
    return files


class Layers(unittest.TestCase):
    def test_a_tree_that_keeps_the_order_passes(self):
        code, err = run_checker(CLEAN)
        self.assertEqual(code, 0, err)

    def test_every_bypass_fails_naming_its_file_and_line(self):
        cases = [
            # (file, added include, what the fault line says)
            ("platform/engine/Engine.h", "#include <level/cenaManager.h>\n", "the engine never includes the game"),
            ("platform/engine/Engine.h", '#include "../../level/cenaManager.h"\n',
             "the engine never includes the game"),
            ("platform/input/Input.h", '#include "platform/ui/Text.h"\n', "runs upward"),
            ("platform/input/Input.h", "#include <platform/engine/Engine.h>\n", "runs upward"),
            ("platform/input/Input.h", '#include "../engine/Scene.h"\n', "runs upward"),
            ("platform/ui/Text.h", '#include "platform/render/Sprite.h"\n', "sideways (peers)"),
            ("level/cenaManager.h", "#include <objects/estrela.h>\n", "runs upward"),
            ("level/cenaManager.h", '#include "../scenes/cenas.h"\n', "runs upward"),
            ("objects/estrela.cpp", '#include "player/astronauta.h"\n', "sideways (peers)"),
            ("scenes/cenas.h", '#include "main.cpp"\n', "a file right in src/"),
        ]
        for rel, include, said in cases:
            with self.subTest(file=rel, include=include.strip()):
                code, err = run_checker(with_file(rel, include))
                self.assertEqual(code, 1, err)
                line = len(CLEAN.get(rel, "").splitlines()) + 1
                self.assertIn(f"{rel}:{line}: includes", err)
                self.assertIn(said, err)

    def test_circles_fail_between_headers_anywhere_and_between_a_game_folders_classes(self):
        header_circle = with_file("platform/engine/Scene.h", '#include "platform/engine/Engine.h"\n')
        code, err = run_checker(header_circle)
        self.assertEqual(code, 1, err)
        self.assertIn("a circle of includes: platform/engine/Engine.h <-> platform/engine/Scene.h", err)

        files = with_file("objects/estrelaUi.cpp", '#include "objects/estrelaUi.h"\n#include "objects/estrela.h"\n')
        code, err = run_checker(files)
        self.assertEqual(code, 1, err)
        self.assertIn("a circle of includes: objects/estrela.* <-> objects/estrelaUi.*", err)

    def test_a_folder_the_lists_do_not_name_fails(self):
        for rel in ("extra/coisa.h", "platform/audio/Clip.h", "platform/solto.h"):
            with self.subTest(file=rel):
                code, err = run_checker(with_file(rel, "#pragma once\n"))
                self.assertEqual(code, 1, err)
                self.assertIn(rel, err)

    def test_a_document_without_the_engine_list_fails(self):
        code, err = run_checker(CLEAN, DOC.split("## Engine folders")[0])
        self.assertEqual(code, 1)
        self.assertIn("Engine folders, top to bottom", err)


if __name__ == "__main__":
    unittest.main()
