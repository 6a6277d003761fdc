#!/usr/bin/env bash
# Every key a screen advertises, sent through a real X server (1024 x 768,
# no window manager) to the programs as scripts/run starts them: the V2
# board (with the touch menu, the receiving, a pizza given up and a
# withdrawal from the Supervisor), the payment screen, the delivery board and its entry screen (a
# delivery and a counter order), the till and the classic window with its
# general menu and payment. Each key is sent from three focuses of its
# screen (the search or launch field, a list or grid, a button) and its
# effect is read in the database or on the screen: the window it opens
# holds the keyboard and keeps to the screen, as X measures it, and the key
# that leaves it brings the keyboard back. The screens go to
# snapshots/dia-x/teclas/ in the build folder. Needs BUILD_DIR (a built tree).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/dia-x-teclas.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
snaps="$BUILD_DIR/snapshots/dia-x/teclas"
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

quadro="Vianor Comanda V2"
enviadas=0
# A key that opens a window: it takes the keyboard and keeps to the screen;
# the closing keys (Esc by default) give the keyboard back to `volta`.
abre() {  # key, window, back to, [closing keys...]
  local k="$1" j="$2" v="$3"
  shift 3
  echo "$k from $foco_atual: \"$j\""
  teclas "$k"
  enviadas=$((enviadas + 1))
  esperar_foco "$j"
  conferir_tamanho "$j" "$k from $foco_atual"
  [ $# -gt 0 ] || set -- Escape
  teclas "$@"
  esperar_foco "$v"
}
# The focus the next keys are sent from, set by a click on that control
# (a point of the window of that title); named in the messages.
foco_atual=""
# A key whose window may be followed by others (a question, a notice): the
# keyboard leaves `volta` for the window of that title, which keeps to the
# screen, and Esc brings it back (up to three times).
abre_algo() {  # key, back to, window
  local k="$1" v="$2" j="$3" f
  echo "$k from $foco_atual: \"$j\""
  teclas "$k"
  enviadas=$((enviadas + 1))
  for _ in $(seq 1 50); do f="$(foco)"; [ -n "$f" ] && [ "$f" != "$v" ] && break; sleep 0.1; done
  [ -n "$f" ] && [ "$f" != "$v" ] || falhar "$k from $foco_atual opened nothing"
  [ "$f" = "$j" ] || falhar "$k from $foco_atual opened \"$f\", not \"$j\""
  conferir_tamanho "$f" "$k from $foco_atual"
  for _ in 1 2 3; do
    [ "$(foco)" = "$v" ] && return 0
    teclas Escape
    sleep 0.3
  done
  esperar_foco "$v"
}
focar() {  # name, window, x, y
  foco_atual="$1"
  clicar_na_janela "$2" "$3" "$4" 0.4
  esperar_foco "$2"
}

# Login by keys, then the till opened with a float (as the day's first pass).
w="$(janela_de "Vianor Comanda")"
[ -n "$w" ] || falhar "no login window"
xdotool windowfocus --sync "$w"
esperar_foco "Vianor Comanda"
digitar admin; teclas Tab; digitar admin; teclas Return
esperar_foco "$quadro"
clicar_na_janela "$quadro" 663 -68
esperar_foco "Supervisor"
# The till's menu: Esc leaves it from its first button and after a Tab.
teclas Escape
esperar_foco "$quadro"
clicar_na_janela "$quadro" 663 -68
esperar_foco "Supervisor"
teclas Tab Escape
esperar_foco "$quadro"
clicar_na_janela "$quadro" 663 -68
esperar_foco "Supervisor"
teclas space
esperar_foco "Operador de Caixa"
teclas Tab Return
esperar_foco "Vianor Comanda"
teclas Escape
esperar_foco "Suprimento"
digitar "100,00"
teclas Return Return space
esperar_foco "Comprovante de Operação de Caixa"
teclas Escape
esperar_foco "Vianor Comanda"
teclas Escape
esperar_foco "Supervisor"
teclas Escape
esperar_foco "$quadro"
esperar_sql "select operadoraberto from caixa where codcaixa = 1" "t"

# Table 4 open with two of product 23, held for production.
teclas F3; digitar 4; teclas Return Return F2
esperar_foco "Abrir mesa"
teclas Return Return
esperar_foco "$quadro"
esperar_sql "select status from mesa where codmesa = 4" "ABERTA"
pedido="$(sql "select codpedido from mesa where codmesa = 4")"
# Table 4 chosen: its number in the table search, then a click on its card,
# the map's first (the keyboard stays on the map).
mesa4() {
  clicar_na_janela "$quadro" 122 103 0.3
  teclas ctrl+a; digitar 4
  clicar_na_janela "$quadro" 120 190 0.4
}
lancar_23() {  # in table 4's launch field
  mesa4
  clicar_na_janela "$quadro" 758 228 0.4
  digitar 23; teclas Return
  esperar_foco "Atendente do lançamento"
  teclas Return
  esperar_foco "$quadro"
}
lancar_23
esperar_sql "select count(*) from produtopedido where codpedido = $pedido and coalesce(impressao, '') = ''" "1"
retrato quadro_mesa4

# The board from three focuses: the table search, the map and a button (the
# "Todas" filter), with table 4 chosen first. Every key of its
# action bar opens its window on table 4; F7 prints what is held; F3 goes to
# the table search; F12 turns to the delivery page and back.
focar_quadro() {  # focus name
  foco_atual="$1"
  mesa4
  case "$1" in
    busca) clicar_na_janela "$quadro" 122 103 0.3 ;;
    botão) clicar_na_janela "$quadro" 267 103 0.3 ;;
  esac
}
for f in "busca:17" "mapa:18" "botão:19"; do
  IFS=: read -r nome mesa <<<"$f"
  for par in "F1:Receber mesas" "F2:Abrir mesa" "F4:Transferir mesa" "F5:Juntar mesas" "F6:Qual item transferir?" \
             "F8:Pagamento" "F9:Lançamento na mesa" "F10:Atendimento" "F11:Cancelar item"; do
    focar_quadro "$nome"
    abre "${par%%:*}" "${par#*:}" "$quadro"
  done
  retrato "quadro_$nome"
  # F7: one more item held, then printed.
  lancar_23
  focar_quadro "$nome"
  teclas F7
  enviadas=$((enviadas + 1))
  esperar_sql "select count(*) from produtopedido where codpedido = $pedido and coalesce(impressao, '') = ''" "0"
  # F3 takes the keyboard to the table search: the table typed there is
  # the one F2 opens.
  focar_quadro "$nome"
  teclas F3 ctrl+a
  enviadas=$((enviadas + 1))
  digitar "$mesa"; teclas Return Return F2
  esperar_foco "Abrir mesa"
  teclas Return Return
  esperar_foco "$quadro"
  esperar_sql "select status from mesa where codmesa = $mesa" "ABERTA"
  # F12: the delivery page, where F2 opens a counter order; F12 back.
  focar_quadro "$nome"
  teclas F12
  enviadas=$((enviadas + 1))
  abre F2 "Lançamento" "$quadro"
  esperar_sql "select status from entrega where codentrega = (select max(codentrega) from entrega)" "Cancelada"
  teclas F12
  enviadas=$((enviadas + 1))
  conferir_tamanho "$quadro" "back from the delivery page ($nome)"
done

# Table 17 (opened above) by keys. "Cardápio" (its button: no key) starts
# with the keys on its search: Enter puts the first product found in the
# cart and Enter on the emptied search launches it. F1 receives the table
# chosen on the board: its Enter goes on to that table's payment. A pizza's
# wizard left with Esc and "Descartar e sair" leaves the launch field empty
# for the next code. A withdrawal from the Supervisor: after its receipt's
# preview and notice the keys are back there, and its Esc leaves it.
mesa17() {
  clicar_na_janela "$quadro" 122 103 0.3
  teclas ctrl+a; digitar 17
  clicar_na_janela "$quadro" 120 190 0.4
}
mesa17
pedido17="$(sql "select codpedido from mesa where codmesa = 17")"
[ -n "$pedido17" ] || falhar "table 17 is not open"
clicar_na_janela "$quadro" 954 226
esperar_foco "Cardápio"
conferir_tamanho "Cardápio" "the touch menu by keys"
digitar pudim; teclas Return
retrato cardapio_teclas
teclas BackSpace Return
enviadas=$((enviadas + 2))
esperar_foco "Atendente do lançamento"
teclas Return
esperar_foco "$quadro"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido17 and codproduto = 28" "1"
mesa17
teclas F1
enviadas=$((enviadas + 1))
esperar_foco "Receber mesas"
conferir_tamanho "Receber mesas" "F1 on table 17"
retrato receber_mesa17
teclas Return
enviadas=$((enviadas + 1))
esperar_foco "Pagamento"
teclas Escape
esperar_foco "$quadro"
mesa17
clicar_na_janela "$quadro" 758 228 0.4
digitar 10; teclas Return
esperar_foco "Montar item"
teclas Escape
enviadas=$((enviadas + 1))
for _ in $(seq 1 30); do [ "$(foco)" != "Montar item" ] && break; sleep 0.1; done
if [ "$(foco)" = "Sair sem lançar?" ]; then teclas Tab Return; fi
esperar_foco "$quadro"
retrato pizza_descartada
antes23="$(sql "select count(*) from produtopedido where codpedido = $pedido17 and codproduto = 23")"
digitar 23; teclas Return
esperar_foco "Atendente do lançamento"
teclas Return
esperar_foco "$quadro"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido17 and codproduto = 23" "$((antes23 + 1))"
clicar_na_janela "$quadro" 663 -68
esperar_foco "Supervisor"
teclas Tab space
esperar_foco "Sangria"
digitar "10,00"; teclas Return Return space
esperar_foco "Comprovante de Operação de Caixa"
teclas Escape
esperar_foco "Vianor Comanda"
teclas Escape
esperar_foco "Supervisor"
retrato supervisor_depois_da_sangria
teclas Escape
enviadas=$((enviadas + 1))
esperar_foco "$quadro"
esperar_sql "select valoroperacao::numeric(10,2) from operadordecaixa where tipo = 'Sangria' order by codoperadordecaixa desc limit 1" "10.00"

# The payment screen of table 4 (F8), from its form search, the people box
# and its "Voltar" button reached by Tab.
focos_pagamento=("busca:140:102" "pessoas:815:134" "botão:140:102:Tab")
pagar() { mesa4; teclas F8; esperar_foco "Pagamento"; }
pagar
conferir_tamanho "Pagamento" "the payment screen"
retrato pagamento
pagos=0
# The menu launches on the table until F3 asks for its bill; then the key
# says the table takes no more items.
cardapio="Cardápio"
for f in "${focos_pagamento[@]}"; do
  IFS=: read -r nome x y tab <<<"$f"
  refocar() {
    foco_atual="$nome"
    clicar_na_janela "Pagamento" "$x" "$y" 0.4
    [ -n "${tab:-}" ] && teclas Tab
    true
  }
  # Zeroing the commission asks first; once a payment is in, the account
  # may no longer change and the key says so.
  comissao="Zerar a comissão"
  [ "$pagos" -gt 0 ] && comissao="Comissão"
  for par in "F2:$comissao" "F4:Desconto e acréscimo" "F5:Cancelar mesa" "F9:Pagamento por item" \
             "F10:$cardapio" "ctrl+c:Cashback" "ctrl+s:Cashback"; do
    refocar
    abre "${par%%:*}" "${par#*:}" "Pagamento"
  done
  # Ctrl+G without a drawer says so, as the classic window's does.
  refocar
  abre ctrl+g "Abrir gaveta" "Pagamento" Return
  # F1 back to the forms: the next digit picks a form, not the people.
  refocar
  teclas F1 2
  enviadas=$((enviadas + 1))
  digitar 1; teclas Return
  pagos=$((pagos + 1))
  esperar_sql "select count(*) || ' ' || coalesce(sum(valorpago), 0)::numeric(8,2) from pagamentoparcial where codpedido = $pedido and descformapgto = 'Cartão' and not coalesce(cancelado, false)" \
    "$pagos $pagos.00"
  esperar_sql "select numpessoas from pedido where codpedido = $pedido" "1"
  # F3 and F6: the bill for checking and the payments' paper.
  for tecla_papel in F3 F6; do
    refocar
    antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
    teclas "$tecla_papel"
    enviadas=$((enviadas + 1))
    papel_novo "$antes" >/dev/null || falhar "$tecla_papel from $nome printed nothing"
  done
  cardapio="Lançar item"
  retrato "pagamento_$nome"
done
# Esc leaves the payment.
teclas Escape
enviadas=$((enviadas + 1))
esperar_foco "$quadro"

# The delivery board (F12) from its search, a card and a button ("Todos"):
# F2 a counter order, F3 a delivery (its customer picker), F12 the tables.
teclas F12
focos_entregas=("busca:157:74" "cartão:230:250" "botão:359:74")
for f in "${focos_entregas[@]}"; do
  IFS=: read -r nome x y <<<"$f"
  focar "$nome" "$quadro" "$x" "$y"
  abre F2 "Lançamento" "$quadro"
  focar "$nome" "$quadro" "$x" "$y"
  abre F3 "Selecionar cliente" "$quadro"
  focar "$nome" "$quadro" "$x" "$y"
  teclas F12
  enviadas=$((enviadas + 1))
  foco_atual="a busca das mesas"
  mesa4
  abre F8 "Pagamento" "$quadro"
  teclas F12
done
retrato entregas

# The entry screen of a delivery for Maria (F3, her name, Enter), then
# of a counter order (F2): from the search, the items list and a button
# ("Inserir"). Enter in the search launches; F9 brings the keyboard back to
# the search; F2 changes the chosen card, Del deletes it from the list; F4
# changes the customer; F3 closes into the payment; Esc leaves.
entrada() {  # "entrega" or "balcao"
  if [ "$1" = entrega ]; then
    teclas F3
    esperar_foco "Selecionar cliente"
    digitar Maria; teclas Return
  else
    teclas F2
  fi
  esperar_foco "Lançamento"
  conferir_tamanho "Lançamento" "the $1's entry"
  cod="$(sql "select max(codentrega) from entrega")"
}
lancar_entrada() {  # Enter in the search, the quantity, the note: one line more
  local n
  n="$(sql "select count(*) from produtoentrega where codentrega = $cod and not coalesce(cancelado, false)")"
  digitar 23; teclas Return Return Return
  esperar_sql "select count(*) from produtoentrega where codentrega = $cod and not coalesce(cancelado, false)" "$((n + 1))"
}
for tipo in entrega balcao; do
  entrada "$tipo"
  focar "busca" "Lançamento" 180 166
  lancar_entrada
  # (the button: "Inserir", a Tab after the search)
  for f in "busca:180:166" "lista:200:280" "botão:180:166:Tab"; do
    IFS=: read -r nome x y tab <<<"$f"
    # F9 from here: the search takes the keyboard and Enter launches.
    focar "lista" "Lançamento" 200 280
    focar "$nome" "Lançamento" "$x" "$y"
    [ -n "${tab:-}" ] && teclas Tab
    teclas F9
    enviadas=$((enviadas + 1))
    lancar_entrada
    focar "lista" "Lançamento" 200 280
    focar "$nome" "Lançamento" "$x" "$y"
    [ -n "${tab:-}" ] && teclas Tab
    abre F2 "Alterar item" "Lançamento"
    focar "$nome" "Lançamento" "$x" "$y"
    [ -n "${tab:-}" ] && teclas Tab
    abre F4 "Selecionar cliente" "Lançamento"
    focar "$nome" "Lançamento" "$x" "$y"
    [ -n "${tab:-}" ] && teclas Tab
    abre F3 "Pagamento" "Lançamento"
    # F6 repeats one of the customer's earlier orders (a delivery only).
    if [ "$tipo" = entrega ]; then
      focar "$nome" "Lançamento" "$x" "$y"
      [ -n "${tab:-}" ] && teclas Tab
      abre F6 "Repetir pedido" "Lançamento"
    fi
  done
  # Del on the list deletes the chosen card, after its question.
  focar "lista" "Lançamento" 200 280
  n="$(sql "select count(*) from produtoentrega where codentrega = $cod and not coalesce(cancelado, false)")"
  teclas Delete
  enviadas=$((enviadas + 1))
  # A destructive question starts on its "Cancelar": Tab to "Apagar".
  esperar_foco "Apagar item"
  teclas Tab Return
  esperar_foco "Lançamento"
  esperar_sql "select count(*) from produtoentrega where codentrega = $cod and not coalesce(cancelado, false)" "$((n - 1))"
  retrato "entrada_$tipo"
  # Esc leaves: with lines it asks first.
  teclas Escape
  enviadas=$((enviadas + 1))
  esperar_foco "Cancelar pedido"
  teclas Tab Return
  esperar_foco "$quadro"
  esperar_sql "select status from entrega where codentrega = $cod" "Cancelada"
done
# A new caller's number typed with its punctuation: nobody holds it, so Enter
# opens "Cadastrar cliente" with its digits as the telephone (never as the
# name of a customer); the name typed, F3 registers them and the delivery's
# entry opens for them; Esc on it, empty, leaves. The number typed another
# way finds them, the one customer found chosen by Enter.
teclas F3
esperar_foco "Selecionar cliente"
digitar "(11) 3322-1100"; teclas Return
esperar_foco "Cadastrar cliente"
retrato cadastro_pelo_telefone
digitar "Caio Pontual"; teclas F3
# (no neighbourhood given: the default fee, said once)
esperar_foco "Taxa do bairro"
teclas Return
esperar_foco "Lançamento"
esperar_sql "select coalesce(telefone, '') || '|' || coalesce(celular, '') from cliente where razaosocialnome = 'Caio Pontual'" "1133221100|"
esperar_sql "select count(*) from cliente where razaosocialnome like '%3322%'" "0"
esperar_sql "select c.razaosocialnome from entrega e join cliente c on c.codcliente = e.codcliente where e.codentrega = (select max(codentrega) from entrega)" "Caio Pontual"
teclas Escape
esperar_foco "$quadro"
teclas F3
esperar_foco "Selecionar cliente"
digitar "3322 1100"; teclas Return
esperar_foco "Taxa do bairro"
teclas Return
esperar_foco "Lançamento"
esperar_sql "select c.razaosocialnome from entrega e join cliente c on c.codcliente = e.codcliente where e.codentrega = (select max(codentrega) from entrega)" "Caio Pontual"
teclas Escape
esperar_foco "$quadro"
teclas F12

# The classic window ("Tela clássica" on the board's bar) from its product
# search, its item grid and its table board: the function keys open their
# windows, Ctrl+M the general menu with the keyboard on it (M opens the
# table question there, table 17 its launching tab, Esc backs out of it and
# Esc closes the menu, never
# reaching the program's exit question), F8 the classic payment whose
# Ctrl+G says there is no drawer; Esc goes back to the V2 board.
clicar_na_janela "$quadro" 628 23 1.5
classica="$(foco)"
case "$classica" in "Vianor Comanda Versão"*) ;; *) falhar "no classic window (the keyboard is on \"$classica\")" ;; esac
conferir_tamanho "$classica" "the classic window"
retrato classica
for f in "busca:760:84" "grade:700:130" "quadro:315:153"; do
  IFS=: read -r nome x y <<<"$f"
  # Table 4's card first: the table the keys act on.
  focar "quadro" "$classica" 315 153
  focar "$nome" "$classica" "$x" "$y"
  abre ctrl+m "Menu Geral" "$classica"
  focar "$nome" "$classica" "$x" "$y"
  teclas ctrl+m
  esperar_foco "Menu Geral"
  teclas m
  esperar_foco "OPÇÕES "
  digitar 17; teclas Return
  esperar_foco "Menu Geral"
  teclas Escape
  esperar_foco "OPÇÕES "
  teclas Escape
  esperar_foco "Menu Geral"
  teclas Escape
  esperar_foco "$classica"
  for par in "F1:Pesquisa Preço" "F3:Selecionar Mesa / Comanda" "F4:Transferir Mesa / Comanda" \
             "F5:Juntar Mesa / Comanda" "F6:Transferir Produto" "F12:Administrador"; do
    focar "quadro" "$classica" 315 153
    focar "$nome" "$classica" "$x" "$y"
    abre "${par%%:*}" "${par#*:}" "$classica"
  done
  # F9: the launching screen of table 17 (table 4 asked for its bill and
  # takes no more), left with its own F3 (after its question about sending
  # to production, answered yes).
  focar "quadro" "$classica" 400 250
  [ "$nome" = quadro ] || focar "$nome" "$classica" "$x" "$y"
  echo "F9 from $foco_atual: \"Lançamento de Produto\""
  teclas F9
  enviadas=$((enviadas + 1))
  esperar_foco "Lançamento de Produto"
  conferir_tamanho "Lançamento de Produto" "F9 from $nome"
  teclas F3
  for _ in $(seq 1 20); do [ "$(foco)" = "Vianor Comanda" ] && { teclas Return; break; }; [ "$(foco)" = "$classica" ] && break; sleep 0.2; done
  esperar_foco "$classica"
  for par in "F2:Abertura de Mesa" "F10:Menu Atendimento" "F11:Cancelar Item"; do
    focar "quadro" "$classica" 315 153
    focar "$nome" "$classica" "$x" "$y"
    abre_algo "${par%%:*}" "$classica" "${par#*:}"
  done
  focar "quadro" "$classica" 315 153
  focar "$nome" "$classica" "$x" "$y"
  teclas F8
  enviadas=$((enviadas + 1))
  for _ in $(seq 1 50); do case "$(foco)" in "Pagamento MESA"*) break ;; esac; sleep 0.2; done
  pagamento_classico="$(foco)"
  case "$pagamento_classico" in "Pagamento MESA"*) ;; *) falhar "F8 from $nome opened no classic payment (\"$pagamento_classico\")" ;; esac
  conferir_tamanho "$pagamento_classico" "the classic payment"
  abre ctrl+g "Abrir gaveta" "$pagamento_classico" Return
  teclas Escape
  esperar_foco "$classica"
done
retrato classica_fim
teclas Escape
enviadas=$((enviadas + 1))
esperar_foco "$quadro"
conferir_tamanho "$quadro" "back from the classic window"

echo "ok: $enviadas keys through X, each from three focuses; screens in $snaps"
