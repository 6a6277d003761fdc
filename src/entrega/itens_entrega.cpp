/*
 * Adds, changes and deletes the items of a delivery order in produtoentrega, together with their
 * add-ons, their text and their stock movements. An add-on is a row of its own, tied to its main
 * row by sequenciaacrescimo, and its price is also folded into the main row's total. When an item
 * is added, the questions and dialogs come first; one transaction then locks the order row,
 * refuses a closed or cancelled order, writes the rows and takes the stock out. Adding, changing
 * or deleting an item ends, after the commit, with DM refreshing the item list and the order
 * totals. Products that must be assembled go to DM.Portas.Wizard first, and the plain path takes
 * over when the wizard neither configures nor cancels.
 */
#include "entrega/itens_entrega.h"

#include "domain/estoque/estoque.h"
#include "entrega/internos.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::entrega {

using internos::ligada;
using internos::moeda;
using internos::travarEntrega;
using internos::travarEntregaEmAberto;

namespace {

// The line end inside observacoes; LancarProdutoEntrega also tests for it, so that a block already
// ending in it does not get a second one.
const QString QuebraLinha = QStringLiteral("\r\n");

// The heading that opens the add-on text. It is read at each call, so a changed setting applies at
// once, and items saved under an earlier heading are then recognised by their add-on rows (see
// itemComAcrescimo). A missing row or a NULL gives the default.
QString identificacaoAcrescimo(bd::Conexao& c) {
    const auto r = c.executar(
        QStringLiteral("select identificacaoacrescimo from configuracao2 order by codconfiguracao limit 1"));
    if (!r.linhas() || r.ehNulo(0, 0))
        return QStringLiteral("ACRESC:");
    return r.valor(0, 0).toString();
}

// Built on the caller's own connection: a row just inserted in an open transaction could not be
// seen from another one.
std::shared_ptr<domain::iqvEstoqueSaida> saida(bd::Conexao& c) { return domain::CriarEstoque(c)->Saida(); }

// Writes the row only: baixouestoque starts false, and the caller must follow with BaixaItem in
// the same transaction. SequenciaAcrescimo is 0 for a main item, else the sequencia of the main
// row. The row gets impressao 'R', so the local print of imported orders, which marks only rows
// where impressao is null, leaves it alone.
int inserirItem(bd::Conexao& c, int CodEntrega, int CodProduto, double Quantidade, Currency Unitario,
                Currency Total, const QString& Observacoes, int SequenciaAcrescimo) {
    return c
        .executar(QStringLiteral(
                      "insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                      "observacoes, impressao, sequenciaacrescimo, datahorainsercao, cancelado, baixouestoque, "
                      "voltouestoque) values (:e, :p, :q, :u, :t, :o, 'R', :a, now(), false, false, false) "
                      "returning sequencia"),
                  {{QStringLiteral("e"), CodEntrega},
                   {QStringLiteral("p"), CodProduto},
                   {QStringLiteral("q"), Quantidade},
                   {QStringLiteral("u"), QVariant::fromValue(Unitario)},
                   {QStringLiteral("t"), QVariant::fromValue(Total)},
                   {QStringLiteral("o"), Observacoes},
                   {QStringLiteral("a"), SequenciaAcrescimo}})
        .unicoValor()
        .toInt();
}

void gravarObservacao(bd::Conexao& c, int Sequencia, const QString& Texto) {
    c.executar(QStringLiteral("update produtoentrega set observacoes = :obs where sequencia = :s"),
               {{QStringLiteral("obs"), Texto}, {QStringLiteral("s"), Sequencia}});
}

// The add-on dialog, when the catalogue has add-ons and the product offers them.
bool escolherAcrescimos(TDMEntrega& DM, int CodProduto, QVector<TAcrescimoEscolhidoRest>& Escolhas) {
    // The checks run from silent to visible: catalogue, product flag, question, dialog. The
    // operator is therefore asked only when there is something to offer. True means at least one
    // choice with a quantity above zero is left.
    Escolhas.clear();
    const bool temLista =
        DM.Conexao()
            .executar(QStringLiteral("select exists (select 1 from produto where tipo = 'Acréscimo' or "
                                     "tipo = 'Produto Baixar')"))
            .unicoValor()
            .toBool();
    if (!temLista || !ProdutoOfereceAcrescimo(DM.Conexao(), CodProduto))
        return false;
    if (!ConfirmarEntrega(QStringLiteral("Oferecer acréscimo?")))
        return false;
    if (!DM.Portas.Telas.Acrescimos || !DM.Portas.Telas.Acrescimos(Escolhas))
        return false;
    Escolhas.erase(std::remove_if(Escolhas.begin(), Escolhas.end(),
                                  [](const TAcrescimoEscolhidoRest& a) { return a.Quantidade <= 0; }),
                   Escolhas.end());
    return !Escolhas.isEmpty();
}

QString rotuloAcrescimo(const TAcrescimoEscolhidoRest& a) {
    return FormatFloat(QStringLiteral("0.###"), a.Quantidade) + QLatin1Char(' ') + a.Descricao.toLower();
}

// Inside the caller's transaction.
QString lancarAcrescimos(TDMEntrega& DM, int SequenciaPrincipal, const QVector<TAcrescimoEscolhidoRest>& Escolhas) {
    auto& c = DM.Conexao();
    const QString titulo = identificacaoAcrescimo(c);
    const bool quebrar = ligada(c, "configuracao2", "rest_quebrarlinhaobsitens");
    QString bloco = titulo + QuebraLinha;
    QString linha;
    Currency soma;
    int inseridos = 0;
    auto estoque = saida(c);
    for (const auto& a : Escolhas) {
        if (a.Quantidade <= 0)
            continue;
        // A price of zero or below is written as 0.00 in both columns, so an add-on can never
        // lower the price of the main item.
        const Currency p = ParaCentavos(a.Preco, TRegraCentavos::AfastandoZero);
        const Currency unitario = p > Currency() ? p : Currency();
        const Currency total = p > Currency() ? TotalDaLinha(a.Quantidade, p, TRegraCentavos::AfastandoZero) : Currency();
        const QString rotulo = rotuloAcrescimo(a);
        if (quebrar)
            bloco += QStringLiteral("        ") + rotulo + QuebraLinha;
        else
            linha += QLatin1Char(' ') + rotulo + QLatin1Char(',');
        soma += total;
        // BaixaItem receives nothing but the row number, so the insert has to come first.
        const int seq =
            inserirItem(c, DM.CodEntrega(), a.CodProduto, a.Quantidade, unitario, total, QString(), SequenciaPrincipal);
        estoque->BaixaItem(domain::tmEntrega, seq);
        ++inseridos;
    }
    if (!inseridos)
        return {};
    // With heading "ACRESC:" and the choices 1 bacon and 2 queijo, the one-line layout collects "
    // 1 bacon, 2 queijo," and drops the last comma. The other layout puts each add-on on its own
    // indented line and already ends in a line break.
    QString resultado;
    if (quebrar)
        resultado = bloco;
    else if (!linha.trimmed().isEmpty())
        resultado = titulo + QLatin1Char(' ') + linha.left(linha.size() - 1);
    // The total is read back from the row, so a second round of add-ons is summed on top of the
    // first.
    const auto principal =
        c.executar(QStringLiteral("select valortotal, quantidade from produtoentrega where sequencia = :s"),
                   {{QStringLiteral("s"), SequenciaPrincipal}});
    if (principal.linhas()) {
        const Currency total = soma + moeda(principal, 0, 0);
        const double qtd = principal.valor(0, 1).toDouble();
        // The unit price is spread again over the quantity: 2 x 10.00 with one add-on of 3.00
        // becomes a total of 23.00 and a unit price of 11.50. A quantity of zero would divide by
        // zero, so the unit price then takes the whole total. The add-on row keeps its own 3.00 as
        // well; a sum over main and add-on rows would count it twice.
        const Currency unitario = qtd != 0 ? total / Currency::deDouble(qtd) : total;
        c.executar(QStringLiteral("update produtoentrega set valortotal = :t, valorunitario = :u where sequencia = :s"),
                   {{QStringLiteral("t"), QVariant::fromValue(total)},
                    {QStringLiteral("u"), QVariant::fromValue(unitario)},
                    {QStringLiteral("s"), SequenciaPrincipal}});
    }
    return resultado;
}

// The heading followed by a blank marks add-ons in the one-line layout; the
// one-per-line layout has no blank after it, so the add-on rows decide too.
bool itemComAcrescimo(bd::Conexao& c, int Sequencia) {
    const auto r = c.executar(QStringLiteral("select coalesce(observacoes, ''), exists (select 1 from produtoentrega a "
                                             "where a.sequenciaacrescimo = p.sequencia) from produtoentrega p "
                                             "where p.sequencia = :s"),
                              {{QStringLiteral("s"), Sequencia}});
    return r.linhas() &&
           (r.valor(0, 1).toBool() || r.valor(0, 0).toString().contains(identificacaoAcrescimo(c) + QLatin1Char(' ')));
}

} // namespace

// An unknown product, a NULL flag and a code below 1 all answer false.
bool ProdutoOfereceAcrescimo(bd::Conexao& c, int CodProduto) {
    if (CodProduto < 1)
        return false;
    const auto r = c.executar(QStringLiteral("select coalesce(ofereceracrescimo, false) from produto where codproduto = :p"),
                              {{QStringLiteral("p"), CodProduto}});
    return r.linhas() && r.valor(0, 0).toBool();
}

// Sequencia is set only on wrConfigurado, to the first of the rows the wizard reports, and is 0
// otherwise. Without a wizard the answer is wrSemEstrutura, which lets LancarProdutoEntrega go on
// with a plain item.
TWizardMontadoResultado LancarItemMontadoEntrega(TDMEntrega& DM, int CodProduto, const QString& Observacao,
                                                 double Quantidade, int& Sequencia) {
    Sequencia = 0;
    if (!DM.Portas.Wizard)
        return TWizardMontadoResultado::wrSemEstrutura;
    QVector<int> sequencias;
    const auto r = DM.Portas.Wizard->Configurar(DM.CodEntrega(), CodProduto, Quantidade, Observacao, sequencias);
    if (r != TWizardMontadoResultado::wrConfigurado)
        return r;
    // Reported as cancelled, not as lacking a structure; otherwise LancarProdutoEntrega would go
    // on and add the product as a plain item after this notice.
    if (sequencias.isEmpty()) {
        AvisarEntrega(QStringLiteral("Não foi possível lançar o item montado."));
        return TWizardMontadoResultado::wrCancelado;
    }
    Sequencia = sequencias.first();
    DM.AtualizarListaProdutosEntrega();
    DM.AtualizarTotaisEntrega();
    return TWizardMontadoResultado::wrConfigurado;
}

// Returns the sequencia of the new main row, or 0 when nothing was added because of a refusal or a
// cancelled wizard. ValorUnitario and ValorTotal are stored as received, before add-ons raise
// them; they are not passed to the wizard path.
int LancarProdutoEntrega(TDMEntrega& DM, int CodProduto, const QString& Observacao, Currency ValorUnitario,
                         Currency ValorTotal, double Quantidade, bool PerguntarExtras) {
    auto& c = DM.Conexao();
    if (CodProduto > 0 && DM.Portas.Wizard) {
        const auto p = c.executar(QStringLiteral("select coalesce(eh_fachada, false), coalesce(tem_adicionais, false) "
                                                 "from produto where codproduto = :p"),
                                  {{QStringLiteral("p"), CodProduto}});
        // An unknown product skips the wizard and is refused by the existence check further down.
        if (p.linhas() && DM.Portas.Wizard->Exige(p.valor(0, 0).toBool(), p.valor(0, 1).toBool())) {
            int seq = 0;
            const auto r = LancarItemMontadoEntrega(DM, CodProduto, Observacao, Quantidade, seq);
            if (r == TWizardMontadoResultado::wrConfigurado)
                return seq;
            // Only a cancel stops here. Any other result but wrConfigurado falls through to the
            // plain item.
            if (r == TWizardMontadoResultado::wrCancelado)
                return 0;
        }
    }
    try {
        if (Quantidade <= 0)
            Quantidade = 1;
        if (DM.CodEntrega() <= 0 ||
            c.executar(QStringLiteral("select 1 from produto where codproduto = :p"), {{QStringLiteral("p"), CodProduto}})
                    .linhas() == 0) {
            AvisarEntrega(QStringLiteral("Erro ao adicionar produto."));
            return 0;
        }
        // Checked before the extras, so the operator does not choose add-ons for a product that is
        // then refused.
        if (!saida(c)->VerificarQuantidade(domain::tmEntrega, CodProduto, Quantidade)) {
            AvisarEntrega(QStringLiteral("Produto sem estoque disponível."));
            return 0;
        }
        QString obs = Observacao.isEmpty() ? QString() : QStringLiteral("OBS: ") + Observacao + QuebraLinha;
        // Asked before the rows are written, so nothing stays locked while the
        // operator chooses.
        QString opcoes;
        QVector<TAcrescimoEscolhidoRest> acrescimos;
        if (PerguntarExtras) {
            // The setting only decides which question comes first; the saved text has the options
            // before the add-ons either way.
            const bool opcoesAntes = ligada(c, "configuracao2", "rest_opcoesantesdeacrescimo");
            auto escolherOpcoes = [&] {
                if (DM.Portas.Dialogos)
                    opcoes = DM.Portas.Dialogos->EscolherOpcoesProduto(CodProduto);
            };
            if (opcoesAntes)
                escolherOpcoes();
            escolherAcrescimos(DM, CodProduto, acrescimos);
            if (!opcoesAntes)
                escolherOpcoes();
        }
        int seq = 0;
        {
            bd::Transacao t(c);
            // The dialogs may have stayed open for long, so the status is read only now, under the
            // lock. The order row is also locked before items and stock, the order in which locks
            // are taken.
            if (!travarEntregaEmAberto(c, DM.CodEntrega())) {
                // the delivery's row lock goes before the notice
                t.desfazer();
                AvisarEntrega(internos::TextoEntregaEncerrada());
                return 0;
            }
            // Inserted with the typed note alone, because the add-on rows need this sequencia
            // before their text exists; the full text replaces it below.
            seq = inserirItem(c, DM.CodEntrega(), CodProduto, Quantidade, ValorUnitario, ValorTotal, obs, 0);
            saida(c)->BaixaItem(domain::tmEntrega, seq);
            const QString textoAcrescimos = lancarAcrescimos(DM, seq, acrescimos);
            if (!opcoes.trimmed().isEmpty())
                obs += opcoes + QuebraLinha;
            // Note "sem sal", option "ao ponto" and a one-line add-on text are saved as "OBS: sem
            // sal", "ao ponto" and the "ACRESC:" line, each closed by one line break.
            if (!textoAcrescimos.trimmed().isEmpty())
                obs += textoAcrescimos + (textoAcrescimos.endsWith(QuebraLinha) ? QString() : QuebraLinha);
            gravarObservacao(c, seq, obs);
            t.confirmar();
        }
        DM.AtualizarListaProdutosEntrega();
        DM.AtualizarTotaisEntrega();
        return seq;
    } catch (const std::exception&) {
        AvisarEntrega(QStringLiteral("Erro ao adicionar produto."));
        return 0;
    }
}

// Asks outside any transaction, then hands the choices on. An empty text means that nothing was
// chosen or that the order was already closed.
QString EscolherAcrescimosEntrega(TDMEntrega& DM, int CodProduto, int SequenciaPrincipal) {
    QVector<TAcrescimoEscolhidoRest> escolhas;
    if (!escolherAcrescimos(DM, CodProduto, escolhas))
        return {};
    return LancarAcrescimosEntrega(DM, SequenciaPrincipal, escolhas);
}

// Updates the add-on rows, the stock and the main row's price, but not its observacoes: the
// returned text is the caller's to save, for instance with GravarObservacaoProdutoEntrega. The
// item list and the totals are not refreshed here either.
QString LancarAcrescimosEntrega(TDMEntrega& DM, int SequenciaPrincipal,
                                const QVector<TAcrescimoEscolhidoRest>& Escolhas) {
    if (Escolhas.isEmpty() || SequenciaPrincipal <= 0)
        return {};
    auto& c = DM.Conexao();
    bd::Transacao t(c);
    if (!travarEntregaEmAberto(c, DM.CodEntrega())) {
        // the delivery's row lock goes before the notice
        t.desfazer();
        AvisarEntrega(internos::TextoEntregaEncerrada());
        return {};
    }
    const QString texto = lancarAcrescimos(DM, SequenciaPrincipal, Escolhas);
    t.confirmar();
    return texto;
}

void GravarObservacaoProdutoEntrega(TDMEntrega& DM, int Sequencia, const QString& Texto) {
    if (Sequencia <= 0)
        return;
    gravarObservacao(DM.Conexao(), Sequencia, Texto);
}

// A missing product, a missing dialog or a dismissed one returns Texto unchanged. An accepted
// dialog replaces it entirely, so accepting with nothing ticked gives an empty text.
QString EscolherObservacoesProduto(TDMEntrega& DM, int CodProduto, const QString& Texto) {
    if (CodProduto <= 0) {
        MensagemEntrega(QStringLiteral("Selecione um produto para continuar!"));
        return Texto;
    }
    const auto r = DM.Conexao().executar(
        QStringLiteral("select observacao from observacoes where codproduto = :p order by observacao asc"),
        {{QStringLiteral("p"), CodProduto}});
    QStringList lista;
    for (int i = 0; i < r.linhas(); ++i)
        lista << r.valor(i, 0).toString();
    QStringList marcadas;
    if (!DM.Portas.Telas.Observacoes || !DM.Portas.Telas.Observacoes(lista, marcadas))
        return Texto;
    // In list order, whatever order they were ticked in.
    QStringList ordem;
    // Going through the list also drops repeated entries: from A, B, B, C with C and B ticked
    // comes "B , C".
    for (const auto& o : lista)
        if (marcadas.contains(o) && !ordem.contains(o))
            ordem << o;
    return ordem.join(QStringLiteral(" , "));
}

// Looks at the item only; whether the order is still open is decided by AlterarProdutoEntrega
// under its lock.
bool PodeAlterarProdutoEntrega(TDMEntrega& DM, int Sequencia, QString& Mensagem) {
    Mensagem.clear();
    if (Sequencia <= 0) {
        Mensagem = QStringLiteral("Selecione um produto para continuar!");
        return false;
    }
    if (itemComAcrescimo(DM.Conexao(), Sequencia)) {
        Mensagem = QStringLiteral("Produto com acréscimo. Não é possível alterar!");
        return false;
    }
    return true;
}

// False when the item is missing, nothing changed or the order is closed. It does not test for
// add-ons itself, so callers check first, as EditarProdutoEntrega does. The unit price of such an
// item includes its add-ons: raising 2 x 11.50 to 3 would charge 34.50 while the add-on rows and
// their stock stayed as they were.
bool AlterarProdutoEntrega(TDMEntrega& DM, int Sequencia, double Quantidade, const QString& Observacoes) {
    if (Sequencia < 1)
        return false;
    auto& c = DM.Conexao();
    const auto r = c.executar(QStringLiteral("select quantidade, coalesce(observacoes, ''), valorunitario "
                                             "from produtoentrega where sequencia = :s"),
                              {{QStringLiteral("s"), Sequencia}});
    if (!r.linhas())
        return false;
    // The 1 + keeps the relative comparison usable when a quantity is zero.
    if (qFuzzyCompare(1 + r.valor(0, 0).toDouble(), 1 + Quantidade) && r.valor(0, 1).toString() == Observacoes)
        return false;
    // The unit price stays as stored, not the product's price of today: 3 at 12.50 gives 37.50.
    const Currency total = TotalDaLinha(Quantidade, moeda(r, 0, 2), TRegraCentavos::AfastandoZero);
    const bool outraQuantidade = !qFuzzyCompare(1 + r.valor(0, 0).toDouble(), 1 + Quantidade);
    {
        bd::Transacao t(c);
        if (!travarEntregaEmAberto(c, DM.CodEntrega())) {
            // the delivery's row lock goes before the notice
            t.desfazer();
            AvisarEntrega(internos::TextoEntregaEncerrada());
            return false;
        }
        // The stock taken out follows the new quantity; otherwise deleting the
        // item later would return a quantity that never left.
        if (outraQuantidade)
            saida(c)->VoltaItem(domain::tmEntrega, Sequencia, true);
        // Must stay between the two stock calls: the return runs while the row holds the old
        // quantity and the new exit once it holds the new one. Going from 2 to 5 gives back 2 and
        // takes out 5. A change of text alone moves no stock.
        c.executar(QStringLiteral("update produtoentrega set quantidade = :q, observacoes = :o, valortotal = :t "
                                  "where sequencia = :s"),
                   {{QStringLiteral("q"), Quantidade},
                    {QStringLiteral("o"), Observacoes},
                    {QStringLiteral("t"), QVariant::fromValue(total)},
                    {QStringLiteral("s"), Sequencia}});
        if (outraQuantidade)
            saida(c)->BaixaItem(domain::tmEntrega, Sequencia);
        t.confirmar();
    }
    DM.AtualizarListaProdutosEntrega();
    DM.AtualizarTotaisEntrega();
    return true;
}

void EditarProdutoEntrega(TDMEntrega& DM, int Sequencia) {
    if (Sequencia <= 0) {
        MensagemEntrega(QStringLiteral("Selecione um produto para continuar!"));
        return;
    }
    if (itemComAcrescimo(DM.Conexao(), Sequencia)) {
        MensagemEntrega(QStringLiteral("Produto com acréscimo. Não e possível alterar!"));
        return;
    }
    const auto r = DM.Conexao().executar(
        QStringLiteral("select quantidade, coalesce(observacoes, '') from produtoentrega where sequencia = :s"),
        {{QStringLiteral("s"), Sequencia}});
    if (!r.linhas() || !DM.Portas.Telas.AlterarItem)
        return;
    // The dialog edits both values in place and no transaction is open meanwhile, so the order is
    // not locked while the operator types.
    double quantidade = r.valor(0, 0).toDouble();
    QString obs = r.valor(0, 1).toString();
    if (DM.Portas.Telas.AlterarItem(quantidade, obs))
        AlterarProdutoEntrega(DM, Sequencia, quantidade, obs);
}

void ApagarProdutoEntregaConfirmando(TDMEntrega& DM, int Sequencia) {
    if (Sequencia <= 0) {
        MensagemEntrega(QStringLiteral("Nenhum item selecionado"));
        return;
    }
    if (!ConfirmarEntrega(QStringLiteral("Apagar este produto ?")))
        return;
    ApagarProdutoEntrega(DM, Sequencia);
    MensagemEntrega(QStringLiteral("Produto Apagado com sucesso!"));
}

// Gives back the stock of each add-on and deletes its row. It neither checks the order's status
// nor lowers the main row's price and text, which fits ApagarProdutoEntrega, where the main row
// goes next.
void ApagarAcrescimosProduto(TDMEntrega& DM, int Sequencia) {
    auto& c = DM.Conexao();
    bd::Transacao t(c);
    // Rows are locked in sequencia order, so two terminals deleting the same add-ons wait for each
    // other instead of deadlocking.
    const auto r = c.executar(QStringLiteral("select sequencia from produtoentrega where sequenciaacrescimo = :s "
                                             "order by sequencia for update"),
                              {{QStringLiteral("s"), Sequencia}});
    auto estoque = saida(c);
    for (int i = 0; i < r.linhas(); ++i) {
        const int seq = r.valor(i, 0).toInt();
        // Before the delete, since the stock return is given only the row number.
        estoque->VoltaItem(domain::tmEntrega, seq, false);
        c.executar(QStringLiteral("delete from produtoentrega where sequencia = :s"), {{QStringLiteral("s"), seq}});
    }
    t.confirmar();
}

void ApagarProdutoEntrega(TDMEntrega& DM, int Sequencia) {
    if (Sequencia <= 0)
        return;
    auto& c = DM.Conexao();
    {
        bd::Transacao t(c);
        // The order comes from the item's own row, not from DM, so the status tested is that of
        // the order the item belongs to.
        const auto e = c.executar(QStringLiteral("select codentrega from produtoentrega where sequencia = :s"),
                                  {{QStringLiteral("s"), Sequencia}});
        if (e.linhas() && !travarEntregaEmAberto(c, e.valor(0, 0).toInt())) {
            // the delivery's row lock goes before the notice
            t.desfazer();
            AvisarEntrega(internos::TextoEntregaEncerrada());
            return;
        }
        // Runs once the order row is locked and while the main row still exists, so add-ons and
        // main item leave under the same lock.
        ApagarAcrescimosProduto(DM, Sequencia);
        saida(c)->VoltaItem(domain::tmEntrega, Sequencia, false);
        c.executar(QStringLiteral("delete from produtoentrega where sequencia = :s"), {{QStringLiteral("s"), Sequencia}});
        t.confirmar();
    }
    // Outside the block above, so the refresh runs after the commit has released the row locks.
    DM.AtualizarListaProdutosEntrega();
    DM.AtualizarTotaisEntrega();
}

} // namespace mesalto::entrega
