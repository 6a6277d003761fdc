#!/usr/bin/env bash
# scripts/run on a virtual X display, the way a newcomer starts it: the
# demonstration database is created and loaded, Comandor and Mesalto start,
# the login window shows (its screenshot goes to snapshots/), and TERM stops
# both programs, the printers and the scheduler. Everything runs in a
# folder of its own (cluster, program folder, papers, runtime folder), so a
# developer's .pg/ and build/bin/arquivo.ini are never touched.
# Needs BUILD_DIR (a built tree) and CAPTURA (the captura_tela program).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}" "${CAPTURA:?}"

tmp="$(mktemp -d "$BUILD_DIR/execucao-xvfb.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
xvfb=""
run=""
falhar() { echo "FALHA: $*" >&2; [ -f "$tmp/run.log" ] && sed 's/^/  run| /' "$tmp/run.log" >&2; exit 1; }
limpar() {
  [ -n "$run" ] && kill -TERM "$run" 2>/dev/null && wait "$run" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  MESALTO_PG_DIR="$tmp/pg" MESALTO_PG_PORT="$MESALTO_PG_PORT" "$root/scripts/pg" stop >/dev/null 2>&1
  rm -rf "$tmp"
}
trap limpar EXIT

export MESALTO_PG_DIR="$tmp/pg"
export MESALTO_PG_PORT="$(shuf -i 20000-45000 -n 1)"
export MESALTO_BANCO=mesalto_demo
export PROGRAM_DIR="$tmp/bin"
export MESALTO_IMPRESSOS="$tmp/impressos"
# The single-instance guard's lock lives here: programs elsewhere are never
# taken for another copy of these.
export XDG_RUNTIME_DIR="$tmp/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset CUPS_SERVER MESALTO_CUPS_DIR MESALTO_TEST_PG WAYLAND_DISPLAY QT_QPA_PLATFORM

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || falhar "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -1 "$tmp/display")"

bash "$root/scripts/run" >"$tmp/run.log" 2>&1 &
run=$!
for _ in $(seq 1 2400); do
  grep -q "login mostrado" "$tmp/run.log" && break
  kill -0 "$run" 2>/dev/null || falhar "scripts/run ended before the login window"
  sleep 0.1
done
grep -q "login mostrado" "$tmp/run.log" || falhar "no login window within 240 s"

mkdir -p "$BUILD_DIR/snapshots"
"$CAPTURA" "$BUILD_DIR/snapshots/run_xvfb_login.png" 30 || falhar "the screen stayed blank"

# The demonstration restaurant is there, once.
ci="$("$root/scripts/pg" status)"
n="$(/usr/lib/postgresql/15/bin/psql "${ci/dbname=postgres/dbname=$MESALTO_BANCO}" -qAtX \
      -c "select count(*) from mesa" -c "select count(*) from funcionario where usuario is not null")"
[ "$n" = "$(printf '20\n2')" ] || falhar "demonstration data: $n"
grep -q "printer cozinha" "$tmp/run.log" && grep -q "printer bar" "$tmp/run.log" || falhar "printers not set up"

pids="$(sed -n 's/.*started (pid \([0-9]*\)).*/\1/p' "$tmp/run.log")"
[ "$(wc -w <<<"$pids")" -eq 2 ] || falhar "both programs should have started"
for p in $pids; do kill -0 "$p" 2>/dev/null || falhar "program $p is not running"; done

# Stop: both programs and the services end.
kill -TERM "$run"
for _ in $(seq 1 300); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run" 2>/dev/null && falhar "scripts/run did not stop within 30 s"
wait "$run" 2>/dev/null
run=""
for p in $pids; do kill -0 "$p" 2>/dev/null && falhar "program $p still running after stop"; done
grep -q "run: stopped" "$tmp/run.log" || falhar "scripts/run did not clean up"
echo "ok: login shown, snapshot in $BUILD_DIR/snapshots/run_xvfb_login.png"
