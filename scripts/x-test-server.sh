#!/usr/bin/env bash
# Sourced by the test command after the other test servers: starts a private
# X server (Xvfb) on a display number it finds free itself, with a small
# window manager (openbox) on it, so that the tests that need a real display
# see windows mapped, placed and focused as on a desk. Exports DISPLAY. The
# window manager, the server and their folder go when the shell exits, before
# the servers started earlier. Fails when either cannot be started. With
# PATHLAB_X_WINDOW_MANAGER=none the display has no window manager, as a desk
# without one.

without_window_manager=false
[ "${PATHLAB_X_WINDOW_MANAGER:-}" = none ] && without_window_manager=true

if ! command -v Xvfb >/dev/null || { ! $without_window_manager && ! command -v openbox >/dev/null; }; then
  echo "the private X display programs are missing (packages xvfb, openbox)" >&2
  return 1
fi

x_dir=$(mktemp -d /tmp/pathlab-x.XXXXXX)

stop_x_test_server() {
  for pid in "${x_wm_pid:-}" "${x_server_pid:-}"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    fi
  done
  rm -rf "$x_dir"
}
source "$(dirname "${BASH_SOURCE[0]}")/on-exit.sh"
on_exit_first stop_x_test_server

x_failed() {
  cat "$x_dir"/*.out >&2 2>/dev/null
  echo "the private X display could not be started: $1" >&2
  return 1
}

# The server writes the number of the display it took to the pipe once it
# accepts connections; reading it waits for that.
mkfifo "$x_dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$x_dir/display" </dev/null >"$x_dir/xvfb.out" 2>&1 &
x_server_pid=$!
x_number=
read -r -t 60 x_number <"$x_dir/display" || true
if [ -z "$x_number" ]; then
  x_failed "Xvfb named no display"
  return 1
fi
export DISPLAY=":$x_number"

if $without_window_manager; then
  echo "X display $DISPLAY without a window manager"
  return 0
fi

# The window manager runs its start-up command once it manages the display.
XDG_CONFIG_HOME="$x_dir" XDG_CACHE_HOME="$x_dir" \
  openbox --sm-disable --startup "touch $x_dir/wm-ready" </dev/null >"$x_dir/openbox.out" 2>&1 &
x_wm_pid=$!
x_ready=false
for _ in $(seq 1 600); do
  if [ -e "$x_dir/wm-ready" ]; then
    x_ready=true
    break
  fi
  kill -0 "$x_wm_pid" 2>/dev/null || break
  sleep 0.1
done
if ! $x_ready; then
  x_failed "openbox did not start on $DISPLAY"
  return 1
fi

echo "X display $DISPLAY with openbox"
