#!/usr/bin/env bash
# The database hangs under the real Mesalto and Comandor, started as
# scripts/run starts them on a 1024 x 768 display, their database behind a
# TCP relay that can hang: it keeps every connection, takes every byte and
# answers nothing, as a server that stopped answering.
#  1. A hang while the board sits idle with its timers running: the screen's
#     thread keeps answering (it repaints what a window of ours uncovers), both
#     programs name the hang in their logs within seconds, and both come back
#     when it ends; the board keeps its last good figures during the hang and
#     its first look after it reads them again (its log line after the failure
#     holds the database's own figures).
#  2. A hang met by a key in the launch field: the wait sign shows after a
#     second, the operator's notice comes within 10 s in the program's own
#     Portuguese (read through its Ctrl+C), and a production paper
#     queued during the hang is printed by Comandor once it ends; the board
#     launches again.
# Every check reads the logs, the database, the printed files or the X
# server; the screens go to snapshots/banco-travado/ in the build folder.
# Needs BUILD_DIR, RELE (the relay program) and SONDA (the prober).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}" "${RELE:?}" "${SONDA:?}"

tmp="$(mktemp -d "$BUILD_DIR/banco-travado.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
snaps="$BUILD_DIR/snapshots/banco-travado"
rm -rf "$snaps" && mkdir -p "$snaps"
passo=0
rele=""
falhar() {
  echo "FALHA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$snaps/falha.png" 2>/dev/null
  [ -f "$tmp/run.log" ] && sed 's/^/  run| /' "$tmp/run.log" | tail -30 >&2
  for p in Mesalto Comandor; do
    [ -f "$PROGRAM_DIR/$p.log" ] && cp "$PROGRAM_DIR/$p.log" "$snaps/" && sed "s/^/  $p.log| /" "$PROGRAM_DIR/$p.log" | tail -40 >&2
  done
  exit 1
}
. "$root/tests/demonstracao/programa_xvfb.sh"
trap '[ -n "$rele" ] && { echo sair >&3; wait "$rele" 2>/dev/null; }; limpar' EXIT

iniciar_xvfb 1024x768

# The cluster first, so the relay stands in front of it before the programs
# start (scripts/run finds it running, with the same durable settings).
ci="$(MESALTO_PG_RAPIDO=0 "$root/scripts/pg" start)" || falhar "cluster did not start"
sock="$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$ci")"
port="$(sed -n 's/.*port=\([^ ]*\).*/\1/p' <<<"$ci")"
user="$(sed -n 's/.*user=\([^ ]*\).*/\1/p' <<<"$ci")"
mkfifo "$tmp/rele.ctl"
"$RELE" "$sock" "$port" <"$tmp/rele.ctl" >"$tmp/rele.out" 2>&1 &
rele=$!
exec 3>"$tmp/rele.ctl"
for _ in $(seq 1 50); do grep -q '^porta ' "$tmp/rele.out" && break; sleep 0.1; done
porta_rele="$(sed -n 's/^porta //p' "$tmp/rele.out")"
[ -n "$porta_rele" ] || falhar "the relay did not start"
mkdir -p "$PROGRAM_DIR"
cat >"$PROGRAM_DIR/arquivo.ini" <<INI
[bd]
nome=$MESALTO_BANCO
host=127.0.0.1
[dadosbanco]
login=$user
porta=$porta_rele
senha=
criptografada=NAO
[comanda]
tempo=1000
[RESTAURANTE]
codcaixa=1
INI
comando_rele() { # travar | soltar
  echo "$1" >&3
  for _ in $(seq 1 50); do [ "$(tail -1 "$tmp/rele.out")" = "$1" ] && return 0; sleep 0.05; done
  falhar "the relay did not take \"$1\""
}

iniciar_run

sql() { /usr/lib/postgresql/15/bin/psql "${ci/dbname=postgres/dbname=$MESALTO_BANCO}" -qAtX -c "$1"; }
# The board's figures as its log lines write them, read straight from the database.
figuras_do_banco() {
  sql "select format('Todas %s, Ocupadas %s, Conta %s, Livres %s, R\$ %s em aberto no salão',
  count(*), count(*) filter (where m.status = 'ABERTA'),
  count(*) filter (where m.status = 'ABERTA' and coalesce(m.fecharmesa, false)),
  count(*) filter (where coalesce(m.status, '') <> 'ABERTA'),
  translate(to_char(coalesce(sum(coalesce(p.valortotalnf, 0)) filter (where m.status = 'ABERTA'), 0),
                    'FM999G999G990D00'), ',.', '.,'))
  from mesa m left join pedido p on p.codpedido = m.codpedido"
}
retrato() { passo=$((passo + 1)); import -window root "$snaps/$(printf '%02d' $passo)_$1.png" 2>/dev/null; }
foco() { xdotool getwindowfocus getwindowname 2>/dev/null; }
esperar_foco() { # title[, seconds]
  for _ in $(seq 1 $((${2:-10} * 10))); do [ "$(foco)" = "$1" ] && return 0; sleep 0.1; done
  falhar "the keyboard is not on \"$1\" (it is on \"$(foco)\")"
}
esperar_sql() {  # query, expected value
  for _ in $(seq 1 100); do [ "$(sql "$1")" = "$2" ] && return 0; sleep 0.2; done
  falhar "$1: \"$(sql "$1")\", expected \"$2\""
}
teclas() { for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }
digitar() { xdotool type --delay 40 "$1"; sleep 0.3; }
agora_ms() { date +%s%3N; }
# esperar_log PROGRAM TEXT COUNT SECONDS: until the program's log holds TEXT COUNT times.
esperar_log() {
  for _ in $(seq 1 $(($4 * 10))); do
    [ "$(grep -c "$2" "$PROGRAM_DIR/$1.log" 2>/dev/null)" -ge "$3" ] && return 0
    sleep 0.1
  done
  falhar "no \"$2\" ($3 times) in $1.log within $4 s"
}
quadro() { xdotool search --onlyvisible --name '^Vianor Comanda V2$' | head -1; }
sinal_visivel() { xdotool search --onlyvisible --name '^Aguardando o banco de dados' 2>/dev/null | head -1; }

# Login; the board; Comandor connected.
w="$(xdotool search --onlyvisible --name '^Vianor Comanda$' | head -1)"
[ -n "$w" ] || falhar "no login window"
xdotool windowfocus --sync "$w"
esperar_foco "Vianor Comanda"
digitar admin; teclas Tab; digitar admin; teclas Return
esperar_foco "Vianor Comanda V2" 20
esperar_sql "select count(*) > 0 from pg_stat_activity where application_name = 'Comandor'" "t"
retrato quadro

# Table 4 open with one item held for production (the launch field keeps the keyboard).
teclas F3; digitar 4; teclas Return Return F2
esperar_foco "Abrir mesa"
teclas Return Return
esperar_foco "Vianor Comanda V2"
esperar_sql "select status from mesa where codmesa = 4" "ABERTA"
pedido="$(sql "select codpedido from mesa where codmesa = 4")"
digitar "2*23"; teclas Return
esperar_foco "Atendente do lançamento"
teclas Return
esperar_foco "Vianor Comanda V2"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido and situacao = 'Válido'" "1"
sleep 2

# 1. The hang with the board idle: its timers run, the screen's thread answers.
b="$(quadro)"
[ -n "$b" ] || falhar "no board window"
t0="$(agora_ms)"
comando_rele travar
sonda="$("$SONDA" "$b" 12 100)" || falhar "the prober failed"
maior="$(sed -n 's/.* maior //p' <<<"$sonda")"
[ -n "$maior" ] || falhar "no answer from the prober: $sonda"
[ "$maior" -lt 1000 ] || falhar "the screen's thread stopped for $maior ms during the hang ($sonda)"
esperar_log Mesalto "Conexão com o banco de dados perdida" 1 5
esperar_log Comandor "parou de responder" 1 10
esperar_log Comandor "Conexão com o banco de dados perdida" 1 5
# The board's next look (one each 15 s) meets the hang: the board stays, marked
# stale, with the figures it had (never zeros standing for them).
antes="$(figuras_do_banco)"
esperar_log Mesalto "Mapa de mesas mantido, desatualizado" 1 25
mantidas="$(grep "Mapa de mesas mantido, desatualizado" "$PROGRAM_DIR/Mesalto.log" | tail -1 | sed 's/.*): //; s/\.$//')"
[ "$mantidas" = "$antes" ] || falhar "during the hang the board shows \"$mantidas\", it had \"$antes\""
echo "figures: the board during the hang (stale): \"$mantidas\""
retrato sem_conexao
comando_rele soltar
t1="$(agora_ms)"
esperar_log Mesalto "Conexão com o banco de dados restabelecida" 1 30
t2="$(agora_ms)"
esperar_log Comandor "Conexão com o banco de dados restabelecida" 1 40
t3="$(agora_ms)"
echo "figures: idle hang: longest answer of the screen's thread ${maior} ms ($sonda); back after the hang: Mesalto $((t2 - t1)) ms, Comandor $((t3 - t1)) ms"
retrato de_volta
# The board read again after the hang: the figures it shows are the database's.
esperar_log Mesalto "Mapa de mesas lido de novo depois da falha" 1 30
figuras="$(grep "Mapa de mesas lido de novo depois da falha" "$PROGRAM_DIR/Mesalto.log" | tail -1 |
           sed 's/.*depois da falha: //; s/\.$//')"
esperado="$(figuras_do_banco)"
[ "$figuras" = "$esperado" ] || falhar "after the hang the board shows \"$figuras\", the database holds \"$esperado\""
case "$figuras" in *"Ocupadas 0"*) falhar "the open table is missing from the board: \"$figuras\"" ;; esac
echo "figures: the board after the hang: \"$figuras\""

# 2. The hang met by a key in the launch field (its suggestions read the
# database on the screen's thread): the wait sign, then the notice in <= 10 s.
xdotool windowfocus --sync "$b"
esperar_foco "Vianor Comanda V2"
comando_rele travar
t0="$(agora_ms)"
xdotool type --delay 40 "fil"
sinal=""
for _ in $(seq 1 60); do
  [ -n "$(sinal_visivel)" ] && { sinal="$(agora_ms)"; break; }
  sleep 0.05
done
[ -n "$sinal" ] || falhar "no wait sign within 3 s of the key"
xdotool type --delay 60 "ho"  # typed under the sign
retrato sinal_de_espera
esperar_foco "Vianor Comanda" 12
aviso="$(agora_ms)"
[ $((aviso - t0)) -le 10500 ] || falhar "the notice came $((aviso - t0)) ms after the key"
[ -z "$(sinal_visivel)" ] || falhar "the wait sign stayed after the wait"
retrato aviso
# What the operator reads, through the notice's own Ctrl+C: the program's
# Portuguese sentence for a server that did not answer (or, when the
# connection watcher named the hang first, the one for no connection).
xdotool key ctrl+c
texto="$("$SONDA" --area)" || falhar "the notice's text could not be copied"
case "$texto" in
  "O banco de dados não respondeu a tempo: a operação não foi concluída. Tente de novo em instantes." | \
  "Sem conexão com o banco de dados: a operação não foi concluída. Tente de novo quando a conexão voltar.") ;;
  *) falhar "the notice reads \"$texto\"" ;;
esac
grep -q "parou de responder" "$PROGRAM_DIR/Mesalto.log" || falhar "the hang is not in Mesalto's log"
echo "figures: key in the launch field during the hang: wait sign after $((sinal - t0)) ms, notice after $((aviso - t0)) ms: \"$texto\""
# Meanwhile another terminal sends table 4's item to production.
sql "update produtopedido set impressao = '0' where codpedido = $pedido and impressao is null" >/dev/null
antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
teclas Escape
esperar_foco "Vianor Comanda V2"
# The keys typed during the wait, the last two under the sign, are in the field.
sleep 1
teclas ctrl+a ctrl+c
campo="$("$SONDA" --area)" || falhar "the launch field's text could not be copied"
[ "$campo" = "filho" ] || falhar "after the notice the launch field reads \"$campo\" (typed \"filho\")"
echo "figures: keys typed during the failed wait: the launch field reads \"$campo\" after the notice"
esperar_log Comandor "Conexão com o banco de dados perdida" 2 15
[ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -eq "$antes" ] || falhar "a paper came out during the hang"
comando_rele soltar
t1="$(agora_ms)"
for _ in $(seq 1 600); do [ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -gt "$antes" ] && break; sleep 0.1; done
[ "$(ls "$MESALTO_IMPRESSOS" | wc -l)" -gt "$antes" ] || falhar "Comandor printed nothing after the hang"
t2="$(agora_ms)"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido and coalesce(impressao, '') <> '1'" "0"
echo "figures: the paper queued during the hang printed $((t2 - t1)) ms after it ended"
esperar_log Mesalto "Conexão com o banco de dados restabelecida" 2 30

# The board works again: the same launch as before.
teclas BackSpace
digitar "2*23"; teclas Return
esperar_foco "Atendente do lançamento"
teclas Return
esperar_foco "Vianor Comanda V2"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido and situacao = 'Válido'" "2"
retrato lancado_depois

# 3. Keys typed while the wait sign shows are not lost: another session holds
# the products' table, so the second key's suggestions wait for it under the
# sign; the rest are typed meanwhile; when the lock goes every key is in the
# launch field (read through the field's own Ctrl+C).
mkfifo "$tmp/psql.in"
/usr/lib/postgresql/15/bin/psql "${ci/dbname=postgres/dbname=$MESALTO_BANCO}" -qAtX <"$tmp/psql.in" >"$tmp/psql.out" 2>&1 &
exec 4>"$tmp/psql.in"
echo "begin; lock table produto in access exclusive mode; select 'preso';" >&4
for _ in $(seq 1 50); do grep -q preso "$tmp/psql.out" && break; sleep 0.1; done
grep -q preso "$tmp/psql.out" || falhar "the products' table was not locked"
xdotool type --delay 60 "co"  # suggestions from the second letter on
sinal=""
for _ in $(seq 1 60); do [ -n "$(sinal_visivel)" ] && { sinal=1; break; }; sleep 0.05; done
[ -n "$sinal" ] || { echo "commit;" >&4; falhar "no wait sign while the products' table is held"; }
xdotool type --delay 60 "ca"
echo "commit;" >&4
exec 4>&-
for _ in $(seq 1 100); do [ -z "$(sinal_visivel)" ] && break; sleep 0.1; done
sleep 1
teclas ctrl+a ctrl+c
campo="$("$SONDA" --area)" || falhar "the launch field's text could not be copied"
[ "$campo" = "coca" ] || falhar "the launch field reads \"$campo\" after keys typed under the wait sign (typed \"coca\")"
echo "figures: keys typed under the wait sign: the launch field reads \"$campo\""

# No server or library text in what the operator could read: the logs keep it.
grep -q "Comando:" "$PROGRAM_DIR/Mesalto.log" || falhar "the statement given up is not in the log"
echo "ok: the hung server was named in seconds, the screen answered, and both programs went on after it"
