#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the database tests
# run on SQLite and on a throw-away local PostgreSQL server, the printing
# tests through a private print server with PDF printers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
source scripts/pg-test-server.sh
source scripts/cups-test-server.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
