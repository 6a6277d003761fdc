#!/usr/bin/env bash
# The database goes away under the real Mesalto, started as scripts/run starts
# it, on a virtual X display: at the login (admin/admin + Enter) and on each
# main screen (the classic window and the V2 board, their refresh timers
# running). The program stays alive, says it in Portuguese, logs the server's
# text, and works again when the database is back, without a restart.
# Runs in a folder of its own with its own cluster, stopped and started here.
# Needs BUILD_DIR (a built tree with Mesalto and MesaltoDemonstracao).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/banco-caiu.XXXXXX")"
chmod 755 "$tmp"
xvfb=""
mesalto=""
falhar() {
  echo "FALHA: $*" >&2
  [ -f "$tmp/mesalto.out" ] && sed 's/^/  mesalto| /' "$tmp/mesalto.out" | tail -40 >&2
  [ -f "$bin/Mesalto.log" ] && sed 's/^/  log| /' "$bin/Mesalto.log" | tail -40 >&2
  exit 1
}
limpar() {
  [ -n "$mesalto" ] && kill -TERM "$mesalto" 2>/dev/null && { sleep 1; kill -KILL "$mesalto" 2>/dev/null; wait "$mesalto" 2>/dev/null; }
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  "$root/scripts/pg" stop >/dev/null 2>&1
  rm -rf "$tmp"
}
trap limpar EXIT

export MESALTO_PG_DIR="$tmp/pg"
export MESALTO_PG_PORT="$(shuf -i 20000-45000 -n 1)"
export MESALTO_PG_RAPIDO=1
unset MESALTO_TEST_PG WAYLAND_DISPLAY QT_QPA_PLATFORM CUPS_SERVER
export XDG_RUNTIME_DIR="$tmp/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
bin="$tmp/bin"
mkdir -p "$bin"
for p in Mesalto MesaltoDemonstracao; do
  ln -f "$BUILD_DIR/bin/$p" "$bin/$p" 2>/dev/null || cp -f "$BUILD_DIR/bin/$p" "$bin/$p"
done
[ -d "$BUILD_DIR/bin/Schemas" ] && cp -al "$BUILD_DIR/bin/Schemas" "$bin/Schemas" 2>/dev/null

ci="$("$root/scripts/pg" start)" || falhar "cluster did not start"
sock="$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$ci")"
user="$(sed -n 's/.*user=\([^ ]*\).*/\1/p' <<<"$ci")"
psql_() { /usr/lib/postgresql/15/bin/psql "${ci/dbname=postgres/dbname=robustez}" -qAtX "$@"; }
/usr/lib/postgresql/15/bin/psql "$ci" -qAtX -c "create database robustez" || falhar "create database"
cat >"$bin/arquivo.ini" <<INI
[bd]
nome=robustez
host=$sock
[dadosbanco]
login=$user
porta=$MESALTO_PG_PORT
senha=
criptografada=NAO
[RESTAURANTE]
codcaixa=1
INI
"$bin/MesaltoDemonstracao" >"$tmp/demo.out" 2>&1 || falhar "demonstration data: $(cat "$tmp/demo.out")"
# the boards refresh often, so their timers meet the server away
psql_ -c "update configuracao set tempoatualizacao = 2000" 2>/dev/null
psql_ -c "update configuracao2 set tempoatualizacao = 5000" 2>/dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../suporte/xvfb.sh"
iniciar_xvfb 1280x800

parar_banco() { "$root/scripts/pg" stop >/dev/null 2>&1 || falhar "cluster did not stop"; }
ligar_banco() { "$root/scripts/pg" start >/dev/null 2>&1 || falhar "cluster did not start again"; }
vivo() { kill -0 "$mesalto" 2>/dev/null || falhar "Mesalto ended: $1"; }
# the error log, or the standard error where the log cannot be written
logs() { cat "$bin/Mesalto.log" "$tmp/mesalto.out" 2>/dev/null; true; }
esperar_log() { # text, seconds[, times]
  for _ in $(seq 1 $(($2 * 10))); do
    [ "$(logs | grep -c "$1")" -ge "${3:-1}" ] && return 0
    vivo "waiting for '$1'"; sleep 0.1
  done
  falhar "no '$1' in the error log within $2 s"
}
foto() { import -window root "$BUILD_DIR/snapshots/banco_caiu_$1.png" 2>/dev/null || true; }
conectado() { # Mesalto's sessions on the database
  psql_ -c "select count(*) from pg_stat_activity where application_name in ('Mesalto', 'VianorRetaguarda')" 2>/dev/null
}
mkdir -p "$BUILD_DIR/snapshots"

rodada() { # name, V2 board on (true/false), log writable (sim/nao)
  local nome="$1"
  psql_ -c "update configuracao2 set usar_tela_restaurante_v2 = $2" || falhar "setting"
  rm -rf "$bin/Mesalto.log"
  # a log that cannot be written (as on a full disk): its name taken by a folder
  [ "$3" = nao ] && mkdir "$bin/Mesalto.log"
  ( cd "$bin" && exec ./Mesalto ) >"$tmp/mesalto.out" 2>&1 &
  mesalto=$!
  for _ in $(seq 1 600); do grep -q "login mostrado" "$tmp/mesalto.out" && break; vivo "before the login"; sleep 0.1; done
  grep -q "login mostrado" "$tmp/mesalto.out" || falhar "no login window"
  sleep 1
  local w
  w="$(xdotool search --onlyvisible --name "Vianor Comanda" | head -1)"
  [ -n "$w" ] || falhar "login window not found"

  # database away at the login: admin/admin + Enter
  parar_banco
  xdotool windowfocus --sync "$w" 2>/dev/null
  xdotool type --delay 20 admin; xdotool key Return; xdotool type --delay 20 admin; xdotool key Return
  sleep 3
  vivo "login with the database stopped"
  foto "${nome}_login"
  # the server's own words, whichever way the stop met the session (refused,
  # closed, or told to end by the shutdown)
  logs | grep -q "could not connect\|No such file\|server closed\|connection to server\|terminating connection" ||
    falhar "the server's text is not in the error log"

  # back: once the program has reconnected (its pause grows while the server
  # is away), the operator closes the notice and logs in again
  ligar_banco
  esperar_log "Conexão com o banco de dados restabelecida" 40 1
  xdotool key Escape; sleep 0.5
  w="$(xdotool search --onlyvisible --name "Vianor Comanda" | head -1)"
  # "Confirmar" (the window stands at 0,0 without a window manager)
  local geo x y
  geo="$(xdotool getwindowgeometry --shell "$w")"
  x="$(sed -n 's/^WIDTH=//p' <<<"$geo")"; y="$(sed -n 's/^HEIGHT=//p' <<<"$geo")"
  xdotool mousemove "$((x * 218 / 424))" "$((y * 200 / 238))" click 1
  sleep 4
  vivo "login after the database came back"
  # the main screen: another visible window of the program, the login gone
  local ok=""
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name "Vianor Comanda" 2>/dev/null | grep -qv "^$w\$" &&
       ! xdotool search --onlyvisible --name "Vianor Comanda" 2>/dev/null | grep -q "^$w\$"; then ok=1; break; fi
    sleep 0.2
  done
  foto "${nome}_depois_do_login"
  [ -n "$ok" ] || falhar "no main screen after the login"
  sleep 2
  foto "${nome}_principal"

  # database away with the main screen up and its timers running
  parar_banco
  esperar_log "Conexão com o banco de dados perdida" 20 2
  sleep 6
  vivo "main screen with the database stopped"
  foto "${nome}_sem_conexao"
  ligar_banco
  esperar_log "Conexão com o banco de dados restabelecida" 40 2
  sleep 3
  vivo "main screen after the database came back"
  [ "$(conectado)" -ge 1 ] || falhar "Mesalto did not reconnect"
  foto "${nome}_de_volta"

  if [ "$3" = nao ]; then
    [ "$(grep -c "não pode ser gravado" "$tmp/mesalto.out")" = 1 ] || falhar "the unwritable log should be said once"
  fi
  kill -TERM "$mesalto" 2>/dev/null
  for _ in $(seq 1 50); do kill -0 "$mesalto" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$mesalto" 2>/dev/null
  wait "$mesalto" 2>/dev/null
  mesalto=""
  echo "ok: $nome"
}

rodada classica false nao
rodada v2 true sim
echo "ok: the database went away and came back at the login and on both main screens"
