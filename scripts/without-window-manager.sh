#!/usr/bin/env bash
# Runs a command on a private X display of its own that has no window
# manager, as a desk without one has: the windows take the display's focus
# only when the program gives it to them. Ends with the command's status.
set -uo pipefail
PATHLAB_X_WINDOW_MANAGER=none source "$(dirname "$0")/x-test-server.sh" >/dev/null || exit 1
"$@"
