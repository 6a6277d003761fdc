#!/usr/bin/env bash
# The till's dialogs on a touch terminal through a real X server of
# 1024 x 768 with no window manager: the count's "Gravar", the "Sim" of
# "Confirma os Valores Informados?" and of "Deseja Fechar o Operador?",
# "Reimprimir Operador"'s rows and "Confirmar", and Qt's print dialog opened
# from the paper's preview ("Imprimir", "Cancelar") are each at least
# 120 x 44 (rows 44 high) in the running windows, and each is hit by a real
# click near its corner, where a smaller button would not be. Every window
# lies on the screen as X has it (xdotool getwindowgeometry).
# Needs BUILD_DIR and JANELA (the toque_x_janela program); the test PostgreSQL.
set -uo pipefail
: "${BUILD_DIR:?}" "${JANELA:?}"
tmp="$(mktemp -d "$BUILD_DIR/toque-xvfb.XXXXXX")"
snaps="$BUILD_DIR/snapshots/caixa_telas"
xvfb=""
prog=""
falhar() {
  echo "FALHA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$snaps/toque_x_falha.png" 2>/dev/null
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

# esperar_n PATTERN N SECONDS: until the program has said the N-th line matching PATTERN
esperar_n() {
  for _ in $(seq 1 $(($3 * 20))); do
    [ "$(grep -c "^$1" "$tmp/saida")" -ge "$2" ] && return 0
    kill -0 "$prog" 2>/dev/null || falhar "the program ended before \"$1\" ($2)"
    sleep 0.05
  done
  falhar "no \"$1\" ($2) within $3 s"
}
esperar() { esperar_n "$1" 1 "$2"; }
enesimo() { grep "^$1" "$tmp/saida" | sed -n "${2}p" | cut -d' ' -f"$3"-; }
# janela CLASS N: the N-th window of that class shown, checked against X; sets wid
janela() {
  esperar_n "janela $1 " "$2" 20
  local x y w h
  read -r wid x y w h <<<"$(enesimo "janela $1 " "$2" 3)"
  local g=""
  for _ in $(seq 1 40); do
    g="$( (eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)" && echo "$X $Y $WIDTH $HEIGHT") )"
    [ "$g" = "$x $y $w $h" ] && break
    sleep 0.05
  done
  [ "$g" = "$x $y $w $h" ] || falhar "$1: X has it at \"$g\", the program at \"$x $y $w $h\""
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
    falhar "$1 off the 1024 x 768 screen: $x $y $w $h"
}
# dedo CLASS TEXT N: the N-th report of that button, a finger's size; sets bx by bw bh
dedo() {
  read -r bx by bw bh <<<"$(grep "^botao $1 $2 " "$tmp/saida" | sed -n "${3}p" | cut -d' ' -f4-)"
  [ -n "${bh:-}" ] || falhar "no button \"$2\" on $1"
  [ "$bw" -ge 120 ] && [ "$bh" -ge 44 ] || falhar "\"$2\" of $1 is $bw x $bh, not a finger's 120 x 44"
}
# tocar X Y: a real click there
tocar() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
fechada() {
  for _ in $(seq 1 40); do
    xdotool search --onlyvisible --pid "$prog" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.05
  done
  falhar "window $1 did not close"
}

"$JANELA" >"$tmp/saida" 2>"$tmp/erros" &
prog=$!

# the count: "Gravar" tapped 6 px in from its lower right corner
janela TFConferenciaFechamento 1
dedo TFConferenciaFechamento Cancelar 1
dedo TFConferenciaFechamento Gravar 1
import -window root "$snaps/toque_x_contagem.png" 2>/dev/null
tocar $((bx + bw - 6)) $((by + bh - 6))
# "Confirma os Valores Informados?": "Sim" tapped near its upper left corner
janela TFAlerta 1
dedo TFAlerta Não 1
dedo TFAlerta Sim 1
import -window root "$snaps/toque_x_confirma.png" 2>/dev/null
tocar $((bx + 6)) $((by + 6))
esperar "contagem aceita" 10
# "Deseja Fechar o Operador?"
janela TFAlerta 2
dedo TFAlerta Sim 2
tocar $((bx + bw - 6)) $((by + 6))
esperar "fechar sim" 10

# "Reimprimir Operador": the second row tapped near its lower edge, then "Confirmar"
janela TFReimprimirOperador 1
dedo TFReimprimirOperador Confirmar 1
cx=$((bx + bw - 6)); cy=$((by + bh - 6))
dedo TFReimprimirOperador Cancelar 1
kx=$((bx + 6)); ky=$((by + bh - 6))
for n in 1 2; do
  read -r lx ly lw lh <<<"$(enesimo "linha $n " 1 3)"
  [ "${lh:-0}" -ge 44 ] || falhar "row $n of the reprint is ${lh:-?} high, not a finger's 44"
done
read -r lx ly lw lh <<<"$(enesimo "linha 2 " 1 3)"
tocar $((lx + 40)) $((ly + lh - 5))
import -window root "$snaps/toque_x_reimprimir.png" 2>/dev/null
tocar "$cx" "$cy"
# its paper's preview: the print button opens Qt's print dialog
janela QPrintPreviewDialog 1
previa=$wid
[ "$(enesimo movimento 1 2)" = "11" ] || falhar "the preview shows movement $(enesimo movimento 1 2), not the row tapped (11)"
read -r px py pw ph <<<"$(enesimo "previa IMPRIMIR " 1 3)"
tocar $((px + pw / 2)) $((py + ph / 2))
janela QPrintDialog 1
impressao=$wid
dedo QPrintDialog Imprimir 1
dedo QPrintDialog Cancelar 1
import -window root "$snaps/toque_x_imprimir.png" 2>/dev/null
tocar $((bx + 6)) $((by + bh - 6))
fechada "$impressao"
read -r px py pw ph <<<"$(enesimo "previa FECHAR " 1 3)"
tocar $((px + pw / 2)) $((py + ph / 2))
fechada "$previa"
tocar "$kx" "$ky"
esperar fim 10
echo "OK: count, questions, reprint and print dialog at a finger's size, each tapped near its edge"
