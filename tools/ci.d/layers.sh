#!/usr/bin/env bash
# The folders of src/ include only folders below them, and the folders of src/platform/ only
# engine folders below them: the two numbered lists of docs/architecture.md (tools/layers.py
# reads every include, quoted or angle, and resolves relative paths). The checker's own test
# runs first, so a checker that stopped seeing a bypass fails here too.
set -euo pipefail
cd "${ROOT:-$(dirname "$0")/../..}"
python3 tests/tools/layers_test.py
python3 tools/layers.py docs/architecture.md src
