#!/usr/bin/env bash
# Sourced by the test server scripts. `on_exit_first CMD` runs CMD when the
# shell exits, before whatever the shell already runs then, so that a server
# started later stops before the ones started earlier.

on_exit_first() {
  local previous
  previous=$(trap -p EXIT)
  previous=${previous#trap -- }
  previous=${previous% EXIT}
  eval "previous=${previous:-''}"
  trap "$1; ${previous:-:}" EXIT
}
