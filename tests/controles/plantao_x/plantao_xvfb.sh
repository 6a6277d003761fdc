#!/usr/bin/env bash
# The on-duty overlay on a real X server. A window with a loading spinner
# blocks its GUI thread (once it has painted, and right after being shown,
# before it ever painted); screenshots taken from outside during the block show
# the thread's overlay window laid exactly over the spinner and the spinner
# turning there; after the block the overlay is hidden, and once the spinner
# is destroyed its window is gone. A spinner destroyed during the block takes
# its overlay with it at once.
# Needs BUILD_DIR and JANELA (the plantao_x_janela program).
set -uo pipefail
: "${BUILD_DIR:?}" "${JANELA:?}"
tmp="$(mktemp -d "$BUILD_DIR/plantao-xvfb.XXXXXX")"
xvfb=""
prog=""
falhar() {
  echo "FALHA: $*" >&2
  [ -f "$tmp/saida" ] && sed 's/^/  janela| /' "$tmp/saida" >&2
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
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/../../suporte/xvfb.sh"
iniciar_xvfb 800x600

# esperar TEXT SECONDS: until the program has said TEXT.
esperar() {
  for _ in $(seq 1 $(($2 * 20))); do
    grep -q "^$1" "$tmp/saida" && return 0
    kill -0 "$prog" 2>/dev/null || falhar "the program ended before \"$1\""
    sleep 0.05
  done
  falhar "no \"$1\" within $2 s"
}
# sobreposicoes: the overlay windows that are mapped, as "X Y W H" lines.
sobreposicoes() {
  for w in $(xdotool search --onlyvisible --class TQuorvelPlantaoDeAnimacao 2>/dev/null); do
    (eval "$(xdotool getwindowgeometry --shell "$w")" && echo "$X $Y $WIDTH $HEIGHT")
  done
}
# recorte NAME: the spinner's square of the whole screen, grabbed from outside.
recorte() {
  import -window root "$tmp/$1-tela.png" || falhar "screenshot $1"
  convert "$tmp/$1-tela.png" -crop "${area[2]}x${area[3]}+${area[0]}+${area[1]}" +repage "$tmp/$1.png"
}
diferentes() { compare -metric AE "$tmp/$1.png" "$tmp/$2.png" null: 2>&1 | cut -d' ' -f1; }
cores() { convert "$tmp/$1.png" -format %k info:; }

# cenario MODE BLOCK_MS: one run of the program ("" blocks once the window has painted,
# "imediato" right after showing it, "destruir" destroys the spinner halfway).
# The output of the run before is emptied here, not by the background start:
# read before that start has opened the file, it would say "bloqueado" already.
cenario() {
  : >"$tmp/saida"
  "$JANELA" "$2" "$1" >"$tmp/saida" 2>"$tmp/erros" &
  prog=$!
  esperar bloqueado 30
  read -r -a area <<<"$(sed -n 's/^area //p' "$tmp/saida")"
  [ "${#area[@]}" -eq 4 ] || falhar "no spinner area"

  # Frozen: past the 120 ms threshold the overlay is up, over the spinner, and turning.
  sleep 0.4
  grep -q "^liberado" "$tmp/saida" && falhar "the block ended too soon"
  vistas="$(sobreposicoes)"
  [ "$vistas" = "${area[*]}" ] || falhar "overlay during the block: \"$vistas\", spinner at \"${area[*]}\""
  recorte congelado1
  sleep 0.3
  recorte congelado2
  grep -q "^liberado" "$tmp/saida" && falhar "the block ended before the screenshots"
  [ "$(cores congelado1)" -gt 8 ] || falhar "no spinner drawn in the overlay"
  d="$(diferentes congelado1 congelado2)"
  [ "${d:-0}" -gt 20 ] || falhar "the spinner did not turn while the GUI was blocked ($d pixels changed)"

  if [ "$1" = destruir ]; then
    # Destroyed while frozen: its overlay leaves the screen before the block ends.
    esperar destruido 10
    sleep 0.2
    grep -q "^liberado" "$tmp/saida" && falhar "the block ended before the check"
    vistas="$(sobreposicoes)"
    [ -z "$vistas" ] || falhar "overlay still shown after its spinner was destroyed: \"$vistas\""
    esperar janelas 10
    grep -q "^janelas 0$" "$tmp/saida" || falhar "the watcher kept the destroyed spinner's window"
    wait "$prog" || falhar "the program ended with an error: $(cat "$tmp/erros")"
    prog=""
    echo "ok destruir: overlay gone with its spinner during the block"
    return
  fi

  # Alive again: the control paints itself and the overlay goes.
  esperar liberado 10
  sleep 0.6
  vistas="$(sobreposicoes)"
  [ -z "$vistas" ] || falhar "overlay still shown after the block: \"$vistas\""
  recorte vivo
  [ "$(cores vivo)" -gt 8 ] || falhar "the spinner is not on the screen after the block"

  # The spinner is destroyed: the thread's window is freed.
  esperar janelas 10
  grep -q "^janelas 0$" "$tmp/saida" || falhar "the watcher kept its overlay window"
  [ -z "$(xdotool search --class TQuorvelPlantaoDeAnimacao 2>/dev/null)" ] || falhar "the overlay window still exists"
  wait "$prog"
  rc=$?
  prog=""
  [ "$rc" -eq 0 ] || falhar "the program ended with $rc: $(cat "$tmp/erros")"
  echo "ok ${1:-pintado}: overlay at ${area[*]} during the block ($d pixels turned), gone after"
}
cenario "" 2500
cenario imediato 2500
cenario destruir 4000

# Keys typed while the wait sign shows are not lost: the first key blocks
# the GUI thread under the sign, with the pointer right where the sign
# appears (the keyboard follows the pointer without a window manager), the
# rest are typed during the wait, and all of them are in the field after it.
: >"$tmp/saida"
"$JANELA" 3000 teclas >"$tmp/saida" 2>"$tmp/erros" &
prog=$!
esperar pronto 30
w="$(xdotool search --name '^Teclas na espera$' | head -1)"
[ -n "$w" ] || falhar "no window"
eval "$(xdotool getwindowgeometry --shell "$w")"
xdotool mousemove $((X + 240)) $((Y + 120)) click 1
sleep 0.3
xdotool type --delay 60 "c"
esperar bloqueado 10
for _ in $(seq 1 40); do
  [ -n "$(xdotool search --onlyvisible --name '^Aguardando o banco de dados' 2>/dev/null)" ] && break
  sleep 0.05
done
[ -n "$(xdotool search --onlyvisible --name '^Aguardando o banco de dados' 2>/dev/null)" ] || falhar "no wait sign"
grep -q "^liberado" "$tmp/saida" && falhar "the wait ended before the keys"
xdotool type --delay 60 "oca 2*3"
grep -q "^liberado" "$tmp/saida" && falhar "the wait ended while typing"
esperar texto 20
grep -q "^texto coca 2\*3$" "$tmp/saida" || falhar "the field reads \"$(sed -n 's/^texto //p' "$tmp/saida")\", typed \"coca 2*3\""
wait "$prog" 2>/dev/null
prog=""
echo "ok teclas: the keys typed under the wait sign are in the field after it"
