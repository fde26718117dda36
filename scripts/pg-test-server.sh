#!/usr/bin/env bash
# Sourced by the test command: starts a throw-away PostgreSQL server on
# 127.0.0.1 and a free port, run as an unprivileged user, and exports its
# URL as PATHLAB_TEST_PG. The server asks for a password, which the URL does
# not carry: the tests take it from a password file (PGPASSFILE), as a desk
# does. The server and its folder go when the shell exits.
# Fails when the server cannot be started.

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
  echo "PostgreSQL server programs are missing (package postgresql)" >&2
  return 1
fi

pg_dir=$(mktemp -d /tmp/pathlab-pg.XXXXXX)
chmod 755 "$pg_dir"
as_server_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres:postgres "$pg_dir"
  as_server_user=(runuser -u postgres --)
fi

free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

pg_port=$(free_port) || { echo "no free port for the PostgreSQL test server" >&2; return 1; }

stop_pg_test_server() {
  "${as_server_user[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" stop -m immediate >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_pg_test_server EXIT

pg_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$pg_password" >"$pg_dir/password"
chmod 644 "$pg_dir/password"
if ! "${as_server_user[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U pathlab -A scram-sha-256 \
     --pwfile="$pg_dir/password" --no-sync >"$pg_dir/initdb.log" 2>&1; then
  cat "$pg_dir/initdb.log" >&2
  echo "the PostgreSQL test server could not be initialised" >&2
  return 1
fi
if ! "${as_server_user[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -w -t 60 -l "$pg_dir/server.log" \
     -o "-h 127.0.0.1 -p $pg_port -k $pg_dir -F -c max_connections=200" start >/dev/null; then
  cat "$pg_dir/server.log" >&2
  echo "the PostgreSQL test server could not be started" >&2
  return 1
fi

rm -f "$pg_dir/password"
export PGPASSFILE="$pg_dir/pgpass"
(umask 077 && printf '127.0.0.1:%s:*:pathlab:%s\n' "$pg_port" "$pg_password" >"$PGPASSFILE")
unset pg_password
export PATHLAB_TEST_PG="postgresql://pathlab@127.0.0.1:$pg_port/postgres"
echo "PostgreSQL test server on 127.0.0.1:$pg_port"
