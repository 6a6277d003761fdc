#!/usr/bin/env bash
# The dashboard on a real X server of 1024 x 768 with no window manager,
# driven by xdotool's real pointer: pressed on its title bar and dragged, the
# window follows the pointer; a double click on the bar fills the screen and
# another one puts it back where it was; its close button closes it. Every
# position is read from X (xdotool getwindowgeometry), not from the program.
# Needs BUILD_DIR and JANELA (the barra_x_janela program); the test PostgreSQL
# of the other tests (MESALTO_TEST_PG or the tree's .pg/conninfo).
set -uo pipefail
: "${BUILD_DIR:?}" "${JANELA:?}"
tmp="$(mktemp -d "$BUILD_DIR/barra-xvfb.XXXXXX")"
snaps="$BUILD_DIR/snapshots/bi_telas"
xvfb=""
prog=""
falhar() {
  echo "FALHA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$snaps/barra_x_falha.png" 2>/dev/null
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
mkdir -p "$XDG_RUNTIME_DIR" "$snaps" && chmod 700 "$XDG_RUNTIME_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/../../suporte/xvfb.sh"
iniciar_xvfb 1024x768

esperar() {  # TEXT SECONDS: until the program has said a line starting with TEXT
  for _ in $(seq 1 $(($2 * 20))); do
    grep -q "^$1" "$tmp/saida" && return 0
    kill -0 "$prog" 2>/dev/null || falhar "the program ended before \"$1\""
    sleep 0.05
  done
  falhar "no \"$1\" within $2 s"
}
ultimo() { grep "^$1 " "$tmp/saida" | tail -1 | cut -d' ' -f2-; }
# geometria: the dashboard window's "X Y W H" as X has it
geometria() {
  local w
  w="$(xdotool search --onlyvisible --name 'Inteligência do Negócio' 2>/dev/null | head -1)"
  [ -n "$w" ] || { echo ""; return; }
  (eval "$(xdotool getwindowgeometry --shell "$w")" && echo "$X $Y $WIDTH $HEIGHT")
}
esperar_geometria() {  # "X Y W H" what
  local g=""
  for _ in $(seq 1 60); do
    g="$(geometria)"
    [ "$g" = "$1" ] && return 0
    sleep 0.1
  done
  falhar "$2: the window is at \"$g\", expected \"$1\""
}

"$JANELA" >"$tmp/saida" 2>"$tmp/erros" &
prog=$!
esperar pronto 60
esperar_geometria "100 80 800 520" "as opened"

# pressed in the middle of the bar, clear of its buttons, and dragged
read -r bx by bw bh <<<"$(ultimo barra)"
gx=$((bx + bw / 3)); gy=$((by + bh / 2))
xdotool mousemove "$gx" "$gy" mousedown 1
sleep 0.2
for passo in 10 30 60 90; do
  xdotool mousemove $((gx + passo)) $((gy + passo * 2 / 3))
  sleep 0.1
done
xdotool mouseup 1
esperar_geometria "190 140 800 520" "dragged by its bar 90 right and 60 down"
# the pointer moving after the release leaves it there
xdotool mousemove 600 600
sleep 0.3
esperar_geometria "190 140 800 520" "after the release"
import -window root "$snaps/barra_x_movida.png" 2>/dev/null

# a double click on the bar maximises it over the whole screen, another restores it
read -r bx by bw bh <<<"$(ultimo barra)"
xdotool mousemove $((bx + bw / 3)) $((by + bh / 2)) click --repeat 2 --delay 80 1
esperar_geometria "0 0 1024 768" "double click on the bar"
sleep 0.5
import -window root "$snaps/barra_x_maximizada.png" 2>/dev/null
read -r bx by bw bh <<<"$(ultimo barra)"
xdotool mousemove $((bx + bw / 3)) $((by + bh / 2)) click --repeat 2 --delay 80 1
esperar_geometria "190 140 800 520" "second double click"
# the close button, at the bar's right end, ends it
sleep 0.5
read -r fx fy fw fh <<<"$(ultimo fechar)"
[ "$((fx + fw))" -le 990 ] && [ "$fx" -gt 800 ] || falhar "close button at $fx $fy $fw $fh"
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) click 1
esperar fechada 10
echo "OK: dragged, maximised and restored by the bar, closed by its button"
