#!/usr/bin/env bash
# Sourced by the test command after pg-test-server.sh: starts a private print
# server (cupsd) whose configuration, spool, logs and socket live in a
# temporary folder. It listens on that socket only, no TCP port, so several
# runs on one machine never meet, and the machine's own printers are never
# touched. Its default queue, added with lpadmin, writes every job as a PDF
# file into the folder. Exports CUPS_SERVER (what libcups and Qt's printer
# support read) and PATHLAB_TEST_CUPS (the same socket: tests add their own
# queues only when it is set). The server and its folder go when the shell
# exits, before the PostgreSQL server. Fails when the server cannot be started.

cupsd_bin=/usr/sbin/cupsd
pdf_ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
if [ ! -x "$cupsd_bin" ] || ! command -v lpadmin >/dev/null || [ ! -r "$pdf_ppd" ]; then
  echo "the print server programs are missing (package cups)" >&2
  return 1
fi

cups_dir=$(mktemp -d /tmp/pathlab-cups.XXXXXX)
chmod 755 "$cups_dir"
mkdir -p "$cups_dir/spool/tmp" "$cups_dir/cache" "$cups_dir/state" "$cups_dir/output"
# The jobs' files are handled by the server's own user, as on a desk.
if [ "$(id -u)" -eq 0 ]; then
  cups_user=lp
  cups_group=lp
else
  cups_user=$(id -un)
  cups_group=$(id -gn)
fi
chown "$cups_user:$cups_group" "$cups_dir/spool" "$cups_dir/spool/tmp" "$cups_dir/cache"
cups_socket=$cups_dir/cups.sock

cat >"$cups_dir/cups-files.conf" <<EOF
ServerRoot $cups_dir
RequestRoot $cups_dir/spool
TempDir $cups_dir/spool/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $cups_dir/access_log
ErrorLog $cups_dir/error_log
PageLog $cups_dir/page_log
Printcap $cups_dir/printcap
ServerKeychain $cups_dir/ssl
User $cups_user
Group $cups_group
SystemGroup root
FileDevice Yes
EOF
# No authentication: the server is this run's own and holds test queues only.
cat >"$cups_dir/cupsd.conf" <<EOF
Listen $cups_socket
Browsing No
WebInterface No
LogLevel warn
PreserveJobHistory Yes
PreserveJobFiles No
MaxJobs 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues none
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

stop_cups_test_server() {
  if [ -n "${cups_pid:-}" ]; then
    kill "$cups_pid" 2>/dev/null && wait "$cups_pid" 2>/dev/null
  fi
  rm -rf "$cups_dir"
}
# Runs before whatever the shell already does on exit (the PostgreSQL server).
source "$(dirname "${BASH_SOURCE[0]}")/on-exit.sh"
on_exit_first stop_cups_test_server

cups_failed() {
  cat "$cups_dir/error_log" >&2 2>/dev/null
  echo "the private print server could not be started: $1" >&2
  return 1
}

"$cupsd_bin" -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" </dev/null >"$cups_dir/cupsd.out" 2>&1 &
cups_pid=$!

export CUPS_SERVER=$cups_socket
cups_ready=false
for _ in $(seq 1 100); do
  if LC_ALL=C lpstat -r 2>/dev/null | grep -q 'scheduler is running'; then
    cups_ready=true
    break
  fi
  kill -0 "$cups_pid" 2>/dev/null || break
  sleep 0.1
done
if ! $cups_ready; then
  cat "$cups_dir/cupsd.out" >&2
  cups_failed "no answer on $cups_socket"
  return 1
fi

cups_default_queue=PATHLAB-PDF
if ! lpadmin -p "$cups_default_queue" -E -v "file://$cups_dir/output/default.pdf" -P "$pdf_ppd" \
       -o PageSize=A4 -o printer-is-shared=false >"$cups_dir/lpadmin.out" 2>&1 ||
   ! lpadmin -d "$cups_default_queue" >>"$cups_dir/lpadmin.out" 2>&1; then
  cat "$cups_dir/lpadmin.out" >&2
  cups_failed "the PDF queue could not be added"
  return 1
fi

export PATHLAB_TEST_CUPS=$cups_socket
echo "print server on $cups_socket, default queue $cups_default_queue"
