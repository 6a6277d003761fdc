#!/usr/bin/env bash
# A touch-only terminal through a real X server: the programs as scripts/run
# starts them, 1024 x 768, no window manager, "Teclado na tela" on, and
# nothing but pointer clicks. Login and till on the touch keyboard, then the
# orders a counter terminal takes: a counter order typed on the entry's
# keyboard and keypad with a discount of 5,00 on the discount's keypad; a
# delivery for a customer nobody has registered yet, registered on the spot;
# a customer with a 72-letter street, its papers whole, found again by phone
# and by a name typed without its accent;
# the buffet weighed in the touch menu's cart and corrected on its keypad; a
# drink moved to a table typed on the move's keyboard and cancelled there,
# its reason on the keyboard "Próximo" opens; a
# supervisor's authorisation typed field by field; the dashboard and the
# classic window left by their own buttons; the till closed with its count
# typed on the count's keypad, 5 cents short. Each window's size is read from
# X, each effect from the database; the screens go to
# snapshots/dia-x/toque/ in the build folder. Needs BUILD_DIR (a built tree).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/dia-x-toque.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
snaps="$BUILD_DIR/snapshots/dia-x/toque"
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
# The workstation is a touch one from the first start.
mkdir -p "$PROGRAM_DIR"
printf '[teclado]\nnatela=SIM\n' >"$PROGRAM_DIR/confrest.ini"
iniciar_run
ci="$("$root/scripts/pg" status)"

# The value keypad of a touched number field (its window of that title at
# its design size): each key, then "Confirmar".
teclado_valor() {  # title, text
  local i c p
  for ((i = 0; i < ${#2}; i++)); do
    c="${2:i:1}"
    case "$c" in
      1) p="335 86" ;; 2) p="418 86" ;; 3) p="501 86" ;;
      4) p="335 144" ;; 5) p="418 144" ;; 6) p="501 144" ;;
      7) p="335 202" ;; 8) p="418 202" ;; 9) p="501 202" ;;
      0) p="418 260" ;; ,) p="584 260" ;;
    esac
    # shellcheck disable=SC2086
    clicar_na_janela "$1" $p 0.2
  done
  clicar_na_janela "$1" 401 331
}
# A field tapped opens its keyboard (or keypad) in the window of that
# title, which takes the pointer's keyboard and keeps to the screen.
tocar_campo() {  # window, x, y, prompt's title
  clicar_na_janela "$1" "$2" "$3"
  esperar_foco "$4"
  conferir_tamanho "$4" "the keyboard of a field of \"$1\""
}

# Login and the till's float, by touch (as the day's touch pass).
retrato login
tocar_campo "Vianor Comanda" 250 86 "Usuário"
teclado_toque "Usuário" admin
esperar_foco "Vianor Comanda"
tocar_campo "Vianor Comanda" 250 130 "Senha"
teclado_toque "Senha" admin
esperar_foco "Vianor Comanda"
clicar_na_janela "Vianor Comanda" 219 200
esperar_foco "Vianor Comanda V2"
conferir_tamanho "Vianor Comanda V2" "the board after the touch login"
clicar_na_janela "Vianor Comanda V2" 663 -68
esperar_foco "Supervisor"
clicar_na_janela "Supervisor" 118 46
esperar_foco "Operador de Caixa"
clicar_na_janela "Operador de Caixa" 167 82
esperar_sql "select operadoraberto from caixa where codcaixa = 1" "t"
tocar_tela 511 437
esperar_foco "Suprimento"
clicar_na_janela "Suprimento" 679 39 0.2
clicar_na_janela "Suprimento" 919 39 0.2
clicar_na_janela "Suprimento" 264 222
esperar_foco "Comprovante de Operação de Caixa"
clicar_na_janela "Comprovante de Operação de Caixa" 61 17
esperar_foco "Vianor Comanda"
tocar_tela 511 437
esperar_foco "Supervisor"
clicar_na_janela "Supervisor" 222 -30
esperar_foco "Vianor Comanda V2"
esperar_sql "select valoroperacao::numeric(10,2) from operadordecaixa where tipo = 'Suprimento'" "50.00"

# A counter order: the board's "Balcão"; the search on the keyboard, the
# quantity on the keypad, "Inserir"; "Fechar o pedido" to the payment.
clicar_na_janela "Vianor Comanda V2" 745 -68
esperar_foco "Lançamento"
conferir_tamanho "Lançamento" "the counter order"
balcao="$(sql "select max(codentrega) from entrega where tipo = 'BALCAO'")"
[ -n "$balcao" ] || falhar "no counter order was opened"
retrato balcao
tocar_campo "Lançamento" 180 166 "Lançar produto"
teclado_toque "Lançar produto" "2*23"
esperar_foco "Lançamento"
tocar_campo "Lançamento" 400 174 "Quantidade"
teclado_valor "Quantidade" 3
esperar_foco "Lançamento"
retrato balcao_item
clicar_na_janela "Lançamento" 948 165
esperar_sql "select string_agg(codproduto || ':' || quantidade::numeric(6,2), ' ') from produtoentrega where codentrega = $balcao" "23:3.00"
clicar_na_janela "Lançamento" 590 671
esperar_foco "Pagamento"
conferir_tamanho "Pagamento" "the counter order's payment"
# The discount's card, 5 on its keypad is R$ 5,00 (reais, as the payment's).
clicar_na_janela "Pagamento" 639 197
esperar_foco "Desconto e acréscimo"
conferir_tamanho "Desconto e acréscimo" "the discount on its keypad"
clicar_na_janela "Desconto e acréscimo" 525 177
retrato desconto_5
clicar_na_janela "Desconto e acréscimo" 448 421
esperar_foco "Pagamento"
esperar_sql "select descontoentrega::numeric(10,2) || ' ' || taxatotalgeral::numeric(10,2) from entrega where codentrega = $balcao" "5.00 16.00"
# Cash for what is left, "Lançar", "Gravar".
clicar_na_janela "Pagamento" 178 165
clicar_na_janela "Pagamento" 180 509
esperar_sql "select string_agg(descformapgto || ' ' || valorpago::numeric(10,2), ', ') from pagamentoparcial where codentrega = $balcao and not coalesce(cancelado, false)" "Dinheiro 16.00"
retrato balcao_pago
clicar_na_janela "Pagamento" 723 608
esperar_foco "Vianor Comanda V2"

# A delivery for a new customer: the board's delivery page ("Delivery"),
# "Entrega", the search typed on the keyboard finds nobody with the
# number and the registration opens filled in; its fields on the keyboard.
clicar_na_janela "Vianor Comanda V2" 706 23
conferir_tamanho "Vianor Comanda V2" "the delivery page"
clicar_na_janela "Vianor Comanda V2" 163 -69
esperar_foco "Selecionar cliente"
conferir_tamanho "Selecionar cliente" "the customer picker"
tocar_campo "Selecionar cliente" 500 116 "Procurar cliente"
teclado_toque "Procurar cliente" 51999
esperar_foco "Cadastrar cliente"
conferir_tamanho "Cadastrar cliente" "the registration, filled in"
for campo in "360 96 Nome do cliente zeca" "187 162 Endereço travessa" "532 162 Número 10" "532 228 Bairro centro"; do
  read -r x y resto <<<"$campo"
  titulo="${resto% *}"
  tocar_campo "Cadastrar cliente" "$x" "$y" "$titulo"
  teclado_toque "$titulo" "${resto##* }"
  esperar_foco "Cadastrar cliente"
done
retrato cadastro
clicar_na_janela "Cadastrar cliente" 438 530
esperar_foco "Lançamento"
esperar_sql "select razaosocialnome || ' ' || bairro || ' ' || telefone from cliente where telefone = '51999'" "zeca Centro 51999"
entrega="$(sql "select max(codentrega) from entrega where tipo = 'ENTREGA'")"
esperar_sql "select c.razaosocialnome from entrega e join cliente c on c.codcliente = e.codcliente where e.codentrega = $entrega" "zeca"
tocar_campo "Lançamento" 180 166 "Lançar produto"
teclado_toque "Lançar produto" "2*23"
esperar_foco "Lançamento"
clicar_na_janela "Lançamento" 948 165
esperar_sql "select count(*) from produtoentrega where codentrega = $entrega" "1"
retrato entrega
clicar_na_janela "Lançamento" 590 671
esperar_foco "Pagamento"
clicar_na_janela "Pagamento" 178 165
clicar_na_janela "Pagamento" 180 509
# Two of 7,00 and the neighbourhood's fee of 5,00.
esperar_sql "select string_agg(descformapgto || ' ' || valorpago::numeric(10,2), ', ') from pagamentoparcial where codentrega = $entrega and not coalesce(cancelado, false)" "Dinheiro 19.00"
clicar_na_janela "Pagamento" 723 608
esperar_foco "Vianor Comanda V2"

# A customer with a 72-letter street, by touch: the name searched with its
# capitals and accents finds nobody and opens the registration with it; the
# street, the number, the neighbourhood (typed without its accent, stored
# as registered) and the phone on its keypad. The order's screen, the
# courier's guide and the production ticket carry the street whole. Then
# the customer is found again by part of the phone, typed as digits, and by
# the name without its accent: each search's "Escolher" opens an order for
# that customer, cancelled empty (nothing left on the board).
rua="Avenida Professor Doutor Francisco de Assis Vasconcelos Albuquerque Neto"
nome="Antônio Carlos de Oliveira Brandão"
clicar_na_janela "Vianor Comanda V2" 163 -69
esperar_foco "Selecionar cliente"
tocar_campo "Selecionar cliente" 500 116 "Procurar cliente"
teclado_toque "Procurar cliente" "$nome"
esperar_foco "Cadastrar cliente"
tocar_campo "Cadastrar cliente" 187 162 "Endereço"
teclado_toque "Endereço" "$rua"
esperar_foco "Cadastrar cliente"
tocar_campo "Cadastrar cliente" 532 162 "Número"
teclado_toque "Número" 1500
esperar_foco "Cadastrar cliente"
tocar_campo "Cadastrar cliente" 532 228 "Bairro"
teclado_toque "Bairro" "jardim america"
esperar_foco "Cadastrar cliente"
tocar_campo "Cadastrar cliente" 187 292 "Telefone"
teclado_valor "Telefone" 5133221100
esperar_foco "Cadastrar cliente"
retrato cadastro_rua_longa
clicar_na_janela "Cadastrar cliente" 438 530
esperar_foco "Lançamento"
esperar_sql "select razaosocialnome || '|' || logradouro || '|' || numero || '|' || bairro from cliente where telefone = '5133221100'" \
  "$nome|$rua|1500|Jardim América"
cliente_rua="$(sql "select codcliente from cliente where telefone = '5133221100'")"
pedido_rua="$(sql "select max(codentrega) from entrega where tipo = 'ENTREGA'")"
esperar_sql "select codcliente from entrega where codentrega = $pedido_rua" "$cliente_rua"
retrato pedido_rua_longa
tocar_campo "Lançamento" 180 166 "Lançar produto"
teclado_toque "Lançar produto" "2*23"
esperar_foco "Lançamento"
clicar_na_janela "Lançamento" 948 165
esperar_sql "select count(*) from produtoentrega where codentrega = $pedido_rua" "1"
clicar_na_janela "Lançamento" 590 671
esperar_foco "Pagamento"
# Pix for the two of 7,00 and Jardim América's fee of 8,00 (no cash moves).
clicar_na_janela "Pagamento" 178 283
clicar_na_janela "Pagamento" 180 509
esperar_sql "select string_agg(descformapgto || ' ' || valorpago::numeric(10,2), ', ') from pagamentoparcial where codentrega = $pedido_rua and not coalesce(cancelado, false)" "Pix 22.00"
antes="$(ls "$MESALTO_IMPRESSOS" | wc -l)"
clicar_na_janela "Pagamento" 723 608
esperar_foco "Vianor Comanda V2"
# The papers since, each on one line with its blanks squeezed (a wrapped
# street reads as typed); those naming the customer.
papeis_do_cliente() {
  local f
  for f in $(ls -tr "$MESALTO_IMPRESSOS"/*.pdf | tail -n +$((antes + 1))); do
    pdftotext "$f" - 2>/dev/null | tr -s ' \n' '  '
    echo
  done | grep -F "$nome"
}
for _ in $(seq 1 150); do [ "$(papeis_do_cliente | wc -l)" -ge 2 ] && break; sleep 0.2; done
[ "$(papeis_do_cliente | wc -l)" -ge 2 ] || falhar "the guide and the production ticket of $nome were not both printed"
papeis_do_cliente | grep -vF "$rua" | grep -q . &&
  falhar "a paper cut the street: $(papeis_do_cliente | grep -vF "$rua" | head -1)"
for busca in "33221100 telefone" "antonio nome"; do
  read -r texto como <<<"$busca"
  clicar_na_janela "Vianor Comanda V2" 163 -69
  esperar_foco "Selecionar cliente"
  tocar_campo "Selecionar cliente" 500 116 "Procurar cliente"
  teclado_toque "Procurar cliente" "$texto"
  esperar_foco "Selecionar cliente"
  retrato "achado_por_$como"
  clicar_na_janela "Selecionar cliente" 737 611
  esperar_foco "Lançamento"
  esperar_sql "select codcliente from entrega where codentrega = (select max(codentrega) from entrega)" "$cliente_rua"
  clicar_na_janela "Lançamento" 84 671
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select status from entrega where codentrega = (select max(codentrega) from entrega)" "Cancelada"
done
esperar_sql "select count(*) from cliente where telefone = '5133221100' or razaosocialnome = '$nome'" "1"
clicar_na_janela "Vianor Comanda V2" 789 23
conferir_tamanho "Vianor Comanda V2" "back on the tables"

# The buffet in the touch menu's cart: table 1 opened ("+ abrir"), its
# weight asked on the keypad as at the launch field, then corrected on the
# cart's box (its keypad) before "Lançar".
clicar_na_janela "Vianor Comanda V2" 175 229
esperar_foco "Abrir mesa"
clicar_na_janela "Abrir mesa" -152 -29
esperar_sql "select status from mesa where codmesa = 1" "ABERTA"
pedido1="$(sql "select codpedido from mesa where codmesa = 1")"
clicar_na_janela "Vianor Comanda V2" 954 226
esperar_foco "Cardápio"
clicar_na_janela "Cardápio" 567 206
esperar_foco "Peso do item"
for p in "538 260" "704 260" "455 144" "538 144" "538 260"; do clicar_na_janela "Peso do item" $p 0.2; done
clicar_na_janela "Peso do item" 704 144
esperar_foco "Cardápio"
retrato carrinho_peso
tocar_campo "Cardápio" 745 158 "Buffet por quilo"
teclado_valor "Buffet por quilo" "0,5"
esperar_foco "Cardápio"
retrato carrinho_corrigido
clicar_na_janela "Cardápio" 590 -29
esperar_foco "Atendente do lançamento"
clicar_na_janela "Atendente do lançamento" -142 -29
esperar_foco "Vianor Comanda V2"
esperar_sql "select quantidade::numeric(6,3) || ' ' || valortotal::numeric(8,2) from produtopedido where codpedido = $pedido1 and codproduto = 31" \
  "0.500 39.95"

# A drink moved by touch to a table known only by typing it: the move's
# destination search opens the on-screen keyboard ("Mesa de destino"), the
# grid keeps the table typed there, and the free one is opened to take it.
# The item then cancelled there on its keypad, whose "Próximo" goes on to
# the reason on the keyboard.
tecla_do_item() {  # window, digit: the item keypad's digit key, then "Próximo"
  local n=$(( $2 - 1 ))
  clicar_na_janela "$1" $((509 + 83 * (n % 3))) $((86 + 58 * (n / 3))) 0.3
  clicar_na_janela "$1" 758 144
}
tocar_campo "Vianor Comanda V2" 758 228 "Lançar produto"
teclado_toque "Lançar produto" "2*23"
esperar_foco "Atendente do lançamento"
clicar_na_janela "Atendente do lançamento" -142 -29
esperar_foco "Vianor Comanda V2"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido1 and codproduto = 23" "1"
item="$(sql "select codprodutopedido from produtopedido where codpedido = $pedido1 and codproduto = 23")"
clicar_na_janela "Vianor Comanda V2" 379 -71
esperar_foco "Qual item transferir?"
tecla_do_item "Qual item transferir?" "$item"
esperar_foco "Transferir produto"
conferir_tamanho "Transferir produto" "the move of an item by touch"
tocar_campo "Transferir produto" 181 176 "Mesa de destino"
retrato destino_teclado
teclado_toque "Mesa de destino" 12
esperar_foco "Transferir produto"
retrato destino_12
clicar_na_janela "Transferir produto" 116 241 0.5
clicar_na_janela "Transferir produto" 571 571
esperar_foco "Abrir mesa"
clicar_na_janela "Abrir mesa" -152 -29
esperar_foco "Vianor Comanda V2"
pedido12="$(sql "select codpedido from mesa where codmesa = 12")"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido12 and codproduto = 23 and situacao = 'Válido'" "1"
item="$(sql "select codprodutopedido from produtopedido where codpedido = $pedido12 and codproduto = 23")"
clicar_na_janela "Vianor Comanda V2" 960 -71
esperar_foco "Cancelar item"
tecla_do_item "Cancelar item" "$item"
esperar_foco "Motivo do cancelamento"
conferir_tamanho "Motivo do cancelamento" "the reason after Próximo"
retrato motivo_teclado
teclado_toque "Motivo do cancelamento" errado
esperar_foco "Cancelar item"
clicar_na_janela "Cancelar item" 758 144
esperar_foco "Vianor Comanda V2"
esperar_sql "select situacao || ' ' || motivocancelamento from produtopedido where codpedido = $pedido12 and codproduto = 23" "Cancelado errado"
retrato item_cancelado
# The board's notice ("Item cancelado.") stands over the toolbar for 3.5 s
# and a tap on it only closes it: the next taps wait for it to go.
sleep 4

# A supervisor's authorisation by touch: the dashboard asks for one. The
# user on its keyboard, then a tap on the password field opens the
# password's own (nothing of the tap typed into it); a wrong password is
# refused on the spot, the right one opens the dashboard, whose bar's close
# button leaves it.
clicar_na_janela "Vianor Comanda V2" 508 23
clicar_na_janela "Vianor Comanda V2" 611 63
esperar_foco "Autorização"
conferir_tamanho "Autorização" "the supervisor's authorisation"
tocar_campo "Autorização" 208 141 "Autorização"
teclado_toque "Autorização" admin
esperar_foco "Autorização"
tocar_campo "Autorização" 208 202 "Autorização"
teclado_toque "Autorização" errada
esperar_foco "Autorização"
clicar_na_janela "Autorização" 279 282
[ "$(foco)" = "Autorização" ] || falhar "a wrong password let the dashboard open"
retrato senha_errada
tocar_campo "Autorização" 208 202 "Autorização"
teclado_toque "Autorização" admin
esperar_foco "Autorização"
clicar_na_janela "Autorização" 279 282 3
esperar_foco "Inteligência do Negócio"
conferir_tamanho "Inteligência do Negócio" "the dashboard"
retrato dashboard
clicar_na_janela "Inteligência do Negócio" -32 24
esperar_foco "Vianor Comanda V2"

# The classic window and its general menu by touch: "Menu" opens it with
# the keyboard, "ESC - VOLTAR" closes it, "Esc - Sair" goes back to the board.
clicar_na_janela "Vianor Comanda V2" 628 23 1.5
classica="$(foco)"
case "$classica" in "Vianor Comanda Versão"*) ;; *) falhar "no classic window (the keyboard is on \"$classica\")" ;; esac
conferir_tamanho "$classica" "the classic window"
retrato classica
clicar_na_janela "$classica" 341 64
esperar_foco "Menu Geral"
conferir_tamanho "Menu Geral" "the classic general menu"
clicar_na_janela "Menu Geral" -61 30
esperar_foco "$classica"
clicar_na_janela "$classica" 868 553
esperar_foco "Vianor Comanda V2"
retrato quadro_fim

# The till closed by touch with the count required: "Caixa", "Fechamento
# do operador" and its question; the paid orders still open are listed (they
# go to the till's next period) and closing anyway is confirmed; the count is
# typed on the dialog's own keypad, 49,95 for the 50,00 float (5 cents short)
# and "Gravar" confirmed. The cash that leaves is what was counted; the paper
# (pictured) reads "-0,05 (falta)".
fechar_caixa_por_toque_com_falta() {
  local mov
  sql "update configuracao2 set restconferirfechamentobrigatorio = true" >/dev/null
  mov="$(sql "select codmovimentoacumulado from caixa where codcaixa = 1")"
  clicar_na_janela "Vianor Comanda V2" 663 -68
  esperar_foco "Supervisor"
  clicar_na_janela "Supervisor" 324 108
  esperar_foco "Vianor Comanda"
  retrato toque_fechar_pergunta
  tocar_tela 464 430
  esperar_foco "Vianor Comanda"
  retrato toque_pagos_em_aberto
  tocar_tela 465 476
  esperar_foco "Conferência Fechamento"
  conferir_tamanho "Conferência Fechamento" "the count with its keypad"
  clicar_na_janela "Conferência Fechamento" 228 31 0.2
  for p in "391 83" "559 127" "391 171" "559 127" "475 83"; do clicar_na_janela "Conferência Fechamento" $p 0.2; done
  retrato toque_contagem
  clicar_na_janela "Conferência Fechamento" 210 337
  esperar_foco "Vianor Comanda"
  tocar_tela 464 430
  esperar_foco "Comprovante de Operação de Caixa"
  retrato toque_sangria_contada
  clicar_na_janela "Comprovante de Operação de Caixa" 61 17
  esperar_foco "Fechamento de Operador"
  retrato toque_fechamento_com_falta
  clicar_na_janela "Fechamento de Operador" 60 18
  esperar_foco "Vianor Comanda"
  tocar_tela 511 437
  esperar_foco "Supervisor"
  clicar_na_janela "Supervisor" 222 -30
  esperar_foco "Vianor Comanda V2"
  esperar_sql "select operadoraberto from caixa where codcaixa = 1" "f"
  esperar_sql "select string_agg(codformapagamento || ':' || valor::numeric(10,2), ',') from conferenciafechamento where codmovimentoacumulado = $mov" "1:49.95"
  esperar_sql "select valoroperacao::numeric(10,2) from operadordecaixa where codmovimentoacumulado = $mov and fechamento" "49.95"
  esperar_sql "select count(*) from fechamentoimpresso where codmovimentoacumulado = $mov and dados like '%\"conferido\":true%'" "1"
  sql "update configuracao2 set restconferirfechamentobrigatorio = false" >/dev/null
}
fechar_caixa_por_toque_com_falta

echo "ok: counter, delivery for a new customer, the cart's weight, a discount and the till's count 5 cents short by touch; screens in $snaps"
