#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those still missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  # the SQLite library itself, for copying a live database page by page
  libsqlite3-dev
  libxlsxwriter-dev mdbtools-dev libsodium-dev libbenchmark-dev
  # the outcome of a job handed to the printer system
  libcups2-dev
  postgresql
  poppler-utils unzip
  # the type size of printed text, read back from a PDF
  ghostscript
  # the faces the printed layouts name (Arial, Arial Narrow, Calibri), metric-compatible
  fonts-liberation fonts-crosextra-carlito
  # the scripts of India (Devanagari, Bengali, Tamil, ...) for names the layouts' faces lack
  fonts-noto-core
  # a private X display with a small window manager, the platform plugin that
  # shows the windows there, and real key presses sent through it
  xvfb openbox qt6-qpa-plugins libxtst-dev
  # the windows' stacking, asked of the X server while a question is up
  libxcb1-dev
)
# The printer system, for the private print server of the tests.
printer_system=cups

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
installed "$printer_system" || missing_printer_system=true

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ] || [ -n "${missing_printer_system:-}" ]; then
  apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The package scripts of the printer system start the machine's own print
# server and enable it for every boot. The tests start a private server of
# their own, so when the machine had no printer system, its printer set-up is
# left as it was: no service starts during the install (policy-rc.d), and
# none is left enabled. A machine's own server, when it has one, is not touched.
if [ -n "${missing_printer_system:-}" ]; then
  echo "Installing: $printer_system"
  had_own_server=false
  installed cups-daemon && had_own_server=true
  policy=/usr/sbin/policy-rc.d
  own_policy=false
  if ! $had_own_server && [ ! -e "$policy" ]; then
    trap 'rm -f "$policy"' EXIT
    printf '#!/bin/sh\n# no service starts while the project installs the printer system\nexit 101\n' >"$policy"
    chmod 755 "$policy"
    own_policy=true
  fi
  apt-get install -y -qq --no-install-recommends "$printer_system"
  if $own_policy; then
    rm -f "$policy"
    trap - EXIT
  fi
  if ! $had_own_server; then
    if command -v systemctl >/dev/null; then
      systemctl disable cups.service cups.socket cups.path >/dev/null 2>&1 || true
      if [ -d /run/systemd/system ]; then
        systemctl stop cups.service cups.socket cups.path >/dev/null 2>&1 || true
      fi
    fi
    update-rc.d cups disable >/dev/null 2>&1 || true
  fi
fi
