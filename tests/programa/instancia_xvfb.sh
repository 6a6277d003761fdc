#!/usr/bin/env bash
# The single-instance guard between real Mesalto processes, started as
# scripts/run starts them, on two virtual X displays (two workstations of one
# machine and user): both stay alive at their login; a second start on the
# first display ends the copy there and leaves the other display's alone.
# Runs in a folder of its own with its own cluster. Needs BUILD_DIR.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/instancia.XXXXXX")"
chmod 755 "$tmp"
pids=()
telas=()
falhar() {
  echo "FALHA: $*" >&2
  for f in "$tmp"/mesalto*.out; do [ -f "$f" ] && sed "s#^#  $(basename "$f")| #" "$f" | tail -20 >&2; done
  exit 1
}
limpar() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done
  sleep 1
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  for x in "${telas[@]}"; do kill -TERM "$x" 2>/dev/null && wait "$x" 2>/dev/null; done
  "$root/scripts/pg" stop >/dev/null 2>&1
  rm -rf "$tmp"
}
trap limpar EXIT

export MESALTO_PG_DIR="$tmp/pg"
export MESALTO_PG_PORT="$(shuf -i 20000-45000 -n 1)"
export MESALTO_PG_RAPIDO=1
unset MESALTO_TEST_PG WAYLAND_DISPLAY QT_QPA_PLATFORM CUPS_SERVER
# The guard's lock lives here: programs of other tests are never taken for these.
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
/usr/lib/postgresql/15/bin/psql "$ci" -qAtX -c "create database instancia" || falhar "create database"
cat >"$bin/arquivo.ini" <<INI
[bd]
nome=instancia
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

source "$here/../suporte/xvfb.sh"
iniciar_xvfb 1024x768; telas+=("$xvfb"); tela_a="$DISPLAY"
iniciar_xvfb 1024x768; telas+=("$xvfb"); tela_b="$DISPLAY"
[ "$tela_a" != "$tela_b" ] || falhar "one display for both"

# iniciar NAME DISPLAY: a Mesalto on that display, waited on until its login shows.
iniciar() {
  DISPLAY="$2" "$bin/Mesalto" >"$tmp/mesalto-$1.out" 2>&1 &
  pids+=("$!")
  eval "pid_$1=$!"
  for _ in $(seq 1 600); do
    grep -qs "login mostrado" "$tmp/mesalto-$1.out" && return 0
    kill -0 "$(eval echo "\$pid_$1")" 2>/dev/null || falhar "Mesalto $1 ended before its login"
    sleep 0.1
  done
  falhar "Mesalto $1: no login window within 60 s"
}
vivo() { kill -0 "$(eval echo "\$pid_$1")" 2>/dev/null; }

iniciar a1 "$tela_a"
iniciar b1 "$tela_b"
sleep 1
vivo a1 || falhar "a start on $tela_b ended the Mesalto of $tela_a"
vivo b1 || falhar "Mesalto of $tela_b ended"

# The newest start on a display wins there.
iniciar a2 "$tela_a"
for _ in $(seq 1 100); do vivo a1 || break; sleep 0.1; done
vivo a1 && falhar "a second start on $tela_a left the first copy running"
vivo a2 || falhar "the second start on $tela_a ended"
vivo b1 || falhar "a start on $tela_a ended the Mesalto of $tela_b"
echo "ok: $tela_a and $tela_b"
