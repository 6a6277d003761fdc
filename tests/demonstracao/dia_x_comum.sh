# Sourced by the passes of the real-X day (dia_x.sh and its siblings). The
# caller sets root, tmp, snaps (the folder of its pictures, which this
# creates) and passo, defines falhar and starts the programs; ci (the
# cluster's connection, from scripts/pg status) is read when a query runs.
# These read the database, wait for a window's keyboard, send keys, click
# where a screen offers no key, measure a window as X sees it, read the
# printed papers and tap the touch keyboard.
mkdir -p "$snaps" && rm -f "$snaps"/*.png

sql() { /usr/lib/postgresql/15/bin/psql "${ci/dbname=postgres/dbname=$MESALTO_BANCO}" -qAtX -c "$1"; }
retrato() { passo=$((passo + 1)); sleep 0.4; import -window root "$snaps/$(printf '%02d' $passo)_$1.png"; }
foco() { xdotool getwindowfocus getwindowname 2>/dev/null; }
# Waits for the window of that title to hold the keyboard.
esperar_foco() {
  for _ in $(seq 1 100); do [ "$(foco)" = "$1" ] && return 0; sleep 0.1; done
  falhar "the keyboard is not on \"$1\" (it is on \"$(foco)\")"
}
esperar_sql() {  # query, expected value
  for _ in $(seq 1 100); do [ "$(sql "$1")" = "$2" ] && return 0; sleep 0.2; done
  falhar "$1: \"$(sql "$1")\", expected \"$2\""
}
teclas() { for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }
digitar() { xdotool type --delay 40 "$1"; sleep 0.3; }
# The window of that title on top (the newest of two with one title, as a
# dialog's own touch keyboard); the title is matched as text, not a pattern.
janela_de() {
  local w
  for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done | tail -1
}
# Clicks where a screen offers no key, at a point of the window of that
# title: x from its left edge (from its right one when negative), y from its
# top (its bottom when negative), as the window's own geometry says; then a
# pause (half a second, or the fourth argument: a key that opens nothing).
clicar_na_janela() {
  local w X Y WIDTH HEIGHT x y
  w="$(janela_de "$1")"
  [ -n "$w" ] || falhar "no window \"$1\" to click on"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  x=$2; y=$3
  [ "$x" -lt 0 ] && x=$((WIDTH + x))
  [ "$y" -lt 0 ] && y=$((HEIGHT + y))
  xdotool mousemove $((X + x)) $((Y + y)) click 1
  sleep "${4:-0.5}"
}
# The window of that title keeps to the 1024 x 768 screen, as X sees it.
conferir_tamanho() {  # title, moment
  local w X Y WIDTH HEIGHT
  w="$(janela_de "$1")"
  [ -n "$w" ] || falhar "no window \"$1\" to measure ($2)"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ "$WIDTH" -le 1024 ] && [ "$HEIGHT" -le 768 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] ||
    falhar "\"$1\" is ${WIDTH} x ${HEIGHT} at $X,$Y on a 1024 x 768 screen ($2)"
}
# The newest printed paper as text, once one more than `antes` arrived.
papel_novo() {  # count before
  for _ in $(seq 1 150); do [ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -gt "$1" ] && break; sleep 0.2; done
  [ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -gt "$1" ] || return 1
  pdftotext "$(ls -t "$MESALTO_IMPRESSOS"/*.pdf | head -1)" - 2>/dev/null
}

# A point of the screen (a notice, centred on it, closes on a tap).
tocar_tela() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }
# The touch text input's keyboard (QWERTY, at its design size of 760 x 416
# in the window of that title; keys on a pitch of 74, rows 42 apart, as the
# control library lays them out): each character on its key, then Enter. A
# capital after the one-shot shift; an accented letter on the accents page
# ("áé") and a symbol on the symbols page ("123", whose first row is still
# the digits), each page left by "ABC" at once.
teclado_toque() {  # title, text
  local LC_ALL=C.UTF-8
  local i c k linha teclas y x pagina achou
  local -a linhas=("1234567890 160 45 -" "qwertyuiop 202 45 -" "asdfghjklç 244 45 -" "zxcvbnm 286 156 -"
    "áàâãéêíóôõ 202 45 157" "úü 244 45 157" "@#\$%&*()-+ 202 45 63" "/\\:;\"'!?=_ 244 45 63")
  for ((i = 0; i < ${#2}; i++)); do
    c="${2:i:1}"
    case "$c" in
      " ") clicar_na_janela "$1" 398 328 0.2; continue ;;
      ,) clicar_na_janela "$1" 230 328 0.2; continue ;;
      .) clicar_na_janela "$1" 563 328 0.2; continue ;;
    esac
    if [[ $c == [[:upper:]] ]]; then
      clicar_na_janela "$1" 63 286 0.2
      c="${c,,}"
    fi
    achou=""
    for linha in "${linhas[@]}"; do
      read -r teclas y x pagina <<<"$linha"
      k="${teclas%%"$c"*}"
      [ "$k" != "$teclas" ] || continue
      [ "$pagina" = - ] || clicar_na_janela "$1" "$pagina" 328 0.2
      clicar_na_janela "$1" $((x + ${#k} * 74)) "$y" 0.2
      [ "$pagina" = - ] || clicar_na_janela "$1" 63 328 0.2
      achou=1
      break
    done
    [ -n "$achou" ] || falhar "no key on the touch keyboard for \"$c\" (in \"$2\")"
  done
  clicar_na_janela "$1" 712 328
}

