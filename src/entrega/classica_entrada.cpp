/*
 * Holds the rules of two item-entry forms, a product search and the order's observation and fee
 * fields, all working on the order open in TDMEntrega. Each form resolves what was typed to a
 * product of the loaded list, keeps quantity, unit price and total in step, and hands the item to
 * LancarProdutoEntrega. A launched item empties the line, while a refused one stays for another
 * attempt. Switches read from the configuration tables decide which code is used and which fields
 * show. Closing and cancelling go on to GravarEntrega and PedirCancelamentoEntrega.
 */
#include "entrega/classica_entrada.h"

#include "domain/controllers/cliente.h"
#include "domain/entidades/entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/internos.h"
#include "entrega/itens_entrega.h"
#include "mesa/classica_utilidades.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>
#include <limits>

namespace mesalto::entrega {

namespace {

// Reads one row of the list by its number, finding the columns by name, so the query's column
// order does not matter. Both prices are converted from text.
TProdutoCatalogo daLinha(const dados::ConjuntoDados& q, int linha) {
    auto v = [&](const char* n) { return q.ValorNaLinha(linha, q.FieldByName(QLatin1String(n)).Index()); };
    TProdutoCatalogo p;
    p.CodProduto = v("codproduto").toInt();
    p.CodAlternativo = v("codalternativoa").toString();
    p.Descricao = v("descricao").toString();
    p.Unidade = v("unidademedida").toString();
    p.Preco = Currency::deTexto(v("preco").toString());
    p.PrecoApp = Currency::deTexto(v("precorevenda").toString());
    return p;
}

template <class F>
TProdutoCatalogo procurar(TDMEntrega& DM, F aceita) {
    auto& q = DM.QListaProduto;
    if (!q.Active())
        return {};
    // Goes through the rows already loaded, in list order, and the first one accepted wins. A
    // product that the list's query left out is not found, even if it exists in the table. A
    // closed list gives an empty product, which callers detect with Achado().
    for (int i = 0; i < q.RecordCount(); ++i) {
        TProdutoCatalogo p = daLinha(q, i);
        if (aceita(p))
            return p;
    }
    return {};
}

const QString& textoSemProduto() {
    static const QString t = QStringLiteral("Selecione um produto !");
    return t;
}

} // namespace

// Codes of 0 or less mean "none", so callers can pass the result of a cancelled search or a failed
// lookup without testing it first.
TProdutoCatalogo ProdutoDoCatalogo(TDMEntrega& DM, int CodProduto) {
    if (CodProduto <= 0)
        return {};
    return procurar(DM, [CodProduto](const TProdutoCatalogo& p) { return p.CodProduto == CodProduto; });
}

// Spaces around the code and its case are ignored on both sides, so "ab1" finds "AB1 ". The empty
// test is needed because empty text would otherwise match the first product without an alternative
// code.
TProdutoCatalogo ProdutoPorCodAlternativo(TDMEntrega& DM, const QString& Codigo) {
    const QString t = Codigo.trimmed();
    if (t.isEmpty())
        return {};
    return procurar(DM, [&t](const TProdutoCatalogo& p) {
        return p.CodAlternativo.trimmed().compare(t, Qt::CaseInsensitive) == 0;
    });
}

// A point is a thousands mark only when there is a comma too: "1.234,50" gives 1234.5, while "1.5"
// stays 1.5. Negative numbers are accepted here, and callers that cannot take them test the sign.
// Valor keeps its old value when the text is refused.
bool LerNumeroDigitado(const QString& Texto, double& Valor) {
    QString t = Texto.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return false;
    // "1.234,50" and "1,5" and "1.5"
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    Valor = v;
    return true;
}

// The single place where both forms turn quantity and price into a total in cents: 0.5 at 2.25 is
// 1.125 and becomes 1.13.
Currency TotalDoItem(double Quantidade, Currency Unitario) {
    return TotalDaLinha(Quantidade, Unitario, TRegraCentavos::AfastandoZero);
}

// ---------------------------------------------------------------- keyboard form

TRegrasEntregaNova::TRegrasEntregaNova(TDMEntrega& DM) : FDM(DM) {
    // Read once for the form's life. It decides both which code CodigoMudou looks up and which one
    // TextoCodigo shows, so the two must go on using the same flag.
    FAlternativo = internos::ligada(DM.Conexao(), "configuracao", "exibircodalternativoa");
}

// Blank while no product is chosen, so the field does not show a zero total.
QString TRegrasEntregaNova::TextoTotal() const {
    return FProduto.Achado() ? FormatarNumero(FTotal.paraDouble(), 2) : QString();
}

// Called as the code is typed, so intermediate texts count: on the way to "12", product 1 is
// chosen if it exists and then replaced. A text that finds nothing clears the product, and the
// previous one cannot be launched by mistake. A hit starts again at quantity 1 and the normal
// price.
void TRegrasEntregaNova::CodigoMudou(const QString& Texto) {
    const QString t = Texto.trimmed();
    if (t.isEmpty()) {
        Limpar();
        return;
    }
    TProdutoCatalogo p;
    if (FAlternativo)
        p = ProdutoPorCodAlternativo(FDM, t);
    else {
        // Text that is not a whole number, or is too big for int, leaves ok false and counts as
        // not found.
        bool ok = false;
        const int cod = t.toInt(&ok);
        p = ok ? ProdutoDoCatalogo(FDM, cod) : TProdutoCatalogo();
    }
    if (!p.Achado()) {
        Limpar();
        return;
    }
    FProduto = p;
    FQuantidade = 1;
    FUnitario = p.Preco;
    recalcular();
}

void TRegrasEntregaNova::Escolher(int CodProduto) {
    const TProdutoCatalogo p = ProdutoDoCatalogo(FDM, CodProduto);
    if (!p.Achado()) {
        Limpar();
        return;
    }
    FProduto = p;
    FQuantidade = 1;
    FUnitario = p.Preco;
    recalcular();
}

QString TRegrasEntregaNova::TextoCodigo() const {
    if (!FProduto.Achado())
        return {};
    return FAlternativo ? FProduto.CodAlternativo : QString::number(FProduto.CodProduto);
}

// The quantity is not touched here; CodigoMudou and Escolher set it to 1 with the next product,
// and Lancar does so before calling this.
void TRegrasEntregaNova::Limpar() {
    FProduto = {};
    FUnitario = {};
    FTotal = {};
}

void TRegrasEntregaNova::EntrarQuantidade() {
    FQuantidade = 1;
    recalcular();
}

// Blank or unreadable text leaves the last good quantity in force, so erasing "3" to type "5" does
// not make the total jump in between. A 0 or a negative number does get in, and SairQuantidade
// turns it into 1.
void TRegrasEntregaNova::QuantidadeMudou(const QString& Texto) {
    if (Texto.trimmed().isEmpty())
        return;
    double v = 0;
    if (!LerNumeroDigitado(Texto, v))
        return;
    FQuantidade = v;
    recalcular();
}

void TRegrasEntregaNova::SairQuantidade() {
    if (FQuantidade <= 0)
        FQuantidade = 1;
    recalcular();
}

void TRegrasEntregaNova::recalcular() { FTotal = TotalDoItem(FQuantidade, FUnitario); }

// The item may be launched before the quantity field is left, so the rule of SairQuantidade is
// applied again and the total is computed from that quantity instead of FTotal. With 0 typed and a
// price of 8, one unit goes in for 8.
bool TRegrasEntregaNova::Lancar(const QString& Observacao, QString& Mensagem) {
    Mensagem.clear();
    if (!FProduto.Achado()) {
        Mensagem = textoSemProduto();
        return false;
    }
    const double qtd = FQuantidade > 0 ? FQuantidade : 1;
    const int seq = LancarProdutoEntrega(FDM, FProduto.CodProduto, Observacao.toUpper(), FUnitario,
                                         TotalDoItem(qtd, FUnitario), qtd, true);
    // No sequence means the item was not launched. Mensagem stays empty and the product stays
    // chosen, so the operator can try again.
    if (seq <= 0)
        return false;
    FQuantidade = 1;
    Limpar();
    return true;
}

bool TRegrasEntregaNova::Buscar() {
    const int cod = FDM.AbrirPesquisaProdutoEntrega();
    if (cod <= 0) {
        Limpar();
        return false;
    }
    // The picked code goes through the catalogue as a typed one would, and a product missing from
    // the loaded list ends as not found.
    Escolher(cod);
    return FProduto.Achado();
}

bool TRegrasEntregaNova::Fechar() { return GravarEntrega(FDM, false); }
bool TRegrasEntregaNova::Sair() { return PedirCancelamentoEntrega(FDM); }

// ---------------------------------------------------------------- older form

TPreparoEntrega PrepararEntrega(TDMEntrega& DM) {
    auto& c = DM.Conexao();
    TPreparoEntrega p;
    p.Tipo = DM.Campo(QStringLiteral("tipo")).toString();
    p.Entrega = p.Tipo == QLatin1String("ENTREGA");
    p.Ficha = DM.Campo(QStringLiteral("ficha")).toBool();
    const bool diaria = internos::ligada(c, "configuracao", "sequenciadiaria");
    // Exactly one of NumeroEntrega, NumeroBalcao and CodigoPedido comes out true. With the daily
    // sequence on, the order's type chooses between the first two; with it off, the order code is
    // shown for both types. Any type other than "ENTREGA" is treated as counter.
    p.BuscaCliente = !p.Entrega;
    p.NumeroEntrega = p.Entrega && diaria;
    p.NumeroEntregaEditavel = p.NumeroEntrega && internos::ligada(c, "configuracao2", "permitiralterarsequenciadiariaentrega");
    p.NumeroBalcao = !p.Entrega && diaria;
    p.CodigoPedido = !diaria;
    p.ValoresEditaveis = internos::ligada(c, "configuracao2", "entregaalterarvaloresproduto");
    p.PrecoAppVisivel = internos::ligada(c, "configuracao2", "lancarentregabalcaocompreco2");
    p.CodAlternativo = internos::ligada(c, "configuracao", "exibircodalternativoa");
    return p;
}

TRegrasEntrega::TRegrasEntrega(TDMEntrega& DM, mesa::IPerguntasClassicas* Perguntas, const mesa::TChavesBalanca& Chaves)
    : FDM(DM), FPerguntas(Perguntas), FChaves(Chaves) {
    Preparo = PrepararEntrega(DM);
    // The price choice starts from what the order has stored, and Fechar writes it back.
    PrecoApp = DM.Campo(QStringLiteral("preco2")).toBool();
}

void TRegrasEntrega::Inserir() {
    Cod.clear();
    CodAlt.clear();
    LinhaHabilitada = true;
}

// Sets the product, quantity, price and total together so that they cannot disagree. The two code
// fields are left to the callers, as each one fills them differently.
void TRegrasEntrega::selecionar(const TProdutoCatalogo& p, double Quantidade, Currency Unitario) {
    CodProduto = p.CodProduto;
    Unidade = p.Unidade;
    Qtde = Quantidade;
    Unit = Unitario;
    Total = TotalDoItem(Qtde, Unit);
}

// Tries the text as a scale label, then as a product code, then as a barcode, and stops at the
// first that leads to a product of the catalogue. Cod keeps the text as typed, except for a label,
// where it becomes the product's code. Returns whether a product was selected.
bool TRegrasEntrega::CodMudou(const QString& Texto) {
    const QString t = Texto.trimmed();
    Cod = Texto;
    if (t.isEmpty())
        return false;
    // A scale label: nothing else is tried once its product is in the catalogue.
    if (t.size() == 13 && t.startsWith(QLatin1Char('2'))) {
        // A 13-character text starting with 2 may still be an ordinary barcode. If it does not
        // decode, or its product is not in the catalogue, the steps below get their turn.
        const mesa::TCodigoBalanca b = mesa::DecodificarCodigoBalanca(t, FChaves);
        if (b.Valido) {
            const TProdutoCatalogo p = ProdutoDoCatalogo(FDM, b.CodigoProduto);
            if (p.Achado()) {
                Cod = QString::number(p.CodProduto);
                // The quantity is derived from the same price that becomes the unit price, so
                // their product agrees with the label.
                selecionar(p, b.QuantidadePara(p.Preco.paraDouble()), p.Preco);
                return true;
            }
        }
    }
    const auto comPreco = [this](const TProdutoCatalogo& p) {
        selecionar(p, 1, PrecoApp ? p.PrecoApp : p.Preco);
        return true;
    };
    bool ok = false;
    // Read as 64 bits and then checked against the range of int: a 13-digit barcode is a valid
    // number but far above 2147483647, and narrowing it could hit some other product's code. Such
    // numbers go on to the barcode table.
    const qlonglong cod = t.toLongLong(&ok);
    if (ok && cod > 0 && cod <= std::numeric_limits<int>::max()) {
        const TProdutoCatalogo p = ProdutoDoCatalogo(FDM, int(cod));
        if (p.Achado())
            return comPreco(p);
    }
    // A barcode may be registered for several products. The ordering makes the choice stable: the
    // lowest product code is taken.
    const auto r = FDM.Conexao().executar(QStringLiteral("select codproduto from codigobarra where codigobarra = :codigobarra "
                                                         "order by codproduto limit 1"),
                                          {{QStringLiteral("codigobarra"), t}});
    if (r.linhas()) {
        const TProdutoCatalogo p = ProdutoDoCatalogo(FDM, r.valor(0, 0).toInt());
        if (p.Achado())
            return comPreco(p);
    }
    return false;
}

// With both code fields blank the operator is sent on to the description. FPerguntas may be null;
// then cod stays 0, which the catalogue never finds, and the result is NaoLocalizado with CodAlt
// cleared.
TRegrasEntrega::TSaidaCodAlt TRegrasEntrega::SairCodAlt() {
    if (CodAlt.trimmed().isEmpty() && Cod.trimmed().isEmpty())
        return TSaidaCodAlt::FocarDescricao;
    int cod = 0;
    if (FPerguntas) {
        auto ctrl = mesa::CriarControllerMesa(FDM.Conexao());
        cod = mesa::TUtilidadesClassicas(*ctrl, *FPerguntas).SelecionarCodAlternativo(CodAlt.trimmed());
    }
    const TProdutoCatalogo p = ProdutoDoCatalogo(FDM, cod);
    if (!p.Achado()) {
        CodAlt.clear();
        return TSaidaCodAlt::NaoLocalizado;
    }
    selecionar(p, 1, p.Preco);
    CodAlt = p.CodAlternativo;
    Cod = QString::number(p.CodProduto);
    return TSaidaCodAlt::Localizado;
}

void TRegrasEntrega::SairDescricao(int CodProdutoEscolhido) {
    const TProdutoCatalogo p = ProdutoDoCatalogo(FDM, CodProdutoEscolhido);
    if (!p.Achado())
        return;
    CodAlt = p.CodAlternativo;
    Cod = QString::number(p.CodProduto);
    // A quantity typed before the product was chosen is kept; 0 or less becomes 1.
    selecionar(p, Qtde > 0 ? Qtde : 1, p.Preco);
}

bool TRegrasEntrega::DefinirQtde(const QString& Texto, QString& Mensagem) {
    double v = 0;
    if (!LerNumeroDigitado(Texto, v)) {
        Mensagem = QStringLiteral("Quantidade inválida. Digite um número.");
        return false;
    }
    Qtde = v;
    // The unit price stands and the total follows, replacing any total typed before.
    Total = TotalDoItem(Qtde, Unit);
    return true;
}

bool TRegrasEntrega::DefinirUnit(const QString& Texto, QString& Mensagem) {
    double v = 0;
    if (!LerNumeroDigitado(Texto, v) || v < 0) {
        Mensagem = QStringLiteral("Valor unitário inválido. Digite um valor em reais.");
        return false;
    }
    Unit = Currency::deDouble(v);
    Total = TotalDoItem(Qtde, Unit);
    return true;
}

// Works the other way round from the setters above: the typed total is kept and the unit price is
// derived, so a total of 10 for 4 units gives 2.5. Total is not computed again from the new price,
// since for 10 over 3 units a rounded price need not multiply back to 10.
bool TRegrasEntrega::DefinirTotal(const QString& Texto, QString& Mensagem) {
    double v = 0;
    if (!LerNumeroDigitado(Texto, v) || v < 0) {
        Mensagem = QStringLiteral("Valor total inválido. Digite um valor em reais.");
        return false;
    }
    Total = ParaCentavos(Currency::deDouble(v), TRegraCentavos::AfastandoZero);
    // Without a quantity the unit price stays: there is nothing to divide by.
    if (Qtde > 0)
        Unit = Currency::deDouble(Total.paraDouble() / Qtde);
    return true;
}

bool TRegrasEntrega::Pesquisar() {
    const int cod = FDM.AbrirPesquisaProdutoEntrega();
    // Giving up the search clears both fields that Gravar requires, so the product chosen before
    // cannot be saved afterwards.
    if (cod <= 0) {
        CodProduto = 0;
        Cod.clear();
        return false;
    }
    SairDescricao(cod);
    return CodProduto > 0;
}

void TRegrasEntrega::EscolherObservacoes() {
    Memo = EscolherObservacoesProduto(FDM, CodProduto, QString());
}

bool TRegrasEntrega::Gravar(QString& Mensagem) {
    Mensagem.clear();
    if (Cod.trimmed().isEmpty() || CodProduto <= 0) {
        Mensagem = QStringLiteral("selecione pelo menos um item.");
        return false;
    }
    // The fraction is rounded to hundredths before the test, so noise such as 2.004 counts as
    // whole (0.4 rounds to 0), while 1.5 gives 50 and is refused on an order with ficha. The flag
    // is read from the order at this moment, not from Preparo.
    const double centesimos = std::round((Qtde - std::trunc(Qtde)) * 100);
    if (centesimos > 0 && FDM.Campo(QStringLiteral("ficha")).toBool()) {
        Mensagem = QStringLiteral("Não e Permitida Quantidade Fracionada para Impressao de Ficha!");
        return false;
    }
    const int seq = LancarProdutoEntrega(FDM, CodProduto, Memo, Unit, Total, Qtde, true);
    // When the launch gives no sequence, the line keeps its contents for another attempt.
    if (seq <= 0)
        return false;
    Cod.clear();
    CodAlt.clear();
    Memo.clear();
    // With the code back at 0, a second Gravar is refused until a product is chosen again.
    // PrecoApp is left alone because it belongs to the order, not to the line.
    CodProduto = 0;
    Unidade.clear();
    Qtde = 0;
    Unit = {};
    Total = {};
    LinhaHabilitada = false;
    return true;
}

void TRegrasEntrega::Apagar(int Sequencia) { ApagarProdutoEntregaConfirmando(FDM, Sequencia); }

// Only whole numbers reach the UPDATE; blank text or "12a" returns the message and leaves the
// stored number as it was.
bool TRegrasEntrega::SairNumeroEntrega(const QString& Texto, QString& Mensagem) {
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    if (!ok) {
        Mensagem = QStringLiteral("INFORME O NÚMERO DA ENTREGA!");
        return false;
    }
    FDM.Conexao().executar(QStringLiteral("update entrega set sequenciadiariaentrega = :n where codentrega = :e"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("e"), FDM.CodEntrega()}});
    return true;
}

void TRegrasEntrega::TrocarCliente() { FDM.TrocarClienteEntrega(); }

// "is distinct from" treats a null preco2 as different from true or false, where "<>" would give
// null and skip the row. It also avoids rewriting a value that has not changed.
bool TRegrasEntrega::Fechar() {
    // "R$ APP" is a column of the order: it is kept before the payment opens.
    FDM.Conexao().executar(QStringLiteral("update entrega set preco2 = :p where codentrega = :e and preco2 is distinct from :p"),
                           {{QStringLiteral("p"), PrecoApp}, {QStringLiteral("e"), FDM.CodEntrega()}});
    return GravarEntrega(FDM, false);
}

bool TRegrasEntrega::Cancelar() { return PedirCancelamentoEntrega(FDM); }

// ---------------------------------------------------------------- product search

TRegrasPesquisaProdutoEntrega::TRegrasPesquisaProdutoEntrega(TDMEntrega& DM) : QPesquisa(DM.Conexao()), FDM(DM) {
    // The surcharge goes into preco alone; precorevenda falls back to the product's own price when
    // it is null or 0. With a price of 10, a surcharge of 2 and no precorevenda, the row shows 12
    // and 10. The text matches any part of the description, ignoring case and accents, or the
    // whole code. The coalesces keep products without a type and treat an unset group flag as
    // visible, but the inner join drops products without a group.
    QPesquisa.SetSQL(QStringLiteral(R"(
select p.codproduto, p.codalternativoa, p.descricao, coalesce(p.preco, 0) + coalesce(cast(:valor as numeric), 0) as preco,
       case when coalesce(p.precorevenda, 0) > 0 then p.precorevenda else p.preco end as precorevenda
  from produto p
  join grupo g on g.codgrupo = p.codgrupo
 where p.inativo = false and coalesce(p.tipo, '') <> 'Acréscimo' and p.exibirtablet = true
   and not case when :tipo = 'ENTREGA' then coalesce(g.naoexibirentrega, false)
                else coalesce(g.naoexibirbalcao, false) end
   and (upper(remove_acento(coalesce(p.descricao, ''))) like '%' || upper(remove_acento(cast(:pesquisa as text))) || '%' escape '\'
        or cast(p.codproduto as text) = :texto
        or (cast(:alternativo as boolean) and p.codalternativoa = :texto))
 order by p.descricao)"));
}

// Has to run before Pesquisar, which passes FAlternativo to the query. The empty search then lists
// every product the other conditions allow.
void TRegrasPesquisaProdutoEntrega::Abrir() {
    FAlternativo = internos::ligada(FDM.Conexao(), "configuracao", "exibircodalternativoa");
    Pesquisar(QString());
}

void TRegrasPesquisaProdutoEntrega::Pesquisar(const QString& Texto) {
    // The surcharge is read at each search, so a changed setting applies from the next one. It is
    // 0 when the switch is off or there is no configuration row.
    const auto r = FDM.Conexao().executar(QStringLiteral(
        "select case when coalesce(acrescimoprodutoentrega, false) then coalesce(valoracrescimoprodutoentrega, 0) "
        "else 0 end from configuracao order by codconfiguracao limit 1"));
    // Makes the wildcards of LIKE literal: "10%" becomes "10\%" and finds that text. The backslash
    // is doubled first; done last, it would double the ones just added for % and _.
    QString escapado = Texto;
    escapado.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    QPesquisa.Close();
    QPesquisa.ParamByName(QStringLiteral("valor"), r.linhas() ? r.valor(0, 0) : QVariant(0));
    QPesquisa.ParamByName(QStringLiteral("tipo"), FDM.Campo(QStringLiteral("tipo")).toString());
    QPesquisa.ParamByName(QStringLiteral("pesquisa"), escapado);
    // The code comparisons use "=", so they need the text without escapes.
    QPesquisa.ParamByName(QStringLiteral("texto"), Texto);
    QPesquisa.ParamByName(QStringLiteral("alternativo"), FAlternativo);
    QPesquisa.Open();
    for (const char* n : {"preco", "precorevenda"})
        QPesquisa.FieldByName(QLatin1String(n)).SetCurrency(true);
    // Leaves the first result current, so Escolher takes it unless the operator moves.
    QPesquisa.First();
}

// Returns the code of the current row, or 0 with the message when the search is closed or found
// nothing.
int TRegrasPesquisaProdutoEntrega::Escolher(QString& Mensagem) {
    Mensagem.clear();
    if (!QPesquisa.Active() || QPesquisa.IsEmpty()) {
        Mensagem = QStringLiteral("ATENÇÃO - Produto Não Localizado!");
        return 0;
    }
    return int(QPesquisa.FieldByName(QStringLiteral("codproduto")).AsInteger());
}

} // namespace mesalto::entrega

namespace mesalto::entrega {

// The limit comes from the entity's declaration, so a change of size there is followed here. An
// unknown property gives 0.
int TamanhoObservacaoEntrega() {
    const orm::TqvPropriedade* p = domain::TEntrega::qv_metadados().LocalizarPropriedade(QStringLiteral("observacoes"));
    return p ? p->GetTamanho() : 0;
}

QString RecusaObservacaoEntrega(const QString& Texto) {
    return domain::TextoNaoCabe(QStringLiteral("A observação da entrega"), Texto, TamanhoObservacaoEntrega());
}

// The length is checked even when no order is open, so the operator sees the refusal either way.
// Without an order it returns true and stores nothing.
bool GravarObservacoesEntrega(TDMEntrega& DM, const QString& Texto, QString& Mensagem) {
    Mensagem = RecusaObservacaoEntrega(Texto);
    if (!Mensagem.isEmpty())
        return false;
    if (DM.CodEntrega() <= 0)
        return true;
    DM.Conexao().executar(QStringLiteral("update entrega set observacoes = :o where codentrega = :e and "
                                         "observacoes is distinct from :o"),
                          {{QStringLiteral("o"), Texto}, {QStringLiteral("e"), DM.CodEntrega()}});
    return true;
}

bool GravarTaxaEntrega(TDMEntrega& DM, const QString& Texto, QString& Mensagem) {
    double v = 0;
    // Zero is a valid fee; unreadable and negative values are refused before the order is looked
    // at.
    if (!LerNumeroDigitado(Texto, v) || v < 0) {
        Mensagem = QStringLiteral("Taxa inválida. Digite um valor em reais.");
        return false;
    }
    if (DM.CodEntrega() <= 0)
        return true;
    // The fee and the totals that depend on it are confirmed together. The totals are updated
    // after the new fee is written and before confirmar, so the order is not left with one and
    // without the other.
    bd::Transacao t(DM.Conexao());
    // The fee is rounded to cents before it is stored, by the same rule as the item totals:
    // "7,125" is saved as 7.13.
    DM.Conexao().executar(QStringLiteral("update entrega set taxaentrega = :t where codentrega = :e"),
                          {{QStringLiteral("t"), QVariant::fromValue(ParaCentavos(Currency::deDouble(v), TRegraCentavos::AfastandoZero))},
                           {QStringLiteral("e"), DM.CodEntrega()}});
    DM.AtualizarTotaisEntrega();
    t.confirmar();
    return true;
}

} // namespace mesalto::entrega
