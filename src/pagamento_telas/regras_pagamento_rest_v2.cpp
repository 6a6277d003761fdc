/*
 * Runs the payment screen of a table, counter or delivery account through three steps: choose the
 * form, enter the value, close the settled account. Actions change FConta, then AtualizarTela
 * derives the displayed figures into FQuadro and calls Mudou, and VoltarParaForma picks the next
 * step from whether the account is settled. The current record of the forms list doubles as the
 * highlighted card. FOcupado marks a running operation and makes Tecla swallow keys meanwhile. The
 * same object answers the questions the account asks during an operation, hiding the wait notice
 * around each dialog.
 */
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"
#include "controles/cards/lista_suspensa_regras.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/log.h"

#include <cmath>

namespace mesalto::pagamento_telas {

namespace {

// The name under which the filter is registered on the forms list; the constructor and the
// destructor must use the same one.
const QString kFiltroFormas = QStringLiteral("FiltroFormasV2");
// Amounts up to this limit count as zero on the screen. It lies below half a cent, so leftovers in
// the third and fourth decimals do not light up a figure, while one cent still does.
const Currency kQuaseZero = Currency::deBruto(40);  // 0.004

bool acimaDeZero(Currency v) { return v > kQuaseZero; }
// For figures that can be negative: -5.00 is as worth showing as 5.00, while acimaDeZero would
// treat it as nothing.
bool acimaDeZeroAbs(Currency v) { return v > kQuaseZero || v < -kQuaseZero; }

// Answers blank when the query is closed or has no row, so callers can build labels without
// testing first; inteiro does the same with 0.
QString texto(const dados::Consulta& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(campo)).AsString() : QString();
}
int inteiro(const dados::Consulta& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QLatin1String(campo)).AsInteger()) : 0;
}

// fee ÷ products × 100 as "0.##".
QString percentual(Currency parte, Currency base) {
    // The base is not tested here, so callers make sure it is above zero. A fee of 8.00 on
    // products of 80.00 gives "10%".
    return FormatFloat(QStringLiteral("0.##"), parte.paraDouble() / base.paraDouble() * 100.0) + QLatin1Char('%');
}

void marcar(const char* texto) { shell::MarcarLogDesempenho(QString::fromUtf8(texto)); }

} // namespace

// The first match wins, so a text holding both "PIX" and "CARTAO" gets the Pix icon. The words are
// written in capitals without accents because they are compared with the search key of the text.
// Formas passes the payment type, while Pagamentos passes the form's description.
TIconeFormaV2 IconeDaForma(const QString& ATipo) {
    const QString t = controles::ChaveDeBusca(ATipo);
    if (t.contains(QLatin1String("DINHEIRO")))
        return TIconeFormaV2::ifDinheiro;
    if (t.contains(QLatin1String("PIX")))
        return TIconeFormaV2::ifPix;
    if (t.contains(QLatin1String("CHEQUE")))
        return TIconeFormaV2::ifCheque;
    if (t.contains(QLatin1String("CARTAO")) || t.contains(QLatin1String("CREDITO")) ||
        t.contains(QLatin1String("DEBITO")))
        return TIconeFormaV2::ifCartao;
    return TIconeFormaV2::ifOutro;
}

QString Moeda(Currency AValor) { return FormatarMoeda(AValor); }

// A failed read is logged and answered as 0, the same as no cash register configured. Gravar asks
// for this after the account has been closed, when an exception would interrupt a closing already
// recorded; 0 merely skips the fiscal receipt.
int CodCaixaNFCe(bd::Conexao& AConexao) {
    try {
        const auto r = AConexao.executar(
            QStringLiteral("select coalesce(app_codcaixa, 0) from configuracao2 order by codconfiguracao limit 1"));
        return r.linhas() > 0 ? r.valor(0, 0).toInt() : 0;
    } catch (const std::exception& e) {
        shell::GravarLog(QStringLiteral("CodCaixaNFCe"), QString::fromUtf8(e.what()));
        return 0;
    }
}

// Sets FOcupado for the time of one operation, even when it throws.
class TRegrasPagamentoRestV2::TOcupado {
public:
    explicit TOcupado(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
    // Writes false and not the earlier value, so two of these must not be nested: the inner one
    // would release the flag too soon. The methods that create one return first when FOcupado is
    // set.
    ~TOcupado() { FFlag = false; }

private:
    bool& FFlag;
};

TRegrasPagamentoRestV2::TRegrasPagamentoRestV2(pagamento::TPagamentoRestV2& AConta, mesa::TDMRestauranteV2* AConsumo,
                                               TAcoesPagamentoRestV2 AAcoes)
    : FConta(AConta), FConsumo(AConsumo), FAcoes(std::move(AAcoes)) {
    // The filter reads FFiltro each time it runs, so changing the text has no effect until
    // Refiltrar is called. Both sides go through the same search key, and an empty text lets every
    // form pass.
    FConta.DM().QListaFP.DefinirFiltro(kFiltroFormas, [this](const dados::Registro& r) {
        if (FFiltro.isEmpty())
            return true;
        return controles::ChaveDeBusca(r.valor(QStringLiteral("descricao")).toString())
            .contains(controles::ChaveDeBusca(FFiltro));
    });
}

// The forms list belongs to the account, not to this object. The filter holds a pointer to this
// object, so leaving it registered would make a later refilter use a destroyed one.
TRegrasPagamentoRestV2::~TRegrasPagamentoRestV2() { FConta.DM().QListaFP.RemoverFiltro(kFiltroFormas); }

void TRegrasPagamentoRestV2::mudou() {
    if (Mudou)
        Mudou();
}

void TRegrasPagamentoRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    if (FAcoes.Aviso)
        FAcoes.Aviso(ATexto, ATom);
}

int TRegrasPagamentoRestV2::codMesa() { return inteiro(FConta.DM().QDadosPedido, "codmesa"); }
int TRegrasPagamentoRestV2::codPedido() { return EhMesa() ? FConta.DM().Codigo : 0; }
QString TRegrasPagamentoRestV2::nomeMesa() { return texto(FConta.DM().QDadosPedido, "nome"); }

// Names the account for titles and messages. A table called "5" becomes "Mesa 5", while "MESA 05"
// or "Comanda 12" stays as it is, which avoids "Mesa MESA 05". Outside a table, a "tipo" other
// than BALCAO, blank included, reads as a delivery.
QString TRegrasPagamentoRestV2::rotuloConta() {
    if (EhMesa()) {
        const QString nome = nomeMesa();
        const QString alto = nome.toUpper();
        if (alto.startsWith(QLatin1String("MESA")) || alto.startsWith(QLatin1String("COMANDA")))
            return nome;
        return QStringLiteral("Mesa ") + nome;
    }
    const QString cod = QString::number(FConta.DM().Codigo);
    if (texto(FConta.DM().TabEntrega, "tipo").compare(QLatin1String("BALCAO"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8("Balcão ") + cod;
    return QStringLiteral("Entrega ") + cod;
}

// ---------------------------------------------------------------- showing

void TRegrasPagamentoRestV2::Mostrar(bool APorCliente, const QString& ACliente) {
    // Everything left from an earlier showing is reset first. The items and figures come next, and
    // VoltarParaForma goes last because it opens the first step according to those figures.
    FResultado = false;
    FSugerido = false;
    FAtualizando = false;
    FOcupado = false;
    // Paying by customer depends on the items of a table, so the request is dropped for other
    // accounts.
    FPorCliente = APorCliente && EhMesa();
    FClienteItens = ACliente;
    FFiltro.clear();
    auto& fp = FConta.DM().QListaFP;
    fp.Refiltrar();
    // Counted right after the filter is cleared and applied again, so it is the full number of
    // forms that ContagemFiltro compares with.
    FTotalFormas = fp.Active() ? fp.RecordCount() : 0;
    if (EhMesa())
        recarregarConsumo();
    AtualizarTela();
    VoltarParaForma();
}

// Opens the by-item payment asked for in Mostrar, once. The request is cleared before PorItem
// opens its window, so another paint while that window is up does not open a second one; the name
// is copied first because clearing would lose it.
void TRegrasPagamentoRestV2::DepoisDaPintura() {
    if (!FPorCliente)
        return;
    const QString cliente = FClienteItens;
    FPorCliente = false;
    FClienteItens.clear();
    PorItem(cliente);
}

QString TRegrasPagamentoRestV2::TextoVoltar() const {
    return FConta.ContaEhMesa() ? QStringLiteral("Voltar") : QStringLiteral("Cancelar");
}

bool TRegrasPagamentoRestV2::CashbackVisivel() { return FConta.CashbackHabilitadoConta(); }

QString TRegrasPagamentoRestV2::DicaForma() {
    return QString::fromUtf8("1–9 direto · A–Z acham · ↑↓ percorre · Enter escolhe");
}

// The consumption module is optional and serves tables; without it, or for another account, there
// is nothing to reload.
void TRegrasPagamentoRestV2::recarregarConsumo() {
    if (FConsumo && EhMesa())
        FConsumo->AbrirConsumo(FConta.DM().Codigo);
}

void TRegrasPagamentoRestV2::reler() {
    FConta.ReabrirContaV2();
    FConta.CarregarPagamentosV2();
}

// The latest payment is found by its highest code, because the order of the rows is not relied on:
// with codes 31, 35 and 33 the change of 35 is returned. No payments give zero.
Currency TRegrasPagamentoRestV2::trocoDoUltimoPagamento() {
    auto& tp = FConta.DM().TabPagamento;
    if (!tp.Active() || tp.RecordCount() == 0)
        return {};
    const int cCod = tp.FieldByName(QStringLiteral("codpagamentoparcial")).Index();
    const int cTroco = tp.FieldByName(QStringLiteral("troco")).Index();
    int ultimo = 0;
    for (int i = 1; i < tp.RecordCount(); ++i)
        if (tp.ValorNaLinha(i, cCod).toInt() > tp.ValorNaLinha(ultimo, cCod).toInt())
            ultimo = i;
    return Currency::deDouble(tp.ValorNaLinha(ultimo, cTroco).toDouble());
}

// Reads the account as it is in memory and derives every figure, label and badge of the screen.
// The result is built in a local copy and stored whole before Mudou fires, so the screen never
// draws a mix of old and new. Actions that change the account call this afterwards.
void TRegrasPagamentoRestV2::AtualizarTela() {
    auto& c = FConta;
    TQuadroPagamentoV2 q;
    q.Total = c.TotalConta();
    // received net of change: what the payments left, as the bill and every screen count it
    q.Recebido = c.SaldoConta().Liquido();
    q.Restante = c.ValorRestante();
    q.Troco = c.ValorTroco();
    q.Entregue = c.TotalRecebido();
    q.TextoEntregue = QStringLiteral("Recebido ") + Moeda(q.Entregue);
    q.TextoTroco = QStringLiteral("Troco ") + Moeda(q.Troco);
    q.Quitada = c.ContaQuitada();
    q.Produtos = c.ProdutosConta();

    q.Pill = rotuloConta();
    q.Subtotal = QStringLiteral("Subtotal ") + Moeda(q.Produtos);

    // The change still to hand is the settling payment's (the last one): a
    // guest's change in a split was handed at that guest's payment, whose
    // notice said it, so the headline does not ask for it again.
    const Currency trocoADar = trocoDoUltimoPagamento();
    // Settled with change is tested before plain settled, as both have Quitada set. A settled
    // account without change leaves EstadoValor untouched, since there is no amount left to
    // announce.
    if (q.Quitada && acimaDeZero(trocoADar)) {
        q.EstadoTitulo = QString::fromUtf8("PAGO · HÁ TROCO");
        q.EstadoValor = trocoADar;
    } else if (q.Quitada) {
        q.EstadoTitulo = QStringLiteral("CONTA QUITADA");
    } else {
        q.EstadoTitulo = QStringLiteral("RESTANTE");
        q.EstadoValor = q.Restante;
    }
    q.RecebidoApagado = !acimaDeZero(q.Recebido);
    q.TrocoApagado = !acimaDeZero(q.Troco);

    const bool temTotal = acimaDeZero(q.Total);
    // An account with no total counts as fully received, which also avoids dividing by zero; the
    // cap keeps an overpayment from passing the end of the bar. With 30.00 received of 80.00 the
    // progress is 0.375 and the text says 38%.
    q.Progresso = temTotal ? std::min(1.0, q.Recebido.paraDouble() / q.Total.paraDouble()) : 1.0;
    q.TextoRecebido = QString::number(std::lround(q.Progresso * 100)) + QStringLiteral("% RECEBIDO");

    q.Taxa = c.TaxaConta();
    q.Acrescimo = c.AcrescimoConta();
    q.Desconto = c.DescontoConta();
    if (!EhMesa())
        q.RotuloTaxa = QStringLiteral("Taxa entrega  F2");
    else if (c.ComissaoZerada())
        q.RotuloTaxa = QStringLiteral("Taxa zerada");
    else
        q.RotuloTaxa = QString::fromUtf8("Taxa serviço");
    q.TaxaApagada = !acimaDeZeroAbs(q.Taxa);
    q.AcrescimoApagado = !acimaDeZeroAbs(q.Acrescimo);
    q.DescontoApagado = !acimaDeZeroAbs(q.Desconto);
    q.TotalApagado = !acimaDeZeroAbs(q.Total);
    if (EhMesa() && acimaDeZero(q.Taxa) && acimaDeZero(q.Produtos))
        q.SeloTaxa = percentual(q.Taxa, q.Produtos);

    const int n = c.DM().TabPagamento.Active() ? c.DM().TabPagamento.RecordCount() : 0;
    q.InfoPagamentos = n == 0 ? QString::fromUtf8("nenhum lançado")
                       : n == 1 ? QString::fromUtf8("1 lançado")
                                : QString::fromUtf8("%1 lançados").arg(n);
    // Each slice is a share of the account total, not of the sum received, so the slices leave a
    // gap for what is still owed. In a total of 80.00, a payment of 50.00 with 10.00 of change
    // counts as 40.00, half of the ring or bar.
    if (temTotal && n > 0) {
        auto& tp = c.DM().TabPagamento;
        for (int i = 0; i < tp.RecordCount(); ++i) {
            TFatiaV2 f;
            // each payment for what it left, as the received figure counts it
            const double liquido = tp.ValorNaLinha(i, tp.FieldByName(QStringLiteral("valorpago")).Index()).toDouble() -
                                   tp.ValorNaLinha(i, tp.FieldByName(QStringLiteral("troco")).Index()).toDouble();
            f.Percentual = liquido / q.Total.paraDouble() * 100.0;
            f.Rotulo = tp.ValorNaLinha(i, tp.FieldByName(QStringLiteral("descformapgto")).Index()).toString();
            q.Fatias << f;
        }
    }
    q.FaltaLancarVisivel = n > 0;
    const auto& fp = c.DM().QListaFP;
    // A form is suggested while nothing has been paid and something is owed. Its name comes from
    // the current record, which is why IrParaForma recomputes the figures when the highlight
    // moves.
    q.SugestaoVisivel = n == 0 && fp.Active() && !fp.IsEmpty() && acimaDeZero(q.Restante);
    q.SugestaoForma = q.SugestaoVisivel ? texto(fp, "descricao") : QString();

    if (c.TemConsumidor()) {
        q.ConsumidorNome = texto(c.DM().QCliente, "razaosocialnome");
        q.ConsumidorDocumento = texto(c.DM().QCliente, "cnpjcpf");
    } else {
        q.ConsumidorNome = QString::fromUtf8("Não informado");
        q.ConsumidorDocumento = QString::fromUtf8("—");
    }

    if (EhMesa()) {
        const int itens = FConsumo && FConsumo->QItens.Active() ? FConsumo->QItens.RecordCount() : 0;
        q.ConsumoTexto = QStringLiteral("%1 %2").arg(itens).arg(itens == 1 ? QStringLiteral("item")
                                                                             : QString::fromUtf8("itens"));
        q.NomeMesa = nomeMesa();
        // Without a fee the badge is drawn as an error. With a fee but no products there is no
        // base for a percentage, so the plain word is used.
        if (q.Taxa <= Currency()) {
            q.SeloComissao = QString::fromUtf8("SEM COMISSÃO");
            q.SeloComissaoErro = true;
        } else if (acimaDeZero(q.Produtos)) {
            q.SeloComissao = QString::fromUtf8("COMISSÃO ") + percentual(q.Taxa, q.Produtos);
        } else {
            q.SeloComissao = QString::fromUtf8("COMISSÃO");
        }
        q.BotaoComissao = c.ComissaoZerada() ? QStringLiteral("Recalcular  F2") : QString::fromUtf8("Zerar comissão  F2");
        q.Pessoas = c.NumeroPessoas();
        q.ValorPorPessoa = c.ValorPorPessoa();
    }
    q.SeloTrocoVisivel = acimaDeZero(trocoADar);
    q.SeloTroco = QStringLiteral("TROCO  ") + Moeda(trocoADar);
    // Enabling the button follows the settled state, but Gravar tests the account again because
    // the keyboard can reach it too.
    q.GravarHabilitado = q.Quitada;
    FQuadro = q;
    mudou();
}

void TRegrasPagamentoRestV2::irPara(TPaginaPalcoV2 APagina) {
    FPagina = APagina;
    mudou();
}

// Despite its name, a settled account goes to the closing step. That path does not recompute the
// figures, so callers that changed the account run AtualizarTela first. Otherwise the earlier
// choice is cleared, and a form code of 0 makes Lancar do nothing until a form is chosen.
void TRegrasPagamentoRestV2::VoltarParaForma() {
    FPedidoDeFoco = true;
    if (FConta.ContaQuitada()) {
        irPara(TPaginaPalcoV2::ppQuitada);
        return;
    }
    FCodFormaEscolhida = 0;
    FNomeForma.clear();
    FSugerido = false;
    FFiltro.clear();
    auto& fp = FConta.DM().QListaFP;
    // The filter text was just cleared, so this brings all the forms back before the search below
    // walks the rows.
    fp.Refiltrar();
    if (fp.Active() && !fp.IsEmpty()) {
        fp.First();
        // The highlight starts on the form named exactly "Dinheiro", in any case, so Enter picks
        // cash. When no form has that name it stays on the first.
        for (int i = 0; i < fp.RecordCount(); ++i) {
            if (fp.ValorNaLinha(i, fp.FieldByName(QStringLiteral("descricao")).Index())
                    .toString()
                    .compare(QLatin1String("Dinheiro"), Qt::CaseInsensitive) == 0) {
                fp.SetRecNo(i + 1);
                break;
            }
        }
    }
    irPara(TPaginaPalcoV2::ppForma);
    AtualizarTela();
}

// ---------------------------------------------------------------- forms

void TRegrasPagamentoRestV2::Filtrar(const QString& ATexto) {
    // After filtering, the highlight moves to the first match, so typing part of a name and
    // pressing Enter chooses it. No match leaves an empty list, which EscolherFormaCorrente
    // refuses.
    FFiltro = ATexto.trimmed();
    auto& fp = FConta.DM().QListaFP;
    fp.Refiltrar();
    if (fp.Active() && !fp.IsEmpty())
        fp.First();
    mudou();
}

QString TRegrasPagamentoRestV2::ContagemFiltro() const {
    const auto& fp = FConta.DM().QListaFP;
    return QStringLiteral("%1 de %2").arg(fp.Active() ? fp.RecordCount() : 0).arg(FTotalFormas);
}

// Produces the cards from the rows that pass the filter. Positions follow that filtered list, so
// the number key of a form changes as the operator types.
QList<TCardFormaV2> TRegrasPagamentoRestV2::Formas() const {
    QList<TCardFormaV2> l;
    const auto& fp = FConta.DM().QListaFP;
    if (!fp.Active())
        return l;
    const int cCod = fp.FieldByName(QStringLiteral("codformapagamento")).Index();
    const int cDesc = fp.FieldByName(QStringLiteral("descricao")).Index();
    const int cTipo = fp.FieldByName(QStringLiteral("tipopagamento")).Index();
    for (int i = 0; i < fp.RecordCount(); ++i) {
        TCardFormaV2 f;
        f.CodForma = fp.ValorNaLinha(i, cCod).toInt();
        f.Descricao = fp.ValorNaLinha(i, cDesc).toString();
        f.Icone = IconeDaForma(fp.ValorNaLinha(i, cTipo).toString());
        // A single digit can reach nine cards; the later ones are chosen with the arrows, the
        // search or a click.
        if (i < 9)
            f.Tecla = QString::number(i + 1);
        f.Corrente = fp.RecNo() == i + 1;
        l << f;
    }
    return l;
}

int TRegrasPagamentoRestV2::FormaCorrente() const {
    const auto& fp = FConta.DM().QListaFP;
    return fp.Active() ? fp.RecNo() : 0;
}

// Positions count from 1. One outside the list is ignored, so Up on the first card or Down on the
// last stays in place instead of wrapping round.
void TRegrasPagamentoRestV2::IrParaForma(int AIndice) {
    auto& fp = FConta.DM().QListaFP;
    if (!fp.Active() || AIndice < 1 || AIndice > fp.RecordCount())
        return;
    fp.SetRecNo(AIndice);
    AtualizarTela();
}

bool TRegrasPagamentoRestV2::EscolherForma(int AIndice) {
    auto& fp = FConta.DM().QListaFP;
    if (!fp.Active() || AIndice < 1 || AIndice > fp.RecordCount())
        return false;
    fp.SetRecNo(AIndice);
    return EscolherFormaCorrente();
}

// Copies the form into fields of its own because the list can be filtered or moved afterwards,
// while Lancar must charge the form chosen here. The page is set directly rather than through
// irPara, so AtualizarTela notifies the screen once, with the value, page and figures already in
// agreement.
bool TRegrasPagamentoRestV2::EscolherFormaCorrente() {
    const auto& fp = FConta.DM().QListaFP;
    if (!fp.Active() || fp.IsEmpty())
        return false;
    FCodFormaEscolhida = inteiro(fp, "codformapagamento");
    FNomeForma = texto(fp, "descricao");
    FPermiteTroco = fp.FieldByName(QStringLiteral("permitetroco")).AsBoolean();
    sugerir();
    FPagina = TPaginaPalcoV2::ppValor;
    AtualizarTela();
    return true;
}

// Proposes the value for the chosen form: one person's share when the table is split, otherwise
// all that is owed. An account with more paid than owed has a negative remainder, which is raised
// to zero.
void TRegrasPagamentoRestV2::sugerir() {
    Currency resto = FConta.ValorRestante();
    if (resto < Currency())
        resto = Currency();
    FValor = pagamento::TPagamentoRestV2::Arredondar2(resto);
    // Zero means that no share was proposed. Lancar uses this field to tell a guest's share from
    // an ordinary amount, so it must be cleared on every new suggestion.
    FParte = Currency();
    // A table split among people: each payment starts at one person's share,
    // the last one at what is left (the cents the division leaves over).
    bool porPessoa = false;
    if (EhMesa() && FConta.NumeroPessoas() > 1) {
        const Currency parte = pagamento::TPagamentoRestV2::Arredondar2(FConta.ValorPorPessoa());
        // One cent per person is the most the rounding of the shares should leave over. For 100.00
        // among three with a share of 33.33, the first two payments suggest 33.33. Then 33.34 is
        // left, just 0.01 above the share and under the margin of 0.03, so the last person is
        // asked for the whole 33.34.
        const Currency sobra = Currency::deBruto(std::int64_t(FConta.NumeroPessoas()) * (Currency::Escala / 100));
        if (parte > Currency() && FValor - parte >= sobra) {
            FValor = parte;
            FParte = parte;
            porPessoa = true;
        }
    }
    // FSugerido tells Tecla that the next digit replaces the value instead of extending it. With
    // nothing owed there is no suggestion to confirm, so the field starts as an empty one.
    if (FValor > Currency()) {
        FSugerido = true;
        FRotuloValor = porPessoa                ? QString::fromUtf8("Por pessoa — Enter confirma, digite para trocar")
                       : FConta.TemPagamentos() ? QString::fromUtf8("Restante — Enter confirma, digite para trocar")
                                                : QString::fromUtf8("Total — Enter confirma, digite para trocar");
    } else {
        FSugerido = false;
        FRotuloValor = QStringLiteral("Valor");
    }
}

// ---------------------------------------------------------------- the value

void TRegrasPagamentoRestV2::ValorDigitado(Currency AValor) {
    // From here on the digits extend the value. FParte is kept on purpose: Lancar compares a typed
    // note with the share that had been suggested to work out that guest's change.
    FValor = AValor;
    FSugerido = false;
    mudou();
}

void TRegrasPagamentoRestV2::ValorDoTeclado(Currency AValor) { ValorDigitado(AValor); }

void TRegrasPagamentoRestV2::LimparValor() { ValorDigitado(Currency()); }

// A text that is not an amount leaves both the value and its suggestion as they were.
bool TRegrasPagamentoRestV2::ValorDeTexto(const QString& ATexto) {
    Currency v;
    if (!TryStrToCurr(ATexto, v))
        return false;
    ValorDigitado(v);
    return true;
}

// ---------------------------------------------------------------- payments

QList<TCardPagamentoV2> TRegrasPagamentoRestV2::Pagamentos() {
    // Builds one card per payment row. A closed payments table gives an empty list, and callers
    // treat it as no payments.
    QList<TCardPagamentoV2> l;
    auto& tp = FConta.DM().TabPagamento;
    if (!tp.Active())
        return l;
    auto col = [&](const char* n) { return tp.FieldByName(QLatin1String(n)).Index(); };
    const int cCod = col("codpagamentoparcial"), cForma = col("descformapgto"), cValor = col("valorpago"),
              cNome = col("nomepagador"), cRastro = col("rastrotexto"), cTroco = col("troco");
    for (int i = 0; i < tp.RecordCount(); ++i) {
        TCardPagamentoV2 p;
        p.CodPagamentoParcial = tp.ValorNaLinha(i, cCod).toInt();
        p.Forma = tp.ValorNaLinha(i, cForma).toString();
        // The icon is taken from the form's description, because the type column of the forms list
        // is not read here.
        p.Icone = IconeDaForma(p.Forma);
        p.Valor = Currency::deDouble(tp.ValorNaLinha(i, cValor).toDouble());
        p.Pagador = tp.ValorNaLinha(i, cNome).toString();
        // The trail is one text with parts separated by a bar. Blank parts are dropped, so "a||b"
        // gives two chips and an empty trail gives none.
        for (const QString& parte : tp.ValorNaLinha(i, cRastro).toString().split(QLatin1Char('|')))
            if (!parte.trimmed().isEmpty())
                p.Chips << parte.trimmed();
        p.Troco = Currency::deDouble(tp.ValorNaLinha(i, cTroco).toDouble());
        if (acimaDeZero(p.Troco))
            p.SeloTroco = QStringLiteral("troco ") + Moeda(p.Troco);
        l << p;
    }
    return l;
}

void TRegrasPagamentoRestV2::Lancar() {
    // Without a chosen form there is nothing to charge, and FOcupado stops a second launch while
    // the first is still asking its questions.
    if (FOcupado || FCodFormaEscolhida == 0)
        return;
    int cod = 0;
    QString msg;
    // One guest paying a share in cash with more than it: the share is paid
    // and the rest is that guest's change, whatever the note (also above all
    // that is owed), never a payment of the others' shares. Exactly what is
    // owed, typed, pays it all; the last share is what is left.
    std::optional<Currency> parte;
    const auto saldo = FConta.SaldoConta();
    // The usual change is what the typed value exceeds in the balance. It is replaced below when
    // the value belongs to one guest's share: with a share of 33.33, 50.00 typed and a form that
    // gives change, the guest gets 16.67 back and the others still owe theirs.
    Currency troco = saldo.TrocoDe(FValor);
    if (const auto daParte = pagamento::TPagamentoRestV2::TrocoDaParte(
            FValor, FParte > Currency() ? std::optional<Currency>(FParte) : std::nullopt, FPermiteTroco,
            saldo.Restante())) {
        parte = FParte;
        troco = *daParte;
    }
    {
        // The flag lives in this inner block so that it is released before the screen is refreshed
        // and any message opens. The wait notice has no such guard, so both the normal path and
        // the exception path take it down by hand.
        TOcupado ocupado(FOcupado);
        mesa::MostrarAguarde(QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e somando a conta"));
        try {
            // the change the screen's remaining figure implies; another one
            // under the lock refuses the payment
            cod = FConta.InserirPagamentoV2(FCodFormaEscolhida, FValor, this, msg, {}, {}, troco, parte);
        } catch (...) {
            mesa::EsconderAguarde();
            throw;
        }
        mesa::EsconderAguarde();
    }
    // Runs before the result is tested, because a refusal may come with an account that was reread
    // and now shows other figures.
    AtualizarTela();
    if (cod == 0) {
        // The value field follows the account as it was read under the lock,
        // and never keeps a value above what is owed (a form that gives no
        // change would refuse it again).
        if ((FConta.ContaMudou() || FValor > FConta.SaldoConta().Restante()) && !FConta.ContaQuitada())
            sugerir();
        if (!msg.isEmpty())
            mesa::InformarV2(QStringLiteral("Pagamento"), QString::fromUtf8("O pagamento não foi lançado."), msg);
        // A refused payment can find the account already settled, for instance by another
        // terminal. The screen then moves on to closing instead of leaving a value field for
        // nothing.
        if (FConta.ContaQuitada())
            irPara(TPaginaPalcoV2::ppQuitada);
        return;
    }
    // The guest's change is announced at once because the headline speaks of change only when the
    // account is settled, and then only for the last payment.
    if (parte)
        aviso(QStringLiteral("Troco deste pagamento: ") + Moeda(troco) + QLatin1Char('.'));
    VoltarParaForma();
}

void TRegrasPagamentoRestV2::ExcluirPagamento(int ACodPagamentoParcial) {
    if (FOcupado)
        return;
    QString forma;
    Currency valor;
    // The search serves the wording of the question. A code that is not listed leaves the form
    // blank and the value zero, and the exclusion still goes by the code.
    for (const auto& p : Pagamentos())
        if (p.CodPagamentoParcial == ACodPagamentoParcial) {
            forma = p.Forma;
            valor = p.Valor;
        }
    TPedidoMotivoV2 pedido;
    pedido.Titulo = QStringLiteral("Excluir pagamento");
    pedido.AlvoRotulo = QString::fromUtf8("Pagamento que vai ser excluído");
    pedido.Alvo = forma + QString::fromUtf8(" · ") + Moeda(valor);
    pedido.Consequencia = QStringLiteral("O valor volta a faltar na conta.");
    pedido.TextoConfirmar = QStringLiteral("Excluir");
    pedido.Destrutiva = true;
    pedido.NomeMesa = nomeMesa();
    QString motivo;
    if (!confirmarMotivo(pedido, motivo))
        return;
    FConta.ExcluirPagamentoV2(ACodPagamentoParcial);
    AtualizarTela();
    // With a payment gone the account may owe again, so this takes a screen on the closing step
    // back to the choice of form.
    VoltarParaForma();
}

void TRegrasPagamentoRestV2::Gravar() {
    // Closes a settled account in order: the question for tables, the closing itself, then the
    // fiscal receipt and the end of the window. What comes after FecharContaV2 can no longer undo
    // the closing.
    if (FOcupado)
        return;
    shell::TrechoDesempenho trecho(QStringLiteral("Fechar a conta (tela de pagamento V2)"));
    if (!FConta.ContaQuitada()) {
        mesa::InformarV2(QStringLiteral("Fechar a conta"), QString::fromUtf8("A conta não foi fechada."),
                         QStringLiteral("Ainda falta receber ") + Moeda(FConta.ValorRestante()) + QLatin1Char('.'));
        return;
    }
    const bool mesa = EhMesa();
    // The setting defaults to false, so a table asks before it is released unless it was switched
    // on. Counter and delivery accounts skip the question.
    if (mesa && !domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(
                    QStringLiteral("rest_fechar_mesa_sem_perguntar"), false)) {
        TPedidoMotivoV2 pedido;
        pedido.Titulo = QStringLiteral("Fechar a mesa");
        pedido.AlvoRotulo = QStringLiteral("Mesa");
        pedido.Alvo = rotuloConta();
        pedido.Consequencia = QString::fromUtf8("Deseja fechá-la? A mesa será liberada.");
        pedido.TextoConfirmar = QStringLiteral("Fechar a mesa");
        pedido.NomeMesa = nomeMesa();
        QString motivo;
        if (!confirmarMotivo(pedido, motivo))
            return;
        marcar("pergunta \"Fechar a mesa\" (com o tempo do operador)");
    }
    // The code, label and total are copied before closing, so the receipt does not depend on what
    // the account holds once it is closed.
    const int pedidoCod = FConta.DM().Codigo;
    const QString rotulo = rotuloConta();
    const Currency total = FConta.TotalConta();
    mesa::MostrarAguarde(QString::fromUtf8("Fechando a conta…"), mesa ? QStringLiteral("gravando o pagamento e liberando a mesa")
                                                                      : QStringLiteral("gravando o pagamento"));
    marcar("subiu a espera na tela");
    QString msg;
    bool ok = false;
    {
        // The block releases FOcupado before the receipt screen or the failure message opens; in
        // both cases the operator has to be able to work with it.
        TOcupado ocupado(FOcupado);
        try {
            ok = FConta.FecharContaV2(msg, true);
        } catch (...) {
            mesa::EsconderAguarde();
            throw;
        }
    }
    if (!ok) {
        mesa::EsconderAguarde();
        // What another terminal changed is shown: the items, the figures and
        // the step (no "quitada" left beside what is owed).
        recarregarConsumo();
        reler();
        AtualizarTela();
        // The reason given by the closing is kept and, when the reread account still owes
        // something, the amount is added. An empty reason leaves the amount alone, without a
        // leading space.
        QString detalhe = msg;
        if (!FConta.ContaQuitada())
            detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Ainda falta receber ") +
                       Moeda(FConta.ValorRestante()) + QLatin1Char('.');
        mesa::InformarV2(QStringLiteral("Fechar a conta"), QString::fromUtf8("A conta não foi fechada."), detalhe);
        VoltarParaForma();
        return;
    }
    // Set before the receipt is dealt with: the account is closed, and a receipt that is skipped
    // or abandoned does not change that.
    FResultado = true;
    if (mesa) {
        // The callback takes precedence over the configuration. A result of 0 or less means that
        // no register issues receipts, and the window closes without one.
        const int caixa = FAcoes.CaixaNFCe ? FAcoes.CaixaNFCe() : CodCaixaNFCe(FConta.DM().Conexao());
        if (caixa > 0) {
            marcar("leu o caixa do cupom na configuracao");
            if (FAcoes.CobrirTela)
                FAcoes.CobrirTela();
            // The wait notice comes down because the receipt screen waits for the operator, and it
            // goes up again afterwards with the text of the next step. It is still showing when
            // Fechar runs.
            mesa::EsconderAguarde();
            TCupomV2 cupom{QStringLiteral("MESA"), pedidoCod, rotulo,
                           rotulo + QStringLiteral(" fechada: conta de ") + Moeda(total) + QStringLiteral(" paga."),
                           total};
            if (FAcoes.EmitirCupom)
                FAcoes.EmitirCupom(cupom);
            else
                EmitirCupomV2(FConta.DM().Conexao(), TOrigemCupomV2::ocMesa, pedidoCod, rotulo, cupom.Texto,
                              total.paraDouble(), true);
            marcar("tela do cupom + emissao (com o tempo do operador)");
            if (FAcoes.DescobrirTela)
                FAcoes.DescobrirTela();
            mesa::MostrarAguarde(QString::fromUtf8("Fechando a conta…"), QStringLiteral("atualizando o mapa das mesas"));
        } else {
            marcar("leu o caixa do cupom na configuracao (nao configurado)");
        }
    }
    if (FAcoes.Fechar)
        FAcoes.Fechar(true);
}

void TRegrasPagamentoRestV2::Voltar() {
    FResultado = false;
    if (FAcoes.Fechar)
        FAcoes.Fechar(false);
}

// Asks through the reason dialog when there is one, and otherwise through a plain confirmation. A
// mandatory reason cannot be typed there, so the action is refused rather than recorded without
// one. With no dialog service the answer is also no. AMotivo stays empty when the plain
// confirmation is used.
bool TRegrasPagamentoRestV2::confirmarMotivo(const TPedidoMotivoV2& APedido, QString& AMotivo) {
    if (FAcoes.ConfirmarMotivo)
        return FAcoes.ConfirmarMotivo(APedido, AMotivo);
    // Without the reason dialog, the plain confirmation (no reason can be typed).
    if (APedido.PedirMotivo && APedido.Obrigatorio)
        return false;
    auto* d = mesa::DialogosV2();
    return d && d->Confirmar(APedido.Titulo, APedido.Consequencia, APedido.TextoConfirmar, APedido.Alvo,
                             APedido.Destrutiva, {});
}

// ---------------------------------------------------------------- account actions

void TRegrasPagamentoRestV2::BuscarConsumidor() {
    if (!EhMesa())
        return;
    // Called outside a payment, the wait notice is not up, so EscolherCliente neither hides nor
    // restores it. A code of 0 means that nobody was chosen, and the present consumer stays.
    const int cod = EscolherCliente();
    if (cod > 0) {
        FConta.DefinirConsumidor(cod);
        AtualizarTela();
    }
}

void TRegrasPagamentoRestV2::RemoverConsumidor() {
    QString msg;
    // The permission is tested before the presence, so an account that cannot change says why even
    // when it has no consumer; one that may change but has none ends silently.
    if (!FConta.PodeRemoverConsumidor(msg)) {
        mesa::InformarV2(QStringLiteral("Consumidor"), QString::fromUtf8("O consumidor não foi removido."), msg);
        return;
    }
    if (!FConta.TemConsumidor())
        return;
    TPedidoMotivoV2 pedido;
    pedido.Titulo = QStringLiteral("Remover consumidor");
    pedido.AlvoRotulo = QStringLiteral("Consumidor da conta");
    pedido.Alvo = texto(FConta.DM().QCliente, "razaosocialnome");
    pedido.Consequencia = QStringLiteral("A conta fica sem consumidor.");
    pedido.TextoConfirmar = QStringLiteral("Remover");
    pedido.Destrutiva = true;
    pedido.NomeMesa = nomeMesa();
    QString motivo;
    if (!confirmarMotivo(pedido, motivo))
        return;
    FConta.RemoverConsumidorV2();
    AtualizarTela();
}

// Handles a change of the people counter. AtualizarTela may make the screen write that counter,
// which would call this method again, and FAtualizando cuts the loop.
void TRegrasPagamentoRestV2::AlterarPessoas(double AValor) {
    if (FAtualizando)
        return;
    QString msg;
    if (!FConta.AlterarNumeroPessoas(int(std::lround(AValor)), msg) && !msg.isEmpty())
        mesa::InformarV2(QStringLiteral("Pessoas na mesa"), QString::fromUtf8("O número de pessoas não foi alterado."),
                         msg);
    // The screen writes the counter back without hearing itself.
    FAtualizando = true;
    // The refresh runs after a refusal as well: it puts the stored number back in the counter and
    // recomputes the share per person.
    AtualizarTela();
    FAtualizando = false;
}

// One key works both ways: a zeroed commission is recalculated and a present one is zeroed.
// Whether the account may change is tested first, so nobody is asked for a password or a reason
// that would be useless.
void TRegrasPagamentoRestV2::Comissao() {
    if (!EhMesa())
        return;
    QString msg;
    if (!FConta.PodeAlterarConta(msg)) {
        mesa::InformarV2(QString::fromUtf8("Comissão"), QString::fromUtf8("A comissão não foi alterada."), msg);
        return;
    }
    if (FConta.ComissaoZerada()) {
        auto* d = mesa::DialogosV2();
        if (!d || !d->Confirmar(QStringLiteral("Recalcular a comissão"), QString::fromUtf8("A taxa de serviço volta para a conta."),
                                QStringLiteral("Recalcular"), {}, false, {}))
            return;
        if (!FConta.RecalcularComissaoV2(msg)) {
            mesa::InformarV2(QString::fromUtf8("Comissão"), QString::fromUtf8("A comissão não foi alterada."), msg);
            return;
        }
        aviso(QString::fromUtf8("Comissão recalculada."));
    } else {
        QString autorizador;
        // The authorization comes before the reason, and the name of who gave it is joined to the
        // typed reason in the text that is recorded. Abandoning either one leaves the commission
        // as it was.
        if (FConta.ExigeSenhaZerarComissao() &&
            !mesa::PedirAutorizacaoV2(mesa::TCTipoUsuario::TCZerarComissao, autorizador))
            return;
        TPedidoMotivoV2 pedido;
        pedido.Titulo = QString::fromUtf8("Zerar a comissão");
        pedido.AlvoRotulo = rotuloConta();
        pedido.Alvo = Moeda(FConta.TaxaConta());
        pedido.Consequencia = QString::fromUtf8("A taxa de serviço de **") + Moeda(FConta.TaxaConta()) +
                              QString::fromUtf8("** sai da conta.");
        // The reason is requested exactly when the configuration demands it, and then it is
        // mandatory. In that case confirmarMotivo refuses if no reason dialog is available.
        pedido.PedirMotivo = FConta.ExigeMotivoZerarComissao();
        pedido.Obrigatorio = pedido.PedirMotivo;
        pedido.TextoConfirmar = QString::fromUtf8("Zerar comissão");
        pedido.Destrutiva = true;
        pedido.NomeMesa = nomeMesa();
        QString motivo;
        if (!confirmarMotivo(pedido, motivo))
            return;
        if (!FConta.ZerarComissaoV2(pagamento::TPagamentoRestV2::MontarMotivoAutorizado(autorizador, motivo), msg)) {
            mesa::InformarV2(QString::fromUtf8("Comissão"), QString::fromUtf8("A comissão não foi alterada."), msg);
            AtualizarTela();
            return;
        }
        aviso(QString::fromUtf8("Comissão zerada."));
    }
    AtualizarTela();
    // Changing the fee changes what is owed, so a settled account may owe again or an open one may
    // become settled; the step is chosen anew.
    VoltarParaForma();
}

// The delivery counterpart of Comissao, but one way: it takes the fee to zero and offers no
// return. A fee already at zero gives a notice instead of a useless write.
void TRegrasPagamentoRestV2::TaxaEntrega() {
    if (EhMesa())
        return;
    if (!acimaDeZero(FConta.TaxaConta())) {
        aviso(QString::fromUtf8("A taxa de entrega já está zerada."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    QString msg;
    if (!FConta.AplicarTaxaV2(Currency(), msg)) {
        mesa::InformarV2(QStringLiteral("Taxa de entrega"), QString::fromUtf8("A taxa não foi zerada."), msg);
        return;
    }
    aviso(QStringLiteral("Taxa de entrega zerada."));
    AtualizarTela();
    VoltarParaForma();
}

void TRegrasPagamentoRestV2::Ajustar(TAlvoAjusteRestV2 AAlvo) {
    QString msg;
    if (!FConta.PodeAlterarConta(msg)) {
        mesa::InformarV2(QString::fromUtf8("Desconto e acréscimo"), QString::fromUtf8("O valor da conta não foi alterado."), msg);
        return;
    }
    if (!FAcoes.AjustarConta)
        return;
    QString aplicado;
    // The adjustment window applies the change itself and leaves its description in "aplicado". A
    // false answer means nothing changed, so the screen and the current step are kept.
    if (!FAcoes.AjustarConta(AAlvo, rotuloConta(), aplicado))
        return;
    AtualizarTela();
    if (!aplicado.isEmpty())
        aviso(aplicado);
    VoltarParaForma();
}

// Splits the complements text on the bar and drops blanks: "Bacon| |Queijo" gives Bacon and
// Queijo.
QStringList TRegrasPagamentoRestV2::Complementos(const QString& AChips) {
    QStringList l;
    for (const QString& p : AChips.split(QLatin1Char('|')))
        if (!p.trimmed().isEmpty())
            l << p.trimmed();
    return l;
}

void TRegrasPagamentoRestV2::OpcaoItem(int ASequencia, int AQtdSubitens, bool ADesconto) {
    if (AQtdSubitens > 0) {
        mesa::InformarV2(QStringLiteral("Alterar item"),
                         QStringLiteral("Item com complementos não pode ser alterado: apague e lance de novo."));
        return;
    }
    if (!FAcoes.AlterarItem || !FAcoes.AlterarItem(ASequencia, ADesconto))
        return;
    // An item's new price alters the products, the fee and what is owed, so the consumption and
    // the account are both reread before the figures are derived from them.
    recarregarConsumo();
    reler();
    AtualizarTela();
    aviso(ADesconto ? QStringLiteral("Desconto aplicado no item.") : QString::fromUtf8("Acréscimo aplicado no item."));
    VoltarParaForma();
}

void TRegrasPagamentoRestV2::Cashback() {
    if (FOcupado)
        return;
    Currency valor;
    QString msg;
    bool ok = false;
    {
        TOcupado ocupado(FOcupado);
        // The account may ask for the customer through this object while the flag is up. The flag
        // falls at the end of the block, before the messages.
        ok = FConta.UsarCashbackV2(this, valor, msg);
    }
    AtualizarTela();
    if (ok) {
        aviso(QStringLiteral("Cashback de ") + Moeda(valor) + QString::fromUtf8(" lançado."));
        VoltarParaForma();
    } else if (!msg.isEmpty()) {
        mesa::InformarV2(QStringLiteral("Cashback"), QString::fromUtf8("O cashback não foi lançado."), msg);
    }
}

void TRegrasPagamentoRestV2::SaldoCashback() {
    if (!FConta.CashbackHabilitadoConta()) {
        mesa::InformarV2(QStringLiteral("Cashback"), QString::fromUtf8("O cashback não está ligado para esta conta."));
        return;
    }
    QString msg;
    // Finding the customer can open the selector through this object, so the screen is refreshed
    // whatever the outcome.
    const int cliente = FConta.ClienteParaCashback(this, msg);
    AtualizarTela();
    if (cliente > 0) {
        // The callback given to this screen wins over the module-wide opener, and either may be
        // empty, in which case nothing opens.
        const auto f = FAcoes.SaldoCashback ? FAcoes.SaldoCashback : AbridorSaldoCashbackV2;
        if (f)
            f(cliente);
    } else if (!msg.isEmpty()) {
        mesa::InformarV2(QStringLiteral("Cashback"), QString::fromUtf8("O saldo de cashback não foi aberto."), msg);
    }
}

// Reached by F9 and, after the first paint, by DepoisDaPintura with a customer. It is refused
// outside a table and on a settled account, where no item is left to charge.
void TRegrasPagamentoRestV2::PorItem(const QString& ACliente) {
    if (!EhMesa()) {
        mesa::InformarV2(QStringLiteral("Pagamento por item"), QStringLiteral("O pagamento por item vale para a mesa."));
        return;
    }
    if (FConta.ContaQuitada()) {
        mesa::InformarV2(QStringLiteral("Pagamento por item"), QString::fromUtf8("A conta já está toda paga."),
                         QString::fromUtf8("Não há item para dividir."));
        return;
    }
    if (FAcoes.PagarPorItem)
        FAcoes.PagarPorItem(FConta.DM().Codigo, rotuloConta(), ACliente);
    // The by-item window records payments on its own, so the whole account is loaded again under
    // the same type and code before anything is shown. VoltarParaForma then goes to closing if
    // those payments settled it.
    FConta.CarregarContaV2(FConta.DM().Tipo, FConta.DM().Codigo);
    AtualizarTela();
    VoltarParaForma();
}

void TRegrasPagamentoRestV2::Conferir() {
    if (FOcupado || !EhMesa())
        return;
    {
        TOcupado ocupado(FOcupado);
        mesa::MostrarAguarde(QString::fromUtf8("Conferindo a conta…"), QString::fromUtf8("imprimindo a guia de conferência"));
        FConta.ImprimirContaConferencia();
        mesa::EsconderAguarde();
    }
    AtualizarTela();
    aviso(QString::fromUtf8("Conta enviada para conferência."));
}

void TRegrasPagamentoRestV2::CancelarMesa() {
    // The cancelling function is plugged in from outside, so its absence disables the key. When
    // the table was cancelled, the window closes with a false result, as no account was closed by
    // payment.
    if (FOcupado || !EhMesa() || !mesa::CancelarMesaNoPagamento)
        return;
    if (mesa::CancelarMesaNoPagamento(codMesa(), &FAcoes.Aviso)) {
        FResultado = false;
        if (FAcoes.Fechar)
            FAcoes.Fechar(false);
    }
}

void TRegrasPagamentoRestV2::ImprimirPagamentos() {
    if (!EhMesa())
        return;
    if (!FConta.TemPagamentos()) {
        aviso(QStringLiteral("Nenhum pagamento lançado para imprimir."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    if (FOcupado)
        return;
    {
        TOcupado ocupado(FOcupado);
        mesa::MostrarAguarde(QString::fromUtf8("Imprimindo…"), QStringLiteral("a guia dos pagamentos desta conta"));
        FConta.ImprimirPagamentosConta();
        mesa::EsconderAguarde();
    }
    aviso(QStringLiteral("Guia de pagamentos enviada para a impressora."));
}

void TRegrasPagamentoRestV2::Cardapio() {
    if (FOcupado || !EhMesa() || !mesa::LancarItensNoPagamento)
        return;
    // Answers how many items were added. Only then are the consumption and the account reread;
    // with none the screen goes back to the choice of form with the figures it had.
    const int n = mesa::LancarItensNoPagamento(codMesa(), codPedido(), nomeMesa(), &FAcoes.Aviso);
    if (n > 0) {
        recarregarConsumo();
        reler();
        AtualizarTela();
        aviso(n == 1 ? QString::fromUtf8("1 item lançado na mesa.")
                     : QString::number(n) + QString::fromUtf8(" itens lançados na mesa."));
    }
    VoltarParaForma();
}

void TRegrasPagamentoRestV2::Gaveta() { FConta.AbrirGavetaManual(); }

// ---------------------------------------------------------------- keys

bool TRegrasPagamentoRestV2::Tecla(int AKey, Qt::KeyboardModifiers AMod) {
    // True means the key was used and must not reach the focused control. While an operation runs
    // every key is swallowed, so a second Enter cannot start another payment or closing.
    if (FOcupado)
        return true;
    const bool ctrl = AMod & Qt::ControlModifier;
    const bool alt = AMod & Qt::AltModifier;
    // Alt is excluded because the AltGr key arrives as Ctrl with Alt on Windows, and a character
    // typed with it must not open the drawer or use cashback.
    if (ctrl && !alt) {
        switch (AKey) {
        case Qt::Key_G: Gaveta(); return true;
        case Qt::Key_C: Cashback(); return true;
        case Qt::Key_S: SaldoCashback(); return true;
        default: break;
        }
    }
    // On the form step a digit picks the card in that position: 3 chooses the third. Zero and
    // digits past the last card do nothing but are still swallowed, so they do not end up in the
    // search text.
    if (!ctrl && !alt && FPagina == TPaginaPalcoV2::ppForma && AKey >= Qt::Key_0 && AKey <= Qt::Key_9) {
        if (AKey != Qt::Key_0)
            EscolherForma(AKey - Qt::Key_0);
        return true;
    }
    switch (AKey) {
    // Escape goes back one step from the value, and leaves the window from the other two.
    case Qt::Key_Escape:
        if (FPagina == TPaginaPalcoV2::ppValor)
            VoltarParaForma();
        else
            Voltar();
        return true;
    case Qt::Key_F1: VoltarParaForma(); return true;
    case Qt::Key_F2:
        if (EhMesa())
            Comissao();
        else
            TaxaEntrega();
        return true;
    case Qt::Key_F3: Conferir(); return true;
    case Qt::Key_F4: Ajustar(TAlvoAjusteRestV2::alDesconto); return true;
    case Qt::Key_F5: CancelarMesa(); return true;
    case Qt::Key_F6: ImprimirPagamentos(); return true;
    case Qt::Key_F9: if (EhMesa()) PorItem(); return true;
    case Qt::Key_F10: Cardapio(); return true;
    // Enter carries out the current step, so a payment can be made by repeating it: choose the
    // form, accept the suggested value, close the account once settled.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FPagina == TPaginaPalcoV2::ppForma)
            EscolherFormaCorrente();
        else if (FPagina == TPaginaPalcoV2::ppValor)
            Lancar();
        else
            Gravar();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Outside the form step the arrows are handed back to the focused control.
        if (FPagina != TPaginaPalcoV2::ppForma)
            return false;
        IrParaForma(FormaCorrente() + (AKey == Qt::Key_Up ? -1 : 1));
        return true;
    default: break;
    }
    // A digit or Backspace on a suggested value starts a new one.
    if (FPagina == TPaginaPalcoV2::ppValor && FSugerido && !ctrl && !alt &&
        ((AKey >= Qt::Key_0 && AKey <= Qt::Key_9) || AKey == Qt::Key_Backspace)) {
        // Clearing also drops FSugerido, so only the first key replaces the value. The digit is
        // reported as unused so that the field receives it: on a suggested 33.34, pressing 5
        // empties the field and the 5 is then typed. Backspace is reported as used, since nothing
        // is left to erase.
        LimparValor();
        return AKey == Qt::Key_Backspace;
    }
    return false;
}

// ---------------------------------------------------------------- questions

QString TRegrasPagamentoRestV2::PerguntarNomePagante() {
    // Runs inside a payment, so the wait notice is hidden for the dialog and restored only if it
    // was up. Cancelling and a blank name both answer an empty text, and the caller cannot tell
    // them apart.
    const bool estava = mesa::EsconderAguardeSeVisivel();
    QString nome;
    const auto f = FAcoes.DigitarTexto ? FAcoes.DigitarTexto : AbridorDigitarTextoV2;
    const bool ok = f && f(QStringLiteral("Pagamento parcial"), QStringLiteral("Nome do pagante"), nome, 15);
    mesa::ReexibirAguarde(estava, QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e somando a conta"));
    return ok ? nome.trimmed() : QString();
}

int TRegrasPagamentoRestV2::EscolherCliente() {
    const bool estava = mesa::EsconderAguardeSeVisivel();
    // Takes the screen's own selector, or the module-wide one when none was given; with neither, 0
    // is answered as if nobody had been chosen.
    const auto f = FAcoes.SelecionarCliente ? FAcoes.SelecionarCliente : AbridorSelecionarClienteV2;
    const int cod = f ? f() : 0;
    mesa::ReexibirAguarde(estava, QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e somando a conta"));
    return cod;
}

bool TRegrasPagamentoRestV2::AutorizarAcimaDoLimite(Currency) {
    const bool estava = mesa::EsconderAguardeSeVisivel();
    // The amount above the limit is not used in the decision, which depends on an administrator's
    // authorization alone.
    const bool ok = mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador);
    mesa::ReexibirAguarde(estava, QString::fromUtf8("Lançando o pagamento…"), QStringLiteral("gravando e somando a conta"));
    return ok;
}

} // namespace mesalto::pagamento_telas
