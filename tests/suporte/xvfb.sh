# Sourced by the tests that drive a real X server. The caller sets tmp (a
# folder of its own) and defines falhar.

# iniciar_xvfb WIDTHxHEIGHT: a display of that size, exported as DISPLAY; its
# process is $xvfb, for the caller's clean-up. -noreset: with no window
# manager the program is the display's only client, and a server that resets
# when it leaves refuses the next start for a moment (a new copy ends the old
# one before it connects).
iniciar_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb=$!
  for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  [ -s "$tmp/display" ] || falhar "Xvfb did not start: $(cat "$tmp/xvfb.log")"
  export DISPLAY=":$(head -1 "$tmp/display")"
}
