#!/usr/bin/env bash
# A waiter's day through a real X server, with X input events only: the
# programs started as scripts/run starts them, on a 1024 x 768 display
# without a window manager. Login (one click on the first field, then keys),
# the till opened with a float, a table opened and an item launched by keys,
# the production printed with F7. Every check reads the database or the
# printed files; the screens go to snapshots/dia-x/ in the build folder.
# Needs BUILD_DIR (a built tree).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/dia-x.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
snaps="$BUILD_DIR/snapshots/dia-x"
rm -rf "$snaps" && mkdir -p "$snaps"
passo=0
falhar() {
  echo "FALHA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$snaps/falha.png" 2>/dev/null
  [ -f "$tmp/run.log" ] && sed 's/^/  run| /' "$tmp/run.log" >&2
  exit 1
}
. "$here/programa_xvfb.sh"

iniciar_xvfb 1024x768

iniciar_run

ci="$("$root/scripts/pg" status)"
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
clicar() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }

# Login: the window opens at 0,0 without a window manager; one click on
# "Usuário" gives it the keyboard.
retrato login
clicar 250 86
digitar admin; teclas Tab; digitar admin; teclas Return
esperar_foco "Vianor Comanda V2"
retrato quadro

# The till: "Caixa" (no key), "Abertura do operador", the operator, the float.
clicar 690 700
esperar_foco "Supervisor"
retrato supervisor
clicar 398 281
esperar_foco "Operador de Caixa"
teclas Down
retrato operador
teclas Tab space
# The program's notices are titled "Vianor Comanda".
esperar_foco "Vianor Comanda"
retrato operador_aberto
teclas Escape
esperar_foco "Suprimento"
digitar "100,00"
retrato fundo
clicar 345 449
esperar_foco "Comprovante de Operação de Caixa"
retrato comprovante_fundo
teclas Escape
esperar_foco "Vianor Comanda"
retrato suprimento_feito
teclas Escape
esperar_foco "Supervisor"
teclas Escape
esperar_foco "Vianor Comanda V2"
esperar_sql "select operadoraberto from caixa where codcaixa = 1" "t"
esperar_sql "select valoroperacao::numeric(10,2) from operadordecaixa where tipo = 'Suprimento' order by 1 desc limit 1" "100.00"

# Table 4 by keys: F3, its number, Enter (the first card), Enter (the map), F2.
teclas F3; digitar 4; teclas Return Return F2
esperar_foco "Abrir mesa"
retrato abrir_mesa
teclas Return Return
esperar_foco "Vianor Comanda V2"
esperar_sql "select status from mesa where codmesa = 4" "ABERTA"
pedido="$(sql "select codpedido from mesa where codmesa = 4")"

# Two of product 23 in the launch field; the attendant in charge is ticked
# and Enter confirms.
digitar "2*23"; teclas Return
esperar_foco "Atendente do lançamento"
retrato atendente
teclas Return
esperar_foco "Vianor Comanda V2"
esperar_sql "select count(*) || ' ' || sum(quantidade)::int from produtopedido where codpedido = $pedido and codproduto = 23 and situacao = 'Válido'" "1 2"
retrato lancado
[ -z "$(sql "select coalesce(impressao, '') from produtopedido where codpedido = $pedido")" ] || falhar "the item was sent before F7"

# F7 from the launch field: the held production goes to its printer.
antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
teclas F7
esperar_sql "select count(*) from produtopedido where codpedido = $pedido and coalesce(impressao, '') = ''" "0"
for _ in $(seq 1 150); do [ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -gt "$antes" ] && break; sleep 0.2; done
[ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -gt "$antes" ] || falhar "F7 printed nothing"
retrato producao

# "+ abrir" on a free table's card opens the dialog at once.
teclas Escape
clicar 360 229
esperar_foco "Abrir mesa"
retrato mais_abrir
teclas Escape
esperar_foco "Vianor Comanda V2"

echo "ok: the day by keys; screens in $snaps"
