#!/usr/bin/env bash
# ESC on the remote-support download, on a real X server: in a register
# window F7 (typed with xdotool) starts the download from a local HTTPS server
# that holds its answer for 30 s; the wait's window says what is awaited, takes
# the keyboard, and a real ESC from xdotool ends it. The download is cancelled,
# not only hidden: the wait returns within seconds, the connection to the
# server is gone, nothing is saved or started, no message box follows, and the
# error log says in Portuguese that the operator cancelled it.
# Needs BUILD_DIR and JANELA (the suporte_x_janela program).
set -uo pipefail
: "${BUILD_DIR:?}" "${JANELA:?}"
tmp="$(mktemp -d "$BUILD_DIR/suporte-xvfb.XXXXXX")"
xvfb=""
prog=""
falhar() {
  echo "FALHA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$BUILD_DIR/snapshots/suporte_esc_falha.png" 2>/dev/null
  [ -f "$tmp/saida" ] && sed 's/^/  janela| /' "$tmp/saida" >&2
  [ -f "$tmp/erros" ] && sed 's/^/  erros| /' "$tmp/erros" | tail -20 >&2
  exit 1
}
limpar() {
  [ -n "$prog" ] && kill -TERM "$prog" 2>/dev/null && wait "$prog" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap limpar EXIT
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$tmp/xdg"
mkdir -p "$XDG_RUNTIME_DIR" "$BUILD_DIR/snapshots" && chmod 700 "$XDG_RUNTIME_DIR"
# The program folder (its arquivo.ini, its log, where the tool would be saved)
# is the executable's: a copy of its own.
bin="$tmp/bin"
mkdir -p "$bin"
cp "$JANELA" "$bin/suporte_x_janela" || falhar "copy of the program"

source "$(dirname "${BASH_SOURCE[0]}")/../../suporte/xvfb.sh"
iniciar_xvfb 1024x768

# esperar TEXT SECONDS: until the program has said a line starting with TEXT.
esperar() {
  for _ in $(seq 1 $(($2 * 20))); do
    grep -q "^$1" "$tmp/saida" && return 0
    kill -0 "$prog" 2>/dev/null || falhar "the program ended before \"$1\""
    sleep 0.05
  done
  falhar "no \"$1\" within $2 s"
}
foco() { xdotool getwindowfocus getwindowname 2>/dev/null; }
esperar_foco() {
  for _ in $(seq 1 100); do [ "$(foco)" = "$1" ] && return 0; sleep 0.1; done
  falhar "the keyboard is not on \"$1\" (it is on \"$(foco)\")"
}
visiveis() {
  for w in $(xdotool search --all --onlyvisible --pid "$prog" --name . 2>/dev/null); do xdotool getwindowname "$w"; done | sort -u
}
ms() { echo $(($(date +%s%N) / 1000000)); }

"$bin/suporte_x_janela" 30000 2 >"$tmp/saida" 2>"$tmp/erros" &
prog=$!
esperar pronto 30
porta="$(sed -n 's/^porta //p' "$tmp/saida")"
[ -n "$porta" ] || falhar "no server port"
w="$(xdotool search --onlyvisible --name '^Cadastro de teste$' | head -1)"
[ -n "$w" ] || falhar "no register window"

# rodada N: F7 in the register window, then ESC on its wait.
rodada() {
  # without a window manager nobody hands the keyboard back to the window: it is given here
  xdotool windowfocus --sync "$w" 2>/dev/null
  esperar_foco "Cadastro de teste"

  # F7: the download starts and the wait says what it awaits, holding the keyboard.
  xdotool key F7
  esperar "mostrada" 20
  [ "$(grep -c "^mostrada Baixando o suporte remoto...$" "$tmp/saida")" -eq "$1" ] ||
    falhar "the wait does not say what it awaits"
  esperar_foco "Aguarde"
  sleep 1
  grep -q "^livre $1" "$tmp/saida" && falhar "the wait ended before the server answered"
  [ -n "$(ss -Htn state established "( dport = :$porta )")" ] || falhar "no connection to the server during the wait"
  import -window root "$BUILD_DIR/snapshots/suporte_esc_espera.png" 2>/dev/null

  # ESC, as the operator presses it.
  local antes
  antes="$(ms)"
  xdotool key Escape
  esperar "livre $1" 10
  levou=$(($(ms) - antes))
  [ "$levou" -lt 5000 ] || falhar "the wait took $levou ms after ESC: the download ran on"
  [ "$(grep -c "^escondida" "$tmp/saida")" -eq "$1" ] || falhar "the wait's window did not go"
  [ -z "$(ss -Htn state established "( dport = :$porta )")" ] || falhar "the download's connection is still open after ESC"
  sleep 0.3
  [ "$(visiveis)" = "Cadastro de teste" ] || falhar "windows after ESC: $(visiveis | tr '\n' ';')"
  [ "$(grep -c "Download do suporte remoto cancelado pelo operador." "$bin/suporte_x_janela.log" 2>/dev/null)" -eq "$1" ] ||
    falhar "the log does not say the operator cancelled: $(cat "$bin/suporte_x_janela.log" 2>/dev/null)"
  echo "ok $1: ESC ended the download $levou ms after the key"
}
# twice: after a cancel the window takes F7 again, and ESC cancels again
mkdir -p "$BUILD_DIR/snapshots"
rodada 1
rodada 2
import -window root "$BUILD_DIR/snapshots/suporte_esc_depois.png" 2>/dev/null
esperar "fim" 10
grep -Eq "^fim pedidos=[12] arquivo=0$" "$tmp/saida" || falhar "after ESC: $(grep '^fim' "$tmp/saida")"
wait "$prog"
rc=$?
prog=""
[ "$rc" -eq 0 ] || falhar "the program ended with $rc: $(cat "$tmp/erros")"
echo "ok: ESC cancelled both downloads, nothing saved or started, each cancel logged"
