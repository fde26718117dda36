#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the database tests
# run on SQLite and on a throw-away local PostgreSQL server, the printing
# tests through a private print server with PDF printers, the tests that
# need a real display on a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
source scripts/pg-test-server.sh
source scripts/cups-test-server.sh
source scripts/x-test-server.sh
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=$?
# The tests that did not run, each with its reason (a missing test data file names
# the file and how to supply it).
log=build/Testing/Temporary/LastTest.log
if grep -q '^SKIP ' "$log" 2>/dev/null; then
  echo "Skipped tests:"
  grep -h '^SKIP ' "$log" | sed 's/^SKIP *: /  /'
fi
exit "$status"
