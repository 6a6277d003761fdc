# Sourced by the scripts that drive the programs as scripts/run starts them on
# a virtual X display. The caller sets root and tmp (a folder of its own,
# mode 755) and defines falhar; this gives the folder's environment, the
# clean-up at exit and the two start steps.
xvfb=""
run=""
limpar() {
  [ -n "$run" ] && kill -TERM "$run" 2>/dev/null && wait "$run" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  MESALTO_PG_DIR="$tmp/pg" MESALTO_PG_PORT="$MESALTO_PG_PORT" "$root/scripts/pg" stop >/dev/null 2>&1
  rm -rf "$tmp"
}
trap limpar EXIT

export MESALTO_PG_DIR="$tmp/pg"
# A port the caller reserved (MESALTO_PG_PORT_XVFB, else MESALTO_PG_PORT), else one at random.
export MESALTO_PG_PORT="${MESALTO_PG_PORT_XVFB:-${MESALTO_PG_PORT:-$(shuf -i 20000-45000 -n 1)}}"
export MESALTO_BANCO=mesalto_demo
export PROGRAM_DIR="$tmp/bin"
export MESALTO_IMPRESSOS="$tmp/impressos"
# The single-instance guard's lock lives here: programs elsewhere are never
# taken for another copy of these.
export XDG_RUNTIME_DIR="$tmp/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset CUPS_SERVER MESALTO_CUPS_DIR MESALTO_TEST_PG WAYLAND_DISPLAY QT_QPA_PLATFORM

source "$(dirname "${BASH_SOURCE[0]}")/../suporte/xvfb.sh"

# iniciar_run: scripts/run in the background, waited on until the login shows.
iniciar_run() {
  bash "$root/scripts/run" >"$tmp/run.log" 2>&1 &
  run=$!
  for _ in $(seq 1 2400); do
    grep -q "login mostrado" "$tmp/run.log" && break
    kill -0 "$run" 2>/dev/null || falhar "scripts/run ended before the login window"
    sleep 0.1
  done
  grep -q "login mostrado" "$tmp/run.log" || falhar "no login window within 240 s"
}
