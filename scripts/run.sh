#!/usr/bin/env bash
# Builds and starts the program on the SQLite database of the data folder
# (./data unless --data-dir DIR is given); a new folder is set up on first start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/pathlab "$@"
