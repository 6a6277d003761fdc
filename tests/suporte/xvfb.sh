# Sourced by the tests that drive a real X server. The caller sets tmp (a
# folder of its own) and defines falhar.

# iniciar_xvfb WIDTHxHEIGHT: a display of that size, exported as DISPLAY; its
# process is $xvfb, for the caller's clean-up. -noreset: with no window
# manager the program is the display's only client, and a server that resets
# when it leaves refuses the next start for a moment (a new copy ends the old
# one before it connects).
# Each call has its own display file, read once the number stands in it
# whole: a second display of one test never reads the first one's file, nor
# a file its Xvfb has opened but not yet written (an empty DISPLAY ":").
iniciar_xvfb() {
  local arq numero=""
  arq="$(mktemp "$tmp/display.XXXXXX")"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$arq" 2>"$arq.log" &
  xvfb=$!
  for _ in $(seq 1 100); do
    numero="$(head -1 "$arq")"
    [[ "$numero" =~ ^[0-9]+$ ]] && break
    numero=""
    sleep 0.1
  done
  [ -n "$numero" ] || falhar "Xvfb did not start: $(cat "$arq.log")"
  export DISPLAY=":$numero"
}
