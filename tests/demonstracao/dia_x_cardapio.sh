#!/usr/bin/env bash
# The touch menu, the pizza wizard and the delivery entry by keys, through a
# real X server (1024 x 768, no window manager), on the programs as
# scripts/run starts them. In "Cardápio": the buffet weighed once and Enter
# on that same search launches the cart; a half-and-half pizza with its
# border in the cart (pictured whole). The medium pizza from the launch
# field: Enter on its flavours with none chosen stays there. The delivery
# entry: F3 with a product chosen but not inserted keeps the order open and
# the next code typed is a new search. The delivery board with a long
# address in the order panel and a column that scrolls (pictured). Checks
# read the database and the keyboard's window; the screens go to
# snapshots/dia-x/cardapio/ in the build folder. Needs BUILD_DIR.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
: "${BUILD_DIR:?}"

tmp="$(mktemp -d "$BUILD_DIR/dia-x-cardapio.XXXXXX")"
chmod 755 "$tmp"  # the cluster inside runs as the postgres user
snaps="$BUILD_DIR/snapshots/dia-x/cardapio"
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
# The keyboard stays on `janela` for a while: a key that should not leave it did not.
fica_em() {  # window, moment
  sleep 1
  [ "$(foco)" = "$1" ] || falhar "$2: the keyboard went to \"$(foco)\", not kept on \"$1\""
}

# Login by keys; the till opened with a float.
w="$(janela_de "Vianor Comanda")"
[ -n "$w" ] || falhar "no login window"
xdotool windowfocus --sync "$w"
esperar_foco "Vianor Comanda"
digitar admin; teclas Tab; digitar admin; teclas Return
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

# Table 4 opened by keys, then chosen on the map.
teclas F3; digitar 4; teclas Return Return F2
esperar_foco "Abrir mesa"
teclas Return Return
esperar_foco "$quadro"
esperar_sql "select status from mesa where codmesa = 4" "ABERTA"
pedido="$(sql "select codpedido from mesa where codmesa = 4")"
mesa4() {
  clicar_na_janela "$quadro" 122 103 0.3
  teclas ctrl+a; digitar 4
  clicar_na_janela "$quadro" 120 190 0.4
}

# "Cardápio" (its button: no key): the buffet found, weighed once; Enter on
# the unchanged search launches the cart instead of weighing again.
mesa4
clicar_na_janela "$quadro" 954 226
esperar_foco "Cardápio"
conferir_tamanho "Cardápio" "the touch menu"
digitar buffet; teclas Return
esperar_foco "Peso do item"
digitar "0,450"; teclas Return
esperar_foco "Cardápio"
retrato cardapio_buffet_pesado
teclas Return
esperar_foco "Atendente do lançamento"
teclas Return
esperar_foco "$quadro"
esperar_sql "select count(*) || ' ' || sum(quantidade)::numeric(8,3) from produtopedido where codpedido = $pedido and codproduto = 31" "1 0.450"

# A large pizza, half Mussarela half Quatro queijos, with the catupiry
# border, into the cart by keys: its chips whole on the cart's card.
mesa4
clicar_na_janela "$quadro" 954 226
esperar_foco "Cardápio"
digitar pizza; teclas Return
esperar_foco "Montar item"
conferir_tamanho "Montar item" "the pizza from the touch menu"
teclas 2 Return m 1 4
retrato pizza_meio_a_meio
teclas Return 1 Return
for _ in $(seq 1 10); do [ "$(foco)" = "Cardápio" ] && break; teclas Return; done
esperar_foco "Cardápio"
retrato cardapio_pizza_meio_a_meio
teclas Return
esperar_foco "Atendente do lançamento"
teclas Return
esperar_foco "$quadro"
esperar_sql "select count(*) from produtopedido where codpedido = $pedido and codproduto in (13, 16) and situacao = 'Válido'" "2"

# The medium pizza from the launch field: Enter on its flavours with none
# chosen stays on them (the notice says which is missing); leaving, nothing
# was launched.
antes="$(sql "select count(*) from produtopedido where codpedido = $pedido")"
mesa4
clicar_na_janela "$quadro" 758 228 0.4
digitar 10; teclas Return
esperar_foco "Montar item"
teclas 1 Return
retrato pizza_media_sabores
teclas Return
fica_em "Montar item" "Enter on the flavours with none chosen"
retrato pizza_media_sem_sabor
teclas Escape
for _ in $(seq 1 30); do [ "$(foco)" != "Montar item" ] && break; sleep 0.1; done
if [ "$(foco)" = "Sair sem lançar?" ]; then teclas Tab Return; fi
esperar_foco "$quadro"
[ "$(sql "select count(*) from produtopedido where codpedido = $pedido")" = "$antes" ] ||
  falhar "the medium pizza without a flavour was launched"

# The delivery entry (F12, F2: a counter order): a product chosen in the
# fields, not inserted; F3 keeps the order open, and the code typed next
# is a new search (it finds its product and inserts it).
teclas F12
teclas F2
esperar_foco "Lançamento"
conferir_tamanho "Lançamento" "the counter order's entry"
cod="$(sql "select max(codentrega) from entrega")"
digitar 23; teclas Return
teclas F3
fica_em "Lançamento" "F3 with a product not inserted"
retrato entrada_f3_produto_nao_inserido
[ "$(sql "select count(*) from produtoentrega where codentrega = $cod")" = "0" ] || falhar "F3 inserted the typed product"
[ "$(sql "select status from entrega where codentrega = $cod")" = "Aberta" ] || falhar "F3 closed the order"
digitar 24; teclas Return Return Return
esperar_sql "select count(*) || ' ' || min(codproduto) from produtoentrega where codentrega = $cod" "1 24"
teclas Escape
esperar_foco "Cancelar pedido"
teclas Tab Return
esperar_foco "$quadro"
esperar_sql "select status from entrega where codentrega = $cod" "Cancelada"
teclas F12

# The delivery board with six orders in preparation (their column scrolls)
# for a customer whose address takes three lines; one chosen: the panel.
sql "update cliente set logradouro = 'Avenida Engenheiro Luís Carlos Berrini, Bloco B apartamento 1204', numero = '1748' where codcliente = 1" >/dev/null
for i in 1 2 3 4 5 6; do
  sql "insert into entrega (tipo, etapa, datahorasolicitacao, datahoraetapa, codcliente, status, taxatotalgeral, taxaentrega, totalprodutos)
       values (case when $i % 2 = 0 then 'BALCAO' else 'ENTREGA' end, 'EM_PREPARO', localtimestamp - interval '$i minutes',
               localtimestamp - interval '$i minutes', 1, 'Aberta', 38.5, 6, 32.5)" >/dev/null
done
teclas F12
sleep 1.5
conferir_tamanho "$quadro" "the delivery board with six orders in preparation"
clicar_na_janela "$quadro" 225 200 1
retrato quadro_entregas_endereco_longo
teclas F12
esperar_foco "$quadro"

echo "dia_x_cardapio: ok ($passo retratos em $snaps)"
