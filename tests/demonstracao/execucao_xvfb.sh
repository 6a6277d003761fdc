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
falhar() { echo "FALHA: $*" >&2; [ -f "$tmp/run.log" ] && sed 's/^/  run| /' "$tmp/run.log" >&2; exit 1; }
. "$here/programa_xvfb.sh"

iniciar_xvfb 1280x800

iniciar_run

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
