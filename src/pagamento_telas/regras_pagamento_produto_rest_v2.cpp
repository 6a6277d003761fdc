/*
 * Turns an order's per-item payment rows into cards and charges the cards the operator marks.
 * CarregarGrupos reads the cards into FGrupos, and FMarcados holds indexes into that list, so the
 * two are rebuilt together. A change of marks ends in resumo, which copies them to the classic
 * list, rereads the balance and sets FValorPagar and FCodigos. Pagar hands those two to the V2
 * account, which calls back into this object for the payer, the customer or an authorization while
 * it works. Splitting and reverting go through the classic rules, which act on the current row of
 * their list.
 */
#include "pagamento_telas/regras_pagamento_produto_rest_v2.h"

#include "plataforma/nucleo/formatador.h"

#include <QRegularExpression>
#include <algorithm>

namespace mesalto::pagamento_telas {

namespace {

// One card per (root item, part): complements fall under their main item.
const char* const SqlGrupos = R"(
with r as (
  select x.codpagamentoprodutopedido as cod, x.sequencia, coalesce(x.valortotal, 0) as valortotal,
         coalesce(x.pago, false) as pago, coalesce(x.divisao, false) as divisao, x.nomepagador,
         coalesce(i.codproduto, x.codproduto) as codproduto, pr.descricao,
         case when coalesce(i.seq_principal_adicional, 0) <> 0 then i.seq_principal_adicional
              when coalesce(i.sequenciaacrescimo, 0) <> 0 then i.sequenciaacrescimo
              else x.sequencia end as raiz,
         row_number() over (partition by x.sequencia order by x.codpagamentoprodutopedido) as parte,
         count(*) over (partition by x.sequencia) as partes,
         coalesce(x.quantidade, 0) as quantidade,
         case when i.quantidade = 1 then coalesce(pr.descricao, '')
              when i.quantidade = trunc(i.quantidade) then trunc(i.quantidade)::bigint::text || 'x ' || coalesce(pr.descricao, '')
              else texto_quantidade_br(i.quantidade, 3) || 'x ' || coalesce(pr.descricao, '') end as chip
    from pagamentoprodutopedido x
    left join produtopedido i on i.sequencia = x.sequencia
    left join produto pr on pr.codproduto = coalesce(i.codproduto, x.codproduto)
   where x.codpedido = cast(:codpedido as integer))
select left(string_agg(r.cod::text, ',' order by r.sequencia, r.cod), 400) as chave, r.raiz, r.parte,
       max(r.partes) as partes, count(*) as linhas,
       coalesce(max(ri.codprodutopedido), 0) as codprodutopedido,
       coalesce(max(ri.codproduto), max(r.codproduto)) as codproduto,
       left(coalesce(max(pri.descricao), max(r.descricao), ''), 120) as descricao,
       coalesce(sum(r.quantidade) filter (where r.sequencia = r.raiz), 0) as quantidade,
       round(sum(r.valortotal)::numeric, 2) as valortotal,
       round(coalesce(sum(r.valortotal) filter (where not r.pago), 0)::numeric, 2) as valorapagar,
       bool_and(r.pago) as pago, bool_or(r.pago) as algumpago, bool_or(r.divisao) as divisao,
       coalesce(string_agg(r.chip, '|' order by r.sequencia) filter (where r.sequencia <> r.raiz), '') as componentes,
       coalesce(string_agg(distinct nullif(trim(r.nomepagador), ''), ', '), '') as nomepagador,
       upper(trim(coalesce(max(ri.referencia), ''))) as cliente
  from r
  left join produtopedido ri on ri.sequencia = r.raiz
  left join produto pri on pri.codproduto = ri.codproduto
 group by r.raiz, r.parte
 order by bool_and(r.pago), max(ri.codprodutopedido), r.raiz, r.parte)";

} // namespace

QString TGrupoItemV2::Linha2() const {
    QString l;
    if (!Componentes.isEmpty()) {
        l = QStringLiteral("+ ") + QString(Componentes).replace(QLatin1Char('|'), QString::fromUtf8(" · "));
    } else {
        // The unit price is not stored in the card, so it is worked back from the total. A zero
        // quantity would divide by zero, so it shows a price of 0 instead.
        const double unit = Quantidade != 0 ? ValorTotal.paraDouble() / Quantidade : 0;
        l = QString::fromUtf8("%1 × %2").arg(FormatFloat(QStringLiteral("0.##"), Quantidade),
                                             FormatarMoeda(Currency::deDouble(unit)));
    }
    if (Partes > 1)
        l = QStringLiteral("parte %1 de %2 · ").arg(Parte).arg(Partes) + l;
    // Payer names appear on fully paid cards. A card with some rows still open can carry a name
    // too, but it stays hidden until the rest is paid.
    if (Pago && !NomePagador.isEmpty())
        l += QStringLiteral(" · pago por ") + NomePagador;
    return l;
}

// The order of the tests matters: a fully paid card also has AlgumPago set, so it would read
// "PARTE PAGA" if that were tested first. Divisao comes last, so a split part that was paid shows
// its payment rather than its split.
QString TGrupoItemV2::Selo() const {
    if (Pago)
        return QStringLiteral("PAGO");
    if (AlgumPago)
        return QStringLiteral("PARTE PAGA");
    if (Divisao)
        return QStringLiteral("DIVIDIDO");
    return {};
}

// Keeps references to both rule objects, which must outlive this one, and runs the card query on
// the account's own connection. The customer name is trimmed and upper-cased because the query
// returns the "cliente" column in that form and MarcarCliente compares the two for equality.
TRegrasPagamentoProdutoRestV2::TRegrasPagamentoProdutoRestV2(pagamento::TPagamentoRestV2& AConta,
                                                             pagamento::TPagamentoLegado& ALegado, int ACodPedido,
                                                             const QString& ANomeMesa, bool APorCliente,
                                                             const QString& ACliente, TAcoesPagamentoProdutoV2 AAcoes)
    : FConta(AConta), FLegado(ALegado), QGrupos(AConta.DM().Conexao()), FCodPedido(ACodPedido), FNomeMesa(ANomeMesa),
      FPorCliente(APorCliente), FClienteItens(ACliente.trimmed().toUpper()), FAcoes(std::move(AAcoes)) {
    QGrupos.SetSQL(QString::fromUtf8(SqlGrupos));
    // The suggestion is cut to 15 characters, the same limit the payer question in Pagar uses,
    // since a payment for the customer's own cards takes it without passing through that question.
    if (FPorCliente)
        FPagadorSugerido = FClienteItens.left(15);
}

// The order of the calls matters: the classic rules are pointed at the order first, its rows are
// generated next, and the list is opened before the difference is spread. That last call receives
// no order number, so it works on what the earlier steps left in ALegado.
void TRegrasPagamentoProdutoRestV2::PrepararItens(pagamento::TPagamentoLegado& ALegado, int ACodPedido) {
    mesa::MostrarAguarde(QString::fromUtf8("Abrindo o pagamento por item…"), QStringLiteral("preparando os itens da conta"));
    ALegado.DefinirConta(pagamento::tTipoPagamento::tpPedido, ACodPedido);
    ALegado.PrepararPagamento();
    ALegado.GerarItensPagamento(ACodPedido);
    ALegado.AbrirListaPagamentoProduto(ACodPedido);
    ALegado.DistribuirDiferencaItens();
    mesa::EsconderAguarde();
}

QString TRegrasPagamentoProdutoRestV2::moeda(Currency v) { return FormatarMoeda(v); }

// Mudou is a public callback that may not be set, and calling an empty std::function throws, hence
// the test.
void TRegrasPagamentoProdutoRestV2::mudou() {
    if (Mudou)
        Mudou();
}

void TRegrasPagamentoProdutoRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    if (FAcoes.Aviso)
        FAcoes.Aviso(ATexto, ATom);
}

// Loads the payment forms, settles which one is selected, then loads the cards. The cards must be
// there before MarcarCliente runs, because it stores positions in FGrupos. With no forms FForma
// becomes 0, which Pagar refuses.
void TRegrasPagamentoProdutoRestV2::Mostrar() {
    FFormas.clear();
    auto& fp = FLegado.DM().QListaFP;
    if (fp.Active()) {
        const int cCod = fp.FieldByName(QStringLiteral("codformapagamento")).Index();
        const int cDesc = fp.FieldByName(QStringLiteral("descricao")).Index();
        const int cTrat = fp.FieldByName(QStringLiteral("tipotratamento")).Index();
        for (int i = 0; i < fp.RecordCount(); ++i)
            FFormas << TFormaV2{fp.ValorNaLinha(i, cCod).toInt(), fp.ValorNaLinha(i, cDesc).toString(),
                                fp.ValorNaLinha(i, cTrat).toString()};
    }
    // A form chosen earlier survives a new showing as long as its code is still listed; otherwise
    // the first form whose description contains "DINHEIRO" is taken, and failing that the first in
    // the list.
    const bool manter = std::any_of(FFormas.begin(), FFormas.end(), [&](const TFormaV2& f) { return f.Codigo == FForma; });
    if (!manter) {
        FForma = FFormas.isEmpty() ? 0 : FFormas.first().Codigo;
        for (const auto& f : FFormas)
            if (f.Descricao.contains(QLatin1String("DINHEIRO"), Qt::CaseInsensitive)) {
                FForma = f.Codigo;
                break;
            }
    }
    CarregarGrupos();
    if (FPorCliente)
        MarcarCliente();
    resumo();
}

// The code is not checked against FFormas. One that is not listed makes FormaAVista answer false,
// so the received value and the change stay hidden.
void TRegrasPagamentoProdutoRestV2::EscolherForma(int ACodigo) {
    FForma = ACodigo;
    mudou();
}

// The stored treatment is compared exactly, accent and case included, so any other spelling counts
// as a form without change.
bool TRegrasPagamentoProdutoRestV2::FormaAVista() const {
    for (const auto& f : FFormas)
        if (f.Codigo == FForma)
            return f.Tratamento == QString::fromUtf8("À Vista");
    return false;
}

QString TRegrasPagamentoProdutoRestV2::DicaForma() const {
    return FormaAVista() ? QString::fromUtf8("À vista — pede o valor recebido") : QString::fromUtf8("A prazo — sem troco");
}

// Reopens both the classic list, where the marks are written and rows are located, and the card
// query, so the two show the same rows. This drops the marks without recomputing the value to pay,
// so callers follow it with resumo.
void TRegrasPagamentoProdutoRestV2::CarregarGrupos() {
    FLegado.AbrirListaPagamentoProduto(FCodPedido);
    QGrupos.Close();
    QGrupos.ParamByName(QStringLiteral("codpedido"), FCodPedido);
    QGrupos.Open();
    FGrupos.clear();
    // The query puts unpaid cards ahead of paid ones, so a card can change position after a
    // payment, split or revert. An old index could then point to another card, which is why marks
    // do not survive a reload.
    FMarcados.clear();
    for (QGrupos.First(); !QGrupos.Eof(); QGrupos.Next()) {
        auto f = [&](const char* n) -> const dados::Campo& { return QGrupos.FieldByName(QLatin1String(n)); };
        TGrupoItemV2 g;
        g.Chave = f("chave").AsString();
        g.Raiz = int(f("raiz").AsInteger());
        g.Parte = int(f("parte").AsInteger());
        g.Partes = int(f("partes").AsInteger());
        g.Descricao = f("descricao").AsString();
        g.Quantidade = f("quantidade").AsFloat();
        g.ValorTotal = f("valortotal").AsCurrency();
        g.ValorAPagar = f("valorapagar").AsCurrency();
        g.Pago = f("pago").AsBoolean();
        g.AlgumPago = f("algumpago").AsBoolean();
        g.Divisao = f("divisao").AsBoolean();
        g.Componentes = f("componentes").AsString();
        g.NomePagador = f("nomepagador").AsString();
        g.Cliente = f("cliente").AsString();
        FGrupos << g;
    }
}

QString TRegrasPagamentoProdutoRestV2::ContagemItens() const {
    return FGrupos.size() == 1 ? QStringLiteral("1 item") : QString::fromUtf8("%1 itens").arg(FGrupos.size());
}

// Answers whether the mark was accepted, so the screen can put its check box back. An accepted
// change runs resumo and so reads the account from the database again.
bool TRegrasPagamentoProdutoRestV2::Marcar(int AIndice, bool AMarcar) {
    if (AIndice < 0 || AIndice >= FGrupos.size())
        return false;
    // The refusal is for cards paid in full: one with only some rows paid can still be marked, and
    // a paid card can be unmarked.
    if (AMarcar && FGrupos[AIndice].Pago) {
        aviso(QString::fromUtf8("Este item já foi pago."), mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    if (AMarcar)
        FMarcados.insert(AIndice);
    else
        FMarcados.remove(AIndice);
    resumo();
    return true;
}

void TRegrasPagamentoProdutoRestV2::DesmarcarTodos() {
    FMarcados.clear();
    resumo();
}

// Replaces the marks instead of adding to them. Both names are trimmed and upper-cased before they
// meet here; an empty customer matches the unpaid cards that have no reference.
void TRegrasPagamentoProdutoRestV2::MarcarCliente() {
    FMarcados.clear();
    for (int i = 0; i < FGrupos.size(); ++i)
        if (!FGrupos[i].Pago && FGrupos[i].Cliente == FClienteItens)
            FMarcados.insert(i);
    resumo();
}

// Splits the card's key into row codes: "12,15" gives 12 and 15, for instance a main item and its
// complement. The index is not checked here, so callers must pass a valid one.
QList<int> TRegrasPagamentoProdutoRestV2::codigosDoGrupo(int AIndice) const {
    QList<int> l;
    for (const QString& p : FGrupos[AIndice].Chave.split(QLatin1Char(','), Qt::SkipEmptyParts))
        l << p.trimmed().toInt();
    return l;
}

// Recomputes what depends on the marks, and must run after any change to FMarcados or FGrupos. It
// first collects the row codes of the marked cards, because the classic rules know rows, not
// cards.
void TRegrasPagamentoProdutoRestV2::resumo() {
    QList<int> codigos;
    for (int i : FMarcados)
        codigos += codigosDoGrupo(i);
    // The codes are sorted because binary_search below needs an ordered list, and unique removes
    // only neighbouring repeats.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    auto& q = FLegado.DM().QListaPagamentoProduto;
    if (q.Active()) {
        const int cCod = q.FieldByName(QStringLiteral("codpagamentoprodutopedido")).Index();
        for (int i = 0; i < q.RecordCount(); ++i) {
            const bool marcar = std::binary_search(codigos.begin(), codigos.end(), q.ValorNaLinha(i, cCod).toInt());
            // Rows whose marker is already right are skipped, so one click edits the rows of one
            // card and not the whole list.
            if (q.ValorNaLinha(i, q.FieldByName(QStringLiteral("marcador")).Index()).toBool() == marcar)
                continue;
            // ValorNaLinha counts rows from 0 while SetRecNo counts from 1, hence the added one.
            q.SetRecNo(i + 1);
            q.Edit();
            q.FieldByName(QStringLiteral("marcador")).SetValue(marcar);
            q.Post();
        }
    }
    // items paid after a payment by amount ask only what is still owed, as it
    // stands now: another terminal may have paid since the screen opened
    FSaldo = domain::venda::LerSaldoConta(FConta.DM().Conexao(), false, FCodPedido);
    // FCodigos is assigned nowhere else in this class: this call leaves in it the row codes that
    // Pagar later sends, so the codes and the value come from the same marks.
    FValorPagar = FSaldo.APagar(FLegado.TotalItensMarcados(FCodigos));
    // The received amount restarts at the value to pay, which makes the change zero. An amount
    // typed for the earlier marks is dropped on purpose, as it no longer answers the new total.
    FRecebido = FValorPagar;
    mudou();
}

// Counts cards, so a main item with two complements counts as one.
QString TRegrasPagamentoProdutoRestV2::TextoMarcados() const {
    return QStringLiteral("%1 DE %2 ITENS MARCADOS").arg(FMarcados.size()).arg(FGrupos.size());
}

// Reads a typed amount and leaves AValor untouched when it answers false. "R$ 50,00" and "50.00"
// both give 50.00. A dot is taken as a decimal separator, not a thousands one, so "1.234,50"
// becomes "1,234,50" and is refused for its two commas.
bool TRegrasPagamentoProdutoRestV2::LerRecebido(const QString& ATexto, Currency& AValor) {
    QString t = ATexto;
    t.remove(QRegularExpression(QStringLiteral("r\\$"), QRegularExpression::CaseInsensitiveOption));
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.isEmpty() || t.count(QLatin1Char(',')) > 1 || t.startsWith(QLatin1Char('-')))
        return false;
    double v = 0;
    if (!TryStrToFloat(t, v) || v < 0)
        return false;
    AValor = Currency::deDouble(v);
    return true;
}

// Repeats the question until the text parses or the operator cancels; cancelling keeps the earlier
// amount. The text goes in and out, so a bad entry comes back for correction under a label with an
// example. An amount below the value to pay is accepted, and TrocoVisivel then hides the negative
// change.
bool TRegrasPagamentoProdutoRestV2::PerguntarRecebido() {
    if (!FAcoes.DigitarTexto)
        return false;
    QString rotulo = QStringLiteral("Quanto o cliente entregou");
    QString texto = FormatFloat(QStringLiteral("0.00"), FRecebido.paraDouble());
    while (FAcoes.DigitarTexto(QStringLiteral("Valor recebido"), rotulo, texto, 12)) {
        Currency v;
        if (LerRecebido(texto, v)) {
            FRecebido = v;
            mudou();
            return true;
        }
        rotulo = QString::fromUtf8("Quanto o cliente entregou — só o número (ex.: 50,00)");
    }
    return false;
}

// Checks the value and the form, settles the payer's name, then records the payment. The received
// amount is not sent: it serves the change shown on the screen.
void TRegrasPagamentoProdutoRestV2::Pagar() {
    if (FOcupado)
        return;
    if (FValorPagar <= Currency()) {
        aviso(QString::fromUtf8("Marque os itens que vão ser pagos."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    if (FForma == 0) {
        aviso(QStringLiteral("Escolha a forma de pagamento."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    // The name question is skipped when each marked card belongs to the customer the screen was
    // opened for. One card of somebody else is enough to ask. Without the test for an empty set,
    // the loop would leave the answer true with nothing marked.
    bool soDoCliente = FPorCliente && !FMarcados.isEmpty();
    for (int i : FMarcados)
        soDoCliente = soDoCliente && FGrupos[i].Cliente == FClienteItens;
    if (soDoCliente) {
        FNomePagador = FPagadorSugerido;
    } else {
        QString nome = FPagadorSugerido;
        // Cancelling the question leaves before anything is written. A blank name is allowed and
        // goes on as an empty payer.
        if (!FAcoes.DigitarTexto ||
            !FAcoes.DigitarTexto(QString::fromUtf8("Quem está pagando?"), QStringLiteral("Nome de quem paga estes itens"),
                                 nome, 15))
            return;
        FNomePagador = nome.trimmed();
    }
    QString msg;
    int cod = 0;
    FOcupado = true;
    mesa::MostrarAguarde(QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e marcando os itens"));
    // The account can call back into this object during the insert, which is why the payer is
    // already stored. FSaldo is the balance the value was derived from, so value and change agree.
    // An exception must still lower the wait notice and FOcupado, or later calls to Pagar would
    // return at once.
    try {
        // the screen shows no change of its own: the payment is of the value to pay
        cod = FConta.InserirPagamentoV2(FForma, FValorPagar, this, msg, FCodigos, FNomePagador,
                                        FSaldo.TrocoDe(FValorPagar));
    } catch (...) {
        mesa::EsconderAguarde();
        FOcupado = false;
        throw;
    }
    mesa::EsconderAguarde();
    FOcupado = false;
    if (cod > 0) {
        CarregarGrupos();
        resumo();
        // A message together with a valid code means that the payment exists but its rows were not
        // linked. The text says so, to keep the operator from charging the same items again.
        if (!msg.isEmpty())
            mesa::InformarV2(QStringLiteral("Pagamento por item"),
                             QStringLiteral("O pagamento foi lançado, mas os itens não ficaram marcados como pagos."), msg);
        else
            aviso(QString::fromUtf8("Pagamento lançado."));
        return;
    }
    // the marks stay; the value to pay follows the account as it is now
    resumo();
    mesa::InformarV2(QStringLiteral("Pagamento por item"), QString::fromUtf8("O pagamento não foi lançado."),
                     msg.isEmpty() ? QString::fromUtf8("Não há mais o que pagar nesta conta.") : msg);
}

// Checks each row of the card before asking or splitting, so that a refusal on a complement cannot
// leave its main item already split. PodeDividirItem and DividirItem take no row code, so the list
// must be placed on the row first.
void TRegrasPagamentoProdutoRestV2::Dividir(int AIndice) {
    if (AIndice < 0 || AIndice >= FGrupos.size())
        return;
    auto& q = FLegado.DM().QListaPagamentoProduto;
    const QList<int> codigos = codigosDoGrupo(AIndice);
    for (int cod : codigos) {
        QString msg;
        if (!q.Locate(QStringLiteral("codpagamentoprodutopedido"), cod)) {
            mesa::InformarV2(QStringLiteral("Dividir item"), QStringLiteral("O item não foi dividido."),
                             QStringLiteral("O item mudou na conta desde que esta tela abriu. Volte e abra o pagamento "
                                            "por item de novo."));
            return;
        }
        if (!FLegado.PodeDividirItem(msg)) {
            mesa::InformarV2(QStringLiteral("Dividir item"), QStringLiteral("O item não foi dividido."), msg);
            return;
        }
    }
    int partes = 2;
    if (!FAcoes.PerguntarInteiro ||
        !FAcoes.PerguntarInteiro(QStringLiteral("Dividir item"),
                                 QStringLiteral("Dividir ") + FGrupos[AIndice].Descricao + QStringLiteral(" em quantas partes?"),
                                 partes, 2, 20) ||
        partes <= 1)
        return;
    // The limits given to the question are enforced by a callback from outside, so they are
    // applied again here: 25 becomes 20. An answer of 1 or less has already ended the method, as
    // that is no split.
    partes = std::clamp(partes, 2, 20);
    for (int cod : codigos)
        if (q.Locate(QStringLiteral("codpagamentoprodutopedido"), cod))
            FLegado.DividirItem(partes);
    CarregarGrupos();
    resumo();
    aviso(QStringLiteral("Item dividido em %1.").arg(partes));
}

// Unlike Dividir, a refused row does not stop the rest. With codes 12 and 15, if 12 is refused and
// 15 accepted, 15 is reverted and the refusal of 12 is not shown. The last refusal appears when no
// row could be reverted.
void TRegrasPagamentoProdutoRestV2::Reverter(int AIndice) {
    if (AIndice < 0 || AIndice >= FGrupos.size())
        return;
    auto& q = FLegado.DM().QListaPagamentoProduto;
    QList<int> coletados;
    bool algumPago = false;
    QString ultima;
    for (int cod : codigosDoGrupo(AIndice)) {
        bool pago = false;
        QString msg;
        if (q.Locate(QStringLiteral("codpagamentoprodutopedido"), cod) && FLegado.PodeReverterDivisao(pago, msg)) {
            coletados << cod;
            algumPago = algumPago || pago;
        } else if (!msg.isEmpty()) {
            ultima = msg;
        }
    }
    if (coletados.isEmpty()) {
        mesa::InformarV2(QString::fromUtf8("Reverter divisão"), QString::fromUtf8("A divisão não foi revertida."), ultima);
        return;
    }
    // Reverting a paid part also removes its payment, so it needs a second confirmation; without a
    // dialog service the answer is taken as no.
    if (algumPago) {
        auto* d = mesa::DialogosV2();
        if (!d || !d->Confirmar(QString::fromUtf8("Reverter divisão"), QStringLiteral("Uma das partes já foi paga."),
                                QStringLiteral("Reverter mesmo assim"),
                                QStringLiteral("Reverter exclui o pagamento lançado e o item volta inteiro para a conta."),
                                true, QStringLiteral("Manter dividido")))
            return;
    }
    // Each code is located again because ReverterDivisao works on the current row, and the list
    // may have changed after the previous one. A code no longer there is passed over.
    for (int cod : coletados)
        if (q.Active() && q.Locate(QStringLiteral("codpagamentoprodutopedido"), cod))
            FLegado.ReverterDivisao();
    CarregarGrupos();
    resumo();
    aviso(QString::fromUtf8("Divisão revertida."));
}

// Called by the account in the middle of a payment, while the wait notice is up. The notice is
// hidden so the selector can be used, and comes back only if it was showing. No selector, like no
// choice, answers 0.
int TRegrasPagamentoProdutoRestV2::EscolherCliente() {
    const bool estava = mesa::EsconderAguardeSeVisivel();
    const int cod = FAcoes.SelecionarCliente ? FAcoes.SelecionarCliente() : 0;
    mesa::ReexibirAguarde(estava, QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e marcando os itens"));
    return cod;
}

// The amount is not used: the answer rests on an administrator's authorization. The wait notice
// steps aside as in EscolherCliente.
bool TRegrasPagamentoProdutoRestV2::AutorizarAcimaDoLimite(Currency) {
    const bool estava = mesa::EsconderAguardeSeVisivel();
    const bool ok = mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador);
    mesa::ReexibirAguarde(estava, QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e marcando os itens"));
    return ok;
}

} // namespace mesalto::pagamento_telas
