#!/usr/bin/env bash
# A restaurant day through a real X server, with X input events only: the
# programs started as scripts/run starts them, on a 1024 x 768 display
# without a window manager. Login (the window given the keyboard through X,
# then keys), the till opened with a float, a table opened and an item
# launched by keys, the production printed with F7, the bill paid in cash
# with change, the receipt issued in contingency, a delivery through to its
# close and the till closed. A click only where a screen offers no key, at a
# point of the window found by its title. Then the same terminal by touch
# alone (the on-screen keyboard setting on, Mesalto started again): login,
# till float, a table, a pizza's options from the touch menu and a bill paid
# twice, by pointer clicks only. The delivery on the road shows the cash to
# collect at the door; a second one, cancelled on the road, gives none of
# that cash back and the till never counts it. Every check reads the database or the
# printed files; the screens go to snapshots/dia-x/ in the build folder.
# Needs BUILD_DIR (a built tree).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/dia-x.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
snaps="$BUILD_DIR/snapshots/dia-x"
passo=0
falhar() {
  echo "FALHA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$snaps/falha.png" 2>/dev/null
  [ -f "$tmp/run.log" ] && sed 's/^/  run| /' "$tmp/run.log" >&2
  exit 1
}
. "$here/programa_xvfb.sh"
. "$here/dia_x_comum.sh"

iniciar_xvfb 1024x768

iniciar_run

ci="$("$root/scripts/pg" status)"

# Login: the window opens at 0,0 without a window manager and gets the
# keyboard from X (as a click would give it); the user field has the focus.
retrato login
w="$(xdotool search --onlyvisible --name '^Vianor Comanda$' | head -1)"
[ -n "$w" ] || falhar "no login window"
xdotool windowfocus --sync "$w"
esperar_foco "Vianor Comanda"
digitar admin; teclas Tab; digitar admin; teclas Return
esperar_foco "Vianor Comanda V2"
conferir_tamanho "Vianor Comanda V2" "the board after the login"
retrato quadro

# The till: "Caixa" (no key), then keys: the first enabled button,
# "Abertura do operador", the operator, the float.
clicar_na_janela "Vianor Comanda V2" 663 -68
esperar_foco "Supervisor"
retrato supervisor
teclas space
esperar_foco "Operador de Caixa"
# The chooser starts on the employee who logged in: Tab to "Confirmar",
# Enter.
retrato operador
teclas Tab Return
# The program's notices are titled "Vianor Comanda".
esperar_foco "Vianor Comanda"
retrato operador_aberto
teclas Escape
esperar_foco "Suprimento"
digitar "100,00"
retrato fundo
# Enter goes to the next field; past the reason, "Confirmar".
teclas Return Return space
esperar_foco "Comprovante de Operação de Caixa"
conferir_tamanho "Comprovante de Operação de Caixa" "the receipt's preview"
retrato comprovante_fundo
# Its first button prints: Qt's print dialog, in Portuguese, drawn with no
# compositor; Esc leaves it without printing.
clicar_na_janela "Comprovante de Operação de Caixa" 16 16
esperar_foco "Imprimir"
conferir_tamanho "Imprimir" "the print dialog"
retrato dialogo_imprimir
teclas Escape
esperar_foco "Comprovante de Operação de Caixa"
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

# The launch field's suggestions: an opaque drop-down under the field on an
# X server with no compositor (pictured), gone once the text is.
digitar "fil"
sleep 0.6
retrato sugestoes
teclas BackSpace BackSpace BackSpace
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

# The bill by F8: the payment screen; 1 picks cash, 100 replaces the amount,
# Enter launches it, Enter again closes the account.
teclas F8
esperar_foco "Pagamento"
retrato conta
teclas 1; digitar 100; teclas Return
retrato troco
teclas Return
esperar_foco "Fechar a mesa"
teclas Return
esperar_foco "Cupom fiscal"
esperar_sql "select status from mesa where codmesa = 4" "LIVRE"
esperar_sql "select count(*) from pedido where codpedido = $pedido and datahorafechamento is not null" "1"
retrato cupom
# The receipt: F3 issues it; the authority is out of reach, so it goes out
# in contingency (the default button), offline, with the change on it.
antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
teclas F3
esperar_sql "select coalesce(emcontigencia, false) from caixa where codcaixa = 1" "t"
sleep 0.5
retrato sem_sefaz
teclas Return
esperar_sql "select count(*) from nfce where cont_tpemis = 'teOffLine' and status = 'Contingência'" "1"
venda="$(sql "select max(codvenda) from venda")"
esperar_sql "select valorpago::numeric(10,2) || ' ' || troco::numeric(10,2) from pgtomovimentoecf where codvenda = $venda" "100.00 84.60"
cupom="$(papel_novo "$antes")" || falhar "the receipt was not printed"
grep -q "EMITIDA EM CONTINGÊNCIA" <<<"$cupom" || falhar "receipt without the contingency mark: $cupom"
grep -q "Troco R\\$" <<<"$cupom" && grep -q "84,60" <<<"$cupom" || falhar "receipt without the change: $cupom"
retrato cupom_emitido
teclas Return
esperar_foco "Vianor Comanda V2"

# A second receipt right after the first: table 15 paid by card, its NFC-e
# (the till still in contingency) out offline at once with the series' next
# number; the two receipt windows pictured show the two numbers.
segundo_cupom_em_seguida() {
  local primeira segunda pedido15 antes cupom
  primeira="$(sql "select max(codvenda) from venda")"
  teclas F3 ctrl+a; digitar 15; teclas Return Return F2
  esperar_foco "Abrir mesa"
  teclas Return Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select status from mesa where codmesa = 15" "ABERTA"
  pedido15="$(sql "select codpedido from mesa where codmesa = 15")"
  digitar "1*23"; teclas Return
  esperar_foco "Atendente do lançamento"
  teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido15" "1"
  antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
  teclas F7
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido15 and coalesce(impressao, '') = ''" "0"
  papel_novo "$antes" >/dev/null || falhar "F7 printed nothing for table 15"
  # 2 picks the card for the whole amount, Enter launches it and closes the account.
  teclas F8
  esperar_foco "Pagamento"
  teclas 2 Return
  retrato segunda_conta
  teclas Return
  esperar_foco "Fechar a mesa"
  teclas Return
  esperar_foco "Cupom fiscal"
  esperar_sql "select status from mesa where codmesa = 15" "LIVRE"
  antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
  teclas F3
  esperar_sql "select count(*) from nfce where cont_tpemis = 'teOffLine' and status = 'Contingência'" "2"
  segunda="$(sql "select max(codvenda) from venda")"
  [ "$segunda" -gt "$primeira" ] || falhar "table 15 made no sale of its own"
  esperar_sql "select string_agg(numeronf::text, ' ' order by codvenda) from venda where codvenda in ($primeira, $segunda)" "1 2"
  esperar_sql "select numeroinicionf from modeloserie where codmodeloserie = 1" "3"
  cupom="$(papel_novo "$antes")" || falhar "the second receipt was not printed"
  grep -q "000000002" <<<"$cupom" || falhar "the second receipt without its number: $cupom"
  retrato segundo_cupom_emitido
  teclas Return
  esperar_foco "Vianor Comanda V2"
  # the search back on "4", as the day goes on from it (tables 4 and 14)
  teclas F3 ctrl+a; digitar 4
}
segundo_cupom_em_seguida

# A built pizza and a weighed item by keys on table 17, sent to the kitchen
# (the table stays open: nothing of it reaches the till). The papers of F7
# are read together.
pizza_e_buffet_por_teclas() {
  # F3 to the table search (it still holds the last table's number).
  teclas F3 ctrl+a; digitar 17; teclas Return Return F2
  esperar_foco "Abrir mesa"
  teclas Return Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select status from mesa where codmesa = 17" "ABERTA"
  local pedido17 antes papel
  pedido17="$(sql "select codpedido from mesa where codmesa = 17")"
  # The pizza: 2 the large, Enter, M half-and-half, 1 and 4 the flavours,
  # Enter, 1 the catupiry edge, Enter, and Enter on the note launches it.
  digitar "10"; teclas Return
  esperar_foco "Montar item"
  retrato pizza_tamanho
  teclas 2 Return m 1 4
  retrato pizza_meio_a_meio
  teclas Return 1 Return
  retrato pizza_observacao
  teclas Return
  esperar_foco "Atendente do lançamento"
  teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select string_agg(codproduto || ':' || quantidade::numeric(6,2) || ':' || valortotal::numeric(8,2), ' ' order by sequencia) from produtopedido where codpedido = $pedido17" \
    "12:1.00:72.00 13:0.50:0.00 16:0.50:0.00 18:1.00:9.00"
  # The buffet by name: no scale here, so its weight is typed, pt_BR.
  digitar "buffet"; teclas Return
  esperar_foco "Atendente do lançamento"
  teclas Return
  esperar_foco "Peso do item"
  digitar "0,450"
  retrato peso_digitado
  teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select quantidade::numeric(6,3) || ' ' || valorunitario::numeric(8,2) from produtopedido where codpedido = $pedido17 and codproduto = 31" \
    "0.450 79.90"
  retrato mesa17_lancada
  # F7: one kitchen paper with the pizza's halves, its edge and the buffet.
  antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
  teclas F7
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido17 and coalesce(impressao, '') = ''" "0"
  papel_novo "$antes" >/dev/null || falhar "F7 printed nothing for table 17"
  sleep 2
  local f novos
  novos=$(( $(ls "$MESALTO_IMPRESSOS" | wc -l) - antes ))
  papel=""
  for f in $(ls -t "$MESALTO_IMPRESSOS"/*.pdf | head -"$novos"); do papel+="$(pdftotext "$f" - 2>/dev/null)"; done
  # (pdftotext keeps the "ff" of "Buffet" as a ligature)
  papel="${papel//ﬀ/ff}"
  for t in "Pizza grande" "0,5 Mussarela" "0,5 Quatro queijos" "Borda de catupiry" "Buffet por quilo" "0,45"; do
    grep -qi "$t" <<<"$papel" || falhar "kitchen paper without \"$t\": $papel"
  done
}

# A steak on table 17 by keys: its point of the meat is asked ("Opções do
# item"); Enter before any option is chosen takes none and keeps the dialog,
# the arrows reach "Ao ponto" and Enter marks it and confirms. The kitchen
# paper carries the point chosen.
bife_com_opcao_por_teclas() {
  local pedido17 antes papel
  pedido17="$(sql "select codpedido from mesa where codmesa = 17")"
  digitar "5"; teclas Return
  esperar_foco "Opções do item"
  teclas Return
  sleep 0.5
  [ "$(foco)" = "Opções do item" ] || falhar "Enter with no option chosen closed the options (focus on \"$(foco)\")"
  retrato bife_sem_opcao
  teclas Down Down
  retrato bife_ao_ponto
  teclas Return
  # The attendant in charge.
  esperar_foco "Atendente do lançamento"
  teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido17 and codproduto = 5 and observacoes like '%Ao ponto%'" "1"
  [ "$(sql "select count(*) from produtopedido where codpedido = $pedido17 and codproduto = 5 and observacoes like '%Mal passada%'")" = "0" ] ||
    falhar "the steak went rare without anyone choosing it"
  antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
  teclas F7
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido17 and coalesce(impressao, '') = ''" "0"
  papel="$(papel_novo "$antes")" || falhar "F7 printed nothing for the steak"
  grep -q "Ao ponto" <<<"$papel" || falhar "kitchen paper without the point of the meat: $papel"
  retrato bife_lancado
}

# An item cancelled while its kitchen ticket prints: the kitchen's printer
# holds each job for a while after taking it (a slow thermal printer), the
# waiter cancels the fries with F11 as the ticket comes out, and the kitchen
# gets the ticket, then its "CANCELAR" ticket, each once.
cancelar_enquanto_imprime() {
  local pedido17 comandor cups uri porta lenta antes seq numero papeis f
  pedido17="$(sql "select codpedido from mesa where codmesa = 17")"
  comandor="$(pgrep -P "$run" -x Comandor | head -1)"
  [ -n "$comandor" ] || falhar "no Comandor under scripts/run"
  cups="$(tr '\0' '\n' <"/proc/$comandor/environ" | sed -n 's/^CUPS_SERVER=//p')"
  [ -n "$cups" ] || falhar "Comandor has no CUPS_SERVER"
  uri="$(CUPS_SERVER="$cups" lpstat -v cozinha | sed -n 's/^.*: //p')"
  [ -n "$uri" ] || falhar "no kitchen queue"
  porta="$(shuf -i 20000-45000 -n 1)"
  # The same papers, each connection held 8 s after its last byte.
  MESALTO_IMPRESSOS="$MESALTO_IMPRESSOS" socat -t 8 -u "TCP-LISTEN:$porta,bind=127.0.0.1,reuseaddr,fork" \
    "SYSTEM:sh $(dirname "$cups")/papel.sh cozinha; sleep 8" 2>/dev/null &
  lenta=$!
  sleep 0.5
  CUPS_SERVER="$cups" lpadmin -p cozinha -v "socket://127.0.0.1:$porta" || falhar "the kitchen queue was not redirected"
  digitar "2"; teclas Return
  esperar_foco "Atendente do lançamento"
  teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido17 and codproduto = 2 and situacao = 'Válido'" "1"
  seq="$(sql "select sequencia from produtopedido where codpedido = $pedido17 and codproduto = 2")"
  numero="$(sql "select codprodutopedido from produtopedido where sequencia = $seq")"
  antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
  teclas F7
  # The ticket is out; the printer still holds the job: the line is not printed yet.
  papel_novo "$antes" | grep -q "Batata frita" || falhar "the fries' ticket did not come out"
  [ "$(sql "select impressao from produtopedido where sequencia = $seq")" = "0" ] ||
    falhar "the slow printer's job was marked before it ended"
  teclas F11
  esperar_foco "Cancelar item"
  digitar "$numero"; teclas Return
  digitar "cliente desistiu"
  retrato cancelar_imprimindo
  teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select situacao || ' ' || coalesce(impressao, 'NULL') from produtopedido where sequencia = $seq" "Cancelado 2"
  # The cancellation ticket follows once the printer lets the first job go.
  for _ in $(seq 1 200); do
    [ "$(sql "select coalesce(impressao, 'NULL') from produtopedido where sequencia = $seq")" = "1" ] && break
    sleep 0.2
  done
  [ "$(sql "select coalesce(impressao, 'NULL') from produtopedido where sequencia = $seq")" = "1" ] ||
    falhar "the cancellation ticket was not printed"
  sleep 4
  papeis=""
  for f in $(ls -t "$MESALTO_IMPRESSOS"/cozinha-*.pdf | head -$(( $(ls "$MESALTO_IMPRESSOS" | wc -l) - antes ))); do
    papeis+="$(pdftotext "$f" - 2>/dev/null)"$'\n--\n'
  done
  [ "$(grep -c "Batata frita" <<<"$papeis")" = "2" ] || falhar "the fries on the kitchen's papers not twice: $papeis"
  [ "$(grep -c "CANCELAR" <<<"$papeis")" = "1" ] || falhar "not one CANCELAR ticket: $papeis"
  CUPS_SERVER="$cups" lpadmin -p cozinha -v "$uri"
  kill "$lenta" 2>/dev/null
  wait "$lenta" 2>/dev/null
  retrato cancelado_impresso
}

# "+ abrir" on a free table's card (table 14, beside 4 in the search) opens
# the dialog at once.
clicar_na_janela "Vianor Comanda V2" 360 229
esperar_foco "Abrir mesa"
retrato mais_abrir
teclas Escape
esperar_foco "Vianor Comanda V2"

pizza_e_buffet_por_teclas
bife_com_opcao_por_teclas
cancelar_enquanto_imprime

# "Despachar" on an order with no courier asks who takes it ("Entregador"):
# the courier by name, and Enter picks the only one of that name; the order
# goes on the road with him.
despachar_com_entregador() {  # entrega
  esperar_foco "Entregador"
  retrato entregador
  digitar Carlos; teclas Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select etapa || ' ' || coalesce(codfuncionarioentrega, 0) from entrega where codentrega = $1" "DESPACHADO 3"
}

# A delivery: F12 to the delivery page, F3 a new order, the customer by
# name (Enter picks the only one found), two of 23, F3 closes it into the
# payment: cash 50, change 26.
teclas F12 F3
esperar_foco "Selecionar cliente"
digitar Maria
teclas Return
esperar_foco "Lançamento"
entrega="$(sql "select max(codentrega) from entrega where tipo = 'ENTREGA'")"
[ -n "$entrega" ] || falhar "no delivery order was opened"
digitar "2*23"; teclas Return Return Return
esperar_sql "select count(*) from produtoentrega where codentrega = $entrega" "1"
retrato entrega
antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
teclas F3
esperar_foco "Pagamento"
teclas 1; digitar 50; teclas Return
retrato entrega_troco
teclas Return
esperar_foco "Vianor Comanda V2"
esperar_sql "select status || ' ' || troco::numeric(10,2) from entrega where codentrega = $entrega" "Aberta 26.00"
papel_novo "$antes" | grep -q "Maria da Silva Santos" || falhar "no delivery guide printed"
# No overlay left over the board.
[ -z "$(xdotool search --onlyvisible --name '^Aguarde$')" ] || falhar "the wait overlay stayed over the board"
conferir_tamanho "Vianor Comanda V2" "the delivery page"
retrato quadro_entrega
# The board's cards and their actions have no keys: the card in "Em
# preparo", "Despachar" (bottom right of the detail), then the card in
# "Em rota" and "Finalizar", which asks and takes the payment as it stands.
clicar_na_janela "Vianor Comanda V2" 285 200
clicar_na_janela "Vianor Comanda V2" -82 -141
despachar_com_entregador "$entrega"
retrato despachado
# The courier's money line: the order on the road was paid in cash when it
# was taken (a 50,00 note for 24,00), so its panel says what to collect at
# the door and the change to take for the note (pictured).
dinheiro_a_receber_na_entrega() {  # entrega
  clicar_na_janela "Vianor Comanda V2" 524 200
  esperar_sql "select string_agg(descformapgto || ' ' || valorpago::numeric(10,2) || ' ' || troco::numeric(10,2), ', ') from pagamentoparcial where codentrega = $1 and not coalesce(cancelado, false)" \
    "Dinheiro 50.00 26.00"
  esperar_sql "select status || ' ' || etapa || ' ' || taxatotalgeral::numeric(10,2) from entrega where codentrega = $1" "Aberta DESPACHADO 24.00"
  retrato a_receber_na_entrega
}
dinheiro_a_receber_na_entrega "$entrega"
clicar_na_janela "Vianor Comanda V2" 524 200
clicar_na_janela "Vianor Comanda V2" -140 -141
esperar_foco "Pedido"
teclas Return
esperar_foco "Pagamento"
teclas Return
esperar_foco "Pedido"
esperar_sql "select status || ' ' || etapa from entrega where codentrega = $entrega" "Fechada FINALIZADO"
retrato entrega_fechada
teclas Return
esperar_foco "Vianor Comanda V2"

# A second delivery for Maria, its cash recorded when it was taken (a 50,00
# note for 24,00), dispatched and cancelled on the road ("Cancelar" of the
# detail, no key there): the courier had not collected the note and the
# till never counted it, so the question says nothing goes back and the
# notice asks to give nothing back (both pictured). The till's close below
# takes out the same cash as without it.
cancelar_em_rota_com_dinheiro_informado() {
  local e
  teclas F3
  esperar_foco "Selecionar cliente"
  digitar Maria
  teclas Return
  esperar_foco "Lançamento"
  e="$(sql "select max(codentrega) from entrega where tipo = 'ENTREGA'")"
  digitar "2*23"; teclas Return Return Return
  esperar_sql "select count(*) from produtoentrega where codentrega = $e" "1"
  teclas F3
  esperar_foco "Pagamento"
  teclas 1; digitar 50; teclas Return Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select status || ' ' || troco::numeric(10,2) from entrega where codentrega = $e" "Aberta 26.00"
  clicar_na_janela "Vianor Comanda V2" 285 200
  clicar_na_janela "Vianor Comanda V2" -82 -141
  despachar_com_entregador "$e"
  clicar_na_janela "Vianor Comanda V2" 524 200
  retrato em_rota_a_cancelar
  clicar_na_janela "Vianor Comanda V2" -60 -185
  esperar_foco "Cancelar pedido"
  retrato cancelar_em_rota_nada_a_devolver
  teclas Tab Return
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select status from entrega where codentrega = $e" "Cancelada"
  esperar_sql "select count(*) from pagamentoparcial where codentrega = $e and not coalesce(cancelado, false)" "0"
  retrato cancelado_em_rota
}
cancelar_em_rota_com_dinheiro_informado

# The till close: F12 back to the tables, "Caixa", Tab Tab to
# "Fechamento do operador", Enter to "Deseja Fechar o Operador?"; the cash
# taken out is the float and both sales, net of change.
teclas F12
conferir_tamanho "Vianor Comanda V2" "back on the tables from the delivery page"
clicar_na_janela "Vianor Comanda V2" 663 -68
esperar_foco "Supervisor"
teclas Tab Tab space
esperar_foco "Vianor Comanda"
retrato fechar_operador
teclas Return
esperar_foco "Comprovante de Operação de Caixa"
retrato sangria
teclas Escape
esperar_foco "Fechamento de Operador"
retrato fechamento
teclas Escape
esperar_foco "Vianor Comanda"
teclas Escape
esperar_foco "Supervisor"
teclas Escape
esperar_foco "Vianor Comanda V2"
esperar_sql "select operadoraberto from caixa where codcaixa = 1" "f"
esperar_sql "select valoroperacao::numeric(10,2) from operadordecaixa where tipo = 'Sangria' order by codoperadordecaixa desc limit 1" "139.40"
esperar_sql "select count(*) from movimentoacumulado where codcaixa = 1 and datafinal is null" "0"
retrato caixa_fechado

# The same terminal by touch alone: Mesalto again with "Teclado na tela"
# on ([teclado] natela in confrest.ini), and from the login to a bill paid
# twice on the keypad nothing but pointer clicks, no key. After every click
# that closes a dialog the next window must hold the pointer's focus, and
# what the click recorded is read from the database.
kill -TERM "$run"
wait "$run" 2>/dev/null
run=""
printf '\n[teclado]\nnatela=SIM\n' >>"$PROGRAM_DIR/confrest.ini"
iniciar_run
retrato toque_login
clicar_na_janela "Vianor Comanda" 250 86
esperar_foco "Usuário"
retrato toque_usuario
teclado_toque "Usuário" admin
esperar_foco "Vianor Comanda"
clicar_na_janela "Vianor Comanda" 250 130
esperar_foco "Senha"
teclado_toque "Senha" admin
esperar_foco "Vianor Comanda"
clicar_na_janela "Vianor Comanda" 219 200
esperar_foco "Vianor Comanda V2"
conferir_tamanho "Vianor Comanda V2" "the board after the touch login"

# The till: "Caixa", "Abertura do operador", "Confirmar" on the operator,
# the notice, the float typed on the form's keyboard ("5", "0"),
# "Confirmar", the receipt's "Fechar", the notice, the Supervisor's "Fechar".
clicar_na_janela "Vianor Comanda V2" 663 -68
esperar_foco "Supervisor"
retrato toque_supervisor
clicar_na_janela "Supervisor" 118 46
esperar_foco "Operador de Caixa"
clicar_na_janela "Operador de Caixa" 167 82
esperar_sql "select operadoraberto from caixa where codcaixa = 1" "t"
tocar_tela 511 437
esperar_foco "Suprimento"
clicar_na_janela "Suprimento" 679 39 0.2
clicar_na_janela "Suprimento" 919 39 0.2
retrato toque_fundo
clicar_na_janela "Suprimento" 264 222
esperar_sql "select valoroperacao::numeric(10,2) from operadordecaixa where tipo = 'Suprimento' order by codoperadordecaixa desc limit 1" "50.00"
esperar_foco "Comprovante de Operação de Caixa"
retrato toque_comprovante
clicar_na_janela "Comprovante de Operação de Caixa" 61 17
esperar_foco "Vianor Comanda"
tocar_tela 511 437
esperar_foco "Supervisor"
clicar_na_janela "Supervisor" 222 -30
esperar_foco "Vianor Comanda V2"

# Table 1: "+ abrir" on its card, the dialog's wide confirm under its keypad.
clicar_na_janela "Vianor Comanda V2" 175 229
esperar_foco "Abrir mesa"
retrato toque_abrir_mesa
clicar_na_janela "Abrir mesa" -152 -29
esperar_sql "select status from mesa where codmesa = 1" "ABERTA"
pedido1="$(sql "select codpedido from mesa where codmesa = 1")"

# The touch menu: "Cardápio", the pizza's card opens its options (size,
# flavour, edge, note), whose last step puts it in the cart; "Lançar" and
# the attendant in charge send it.
clicar_na_janela "Vianor Comanda V2" 954 226
esperar_foco "Cardápio"
conferir_tamanho "Cardápio" "the touch menu"
retrato toque_cardapio
clicar_na_janela "Cardápio" 567 298
esperar_foco "Montar item"
conferir_tamanho "Montar item" "the options of the pizza"
clicar_na_janela "Montar item" 265 187
clicar_na_janela "Montar item" -126 -42
conferir_tamanho "Montar item" "the flavour step"
clicar_na_janela "Montar item" 431 230
clicar_na_janela "Montar item" -126 -42
clicar_na_janela "Montar item" 431 187
clicar_na_janela "Montar item" -126 -42
retrato toque_pizza_observacao
clicar_na_janela "Montar item" -126 -42
esperar_foco "Cardápio"
retrato toque_carrinho
clicar_na_janela "Cardápio" 590 -29
esperar_foco "Atendente do lançamento"
clicar_na_janela "Atendente do lançamento" -142 -29
esperar_foco "Vianor Comanda V2"
esperar_sql "select string_agg(codproduto || ':' || valortotal::numeric(8,2), ' ' order by sequencia) from produtopedido where codpedido = $pedido1" \
  "11:50.00 14:0.00 19:9.00"
retrato toque_lancado
# The launch field: a tap opens the touch keyboard, "2*23" and its Enter
# launch two of product 23.
clicar_na_janela "Vianor Comanda V2" 758 228
esperar_foco "Lançar produto"
teclado_toque "Lançar produto" "2*23"
esperar_foco "Atendente do lançamento"
clicar_na_janela "Atendente do lançamento" -142 -29
esperar_foco "Vianor Comanda V2"
esperar_sql "select quantidade::numeric(6,2) || ' ' || valortotal::numeric(8,2) from produtopedido where codpedido = $pedido1 and codproduto = 23" \
  "2.00 14.00"
# The buffet by name: its suggestion tapped, the attendant, then its weight
# on the prompt's keypad ("0", ",", "4", "5", "0") and "Próximo".
clicar_na_janela "Vianor Comanda V2" 758 228
esperar_foco "Lançar produto"
teclado_toque "Lançar produto" buffet
esperar_foco "Vianor Comanda V2"
clicar_na_janela "Vianor Comanda V2" 713 180
esperar_foco "Atendente do lançamento"
clicar_na_janela "Atendente do lançamento" -142 -29
esperar_foco "Peso do item"
conferir_tamanho "Peso do item" "the weight with its keypad"
for p in "538 260" "704 260" "455 144" "538 144" "538 260"; do clicar_na_janela "Peso do item" $p 0.2; done
retrato toque_peso
clicar_na_janela "Peso do item" 704 144
esperar_foco "Vianor Comanda V2"
esperar_sql "select quantidade::numeric(6,3) || ' ' || valortotal::numeric(8,2) from produtopedido where codpedido = $pedido1 and codproduto = 31" \
  "0.450 35.96"

# "Receber": the table on the keypad ("1", "Próximo"), then the payment
# of 119,86: "Cartão" 20 on its keypad and "Lançar", then "Dinheiro" 100
# with the change; "Gravar", "Fechar a mesa", no receipt.
clicar_na_janela "Vianor Comanda V2" 571 -68
esperar_foco "Receber mesas"
clicar_na_janela "Receber mesas" 549 86 0.2
clicar_na_janela "Receber mesas" 798 145
retrato toque_receber
clicar_na_janela "Receber mesas" 508 509
esperar_foco "Pagamento"
conferir_tamanho "Pagamento" "the payment by touch"
clicar_na_janela "Pagamento" 157 205
clicar_na_janela "Pagamento" 124 197 0.2
clicar_na_janela "Pagamento" 124 347 0.2
conferir_tamanho "Pagamento" "the amount on the keypad"
retrato toque_cartao
clicar_na_janela "Pagamento" 157 465
esperar_sql "select string_agg(descformapgto || ' ' || valorpago::numeric(10,2), ', ' order by codpagamentoparcial) from pagamentoparcial where codpedido = $pedido1 and not coalesce(cancelado, false)" \
  "Cartão 20.00"
clicar_na_janela "Pagamento" 157 165
clicar_na_janela "Pagamento" 60 197 0.2
clicar_na_janela "Pagamento" 124 347 0.2
clicar_na_janela "Pagamento" 124 347 0.2
clicar_na_janela "Pagamento" 157 465
esperar_sql "select string_agg(descformapgto || ' ' || valorpago::numeric(10,2), ', ' order by codpagamentoparcial) from pagamentoparcial where codpedido = $pedido1 and not coalesce(cancelado, false)" \
  "Cartão 20.00, Dinheiro 100.00"
esperar_sql "select troco::numeric(10,2) from pagamentoparcial where codpedido = $pedido1 and descformapgto = 'Dinheiro'" "0.14"
retrato toque_pago
clicar_na_janela "Pagamento" -97 -32
esperar_foco "Fechar a mesa"
clicar_na_janela "Fechar a mesa" 287 175
esperar_foco "Cupom fiscal"
esperar_sql "select status from mesa where codmesa = 1" "LIVRE"
esperar_sql "select count(*) from pedido where codpedido = $pedido1 and datahorafechamento is not null" "1"
clicar_na_janela "Cupom fiscal" 84 410
esperar_foco "Vianor Comanda V2"
conferir_tamanho "Vianor Comanda V2" "the board after the touch payment"
retrato toque_quadro

echo "ok: the day by keys, then by touch; screens in $snaps"
