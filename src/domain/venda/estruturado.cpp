/*
 * Turns a configured product (a main item with flavours, add-ons, surcharges and options) into
 * priced rows and stores them on an order or a delivery, taking stock for each row. The builder
 * only reads and calculates; its first row is the main one, and the insertion methods rely on that
 * to link the other rows to its stored key. Each insertion runs in one transaction, with the main
 * row stored first, its sub-items next and its surcharges last. Cancelling a delivery item undoes
 * the whole group, returning stock before the rows are deleted.
 */
#include "domain/venda/estruturado.h"
#include "plataforma/erros/erro_operador.h"

#include "domain/controllers/catalogo.h"
#include "domain/controllers/configuracao.h"
#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/internos/arredondamento.h"
#include "plataforma/nucleo/relogio.h"

#include <QHash>
#include <cmath>
#include <memory>
#include <vector>
#include <stdexcept>

namespace mesalto::domain::venda {

namespace {
// Only ASCII letters change, so an accented letter keeps its case: "Grátis" becomes "GRáTIS".
// Comparisons that must accept accents have to handle them separately.
QString asciiMaiusculo(const QString& s) {
    QString r = s;
    for (auto& ch : r)
        if (ch.unicode() < 128)
            ch = ch.toUpper();
    return r;
}
} // namespace

// With prices 40.00 and 50.00, "MEDIA" gives 45.00 and any other rule, a blank one included, gives
// the highest, 50.00. An empty list gives zero and has to leave early, since there is no maximum
// to dereference.
Currency PrecoPorRegraMeioMeio(const QVector<Currency>& Precos, const QString& Regra) {
    if (Precos.isEmpty())
        return {};
    if (asciiMaiusculo(Regra.trimmed()) == QLatin1String("MEDIA"))
        return MediaArredondada(Precos);
    return *std::max_element(Precos.begin(), Precos.end());
}

// Price of a product that is itself one of the flavours. It falls back to the product's own price
// when there are no other flavours, no size, or a size that takes at most one flavour. An unknown
// main product gives 0.
double TController_ProdutoEstruturadoBuilder::PrecoMultiSabor(int CodProduto, const QVector<int>& Sabores,
                                                              int EmpresaId) {
    TController_Produto prod(m_c);
    auto p = prod.Buscar(CodProduto, EmpresaId);
    if (p->Codproduto == 0)
        return 0;
    const int codTam = p->Codtamanho.GetValueOrDefault();
    if (Sabores.isEmpty() || codTam <= 0)
        return p->Preco;
    auto tam = TController_Tamanho(m_c).Buscar(codTam);
    if (tam->Codtamanho == 0 || tam->Max_sabores <= 1)
        return p->Preco;
    const QString modo = asciiMaiusculo(tam->Modo_preco_meio_meio.trimmed());
    // The main product's own price is the first of the set; flavours that are not found are left
    // out rather than counted as zero, which would drag an average down.
    QVector<double> precos{p->Preco};
    for (int s : Sabores) {
        auto f = prod.Buscar(s, EmpresaId);
        if (f->Codproduto != 0)
            precos << f->Preco;
    }
    QVector<Currency> c;
    // Converted to Currency so that the average and the maximum are worked out on money values,
    // not on doubles.
    for (double v : precos)
        c << Currency::deDouble(v);
    return PrecoPorRegraMeioMeio(c, modo).paraDouble();
}

// Builds the rows in a fixed order: main, flavours, add-ons. Flavours are handled in one of two
// ways. When the main product only names a size, it carries the whole price and the flavour rows
// cost nothing; when it is a flavour itself, quantity and price are split among the rows. An
// unknown main product gives an empty list, and a quantity of zero or less counts as 1.
QVector<TItemEstruturado> TController_ProdutoEstruturadoBuilder::MontarComFlag(const TItemEstruturadoConfig& Config,
                                                                              int EmpresaId) {
    QVector<TItemEstruturado> r;
    const double Q = Config.Quantidade > 0 ? Config.Quantidade : 1;
    int seq = Config.SequenciaInicial;
    TController_Produto prod(m_c);
    auto principal = prod.Buscar(Config.CodProdutoPrincipal, EmpresaId);
    if (principal->Codproduto == 0)
        return r;
    // Every row goes through here, so its total is set from quantity and unit price. The row is
    // taken by value: the caller's copy does not receive the total.
    auto adicionar = [&](TItemEstruturado i) {
        i.ValorTotal = MultiplicarArredondado(i.Quantidade, i.ValorUnitario);
        r << i;
    };
    // The two flags exclude each other, and both are false when no flavours were chosen.
    const bool soTamanho = Config.PrincipalSoTamanho && !Config.SaboresAdicionais.isEmpty();
    const bool comSabores = !soTamanho && !Config.SaboresAdicionais.isEmpty();
    double P = principal->Preco, QP = 0;
    TItemEstruturado m;
    m.CodProduto = principal->Codproduto;
    m.Descricao = principal->Descricao;
    m.CodGrupo = principal->Codgrupo;
    m.Quantidade = Q;
    if (comSabores) {
        P = PrecoMultiSabor(Config.CodProdutoPrincipal, Config.SaboresAdicionais, EmpresaId);
        // The main product counts as one part besides the additional flavours. It takes the last
        // part and the others take the regular one, so whatever the division leaves over falls on
        // the main row.
        const int N = int(Config.SaboresAdicionais.size()) + 1;
        QP = QuantidadePorParte(Q, N);
        m.Quantidade = QuantidadeUltimaParte(Q, N);
    }
    m.ValorUnitario = P;
    m.Sequencia = seq++;
    m.Tipo = QStringLiteral("PRINCIPAL");
    m.Observacoes = Config.Observacoes;
    m.Cliente = Config.Cliente;
    // A size sold in flavours: the main row is the whole item at the rule's
    // price; each flavour row names its part for the kitchen, at no price.
    // The main product only names the size, so its price is no flavour's:
    // "MEDIA" averages the flavours alone (a flavour of another size at the
    // size's price). A main product that is a flavour (comSabores) keeps
    // PrecoMultiSabor's average, its own price among them.
    std::vector<std::unique_ptr<TProduto>> saboresDoTamanho;
    if (soTamanho) {
        const int codTam = principal->Codtamanho.GetValueOrDefault();
        auto tam = TController_Tamanho(m_c).Buscar(codTam);
        QVector<Currency> precos;
        // A flavour of this size brings its own price, any other brings the main product's. With a
        // size priced 30.00, a flavour of that size at 40.00 and one of another size at 60.00, the
        // prices are 40.00 and 30.00: "MEDIA" gives 35.00, the highest gives 40.00.
        for (int cod : Config.SaboresAdicionais) {
            auto f = prod.Buscar(cod, EmpresaId);
            if (f->Codproduto == 0)
                continue;
            const bool doTamanho = codTam > 0 && f->Codtamanho.GetValueOrDefault() == codTam;
            precos << Currency::deDouble(doTamanho ? f->Preco : principal->Preco);
            // Kept until the main row is in the list, because the flavour rows must follow it; it
            // also saves reading the products again.
            saboresDoTamanho.push_back(std::move(f));
        }
        // With no flavour found the main row keeps its own price.
        if (!precos.isEmpty())
            m.ValorUnitario = P = PrecoPorRegraMeioMeio(precos, tam->Modo_preco_meio_meio).paraDouble();
    }
    adicionar(m);
    for (int n = 0; n < int(saboresDoTamanho.size()); ++n) {
        const auto& f = saboresDoTamanho[n];
        // Counts only the flavours that were found, so the parts add up over the rows really
        // written and the last of them takes the remainder.
        const int partes = int(saboresDoTamanho.size());
        TItemEstruturado s;
        s.CodProduto = f->Codproduto;
        s.Descricao = f->Descricao;
        s.CodGrupo = f->Codgrupo;
        s.Quantidade = n + 1 == partes ? QuantidadeUltimaParte(Q, partes) : QuantidadePorParte(Q, partes);
        s.ValorUnitario = 0;
        s.Sequencia = seq++;
        // Points at the number given to the main row in this list. It is not a database key; the
        // insertion methods link the stored rows by the generated one.
        s.SequenciaPrincipal = Config.SequenciaInicial;
        s.Tipo = QStringLiteral("SABOR");
        adicionar(s);
    }
    if (comSabores) {
        double soma = 0;
        for (int cod : Config.SaboresAdicionais) {
            auto f = prod.Buscar(cod, EmpresaId);
            if (f->Codproduto == 0)
                continue;
            TItemEstruturado s;
            s.CodProduto = f->Codproduto;
            s.Descricao = f->Descricao;
            s.CodGrupo = f->Codgrupo;
            s.Quantidade = QP;
            s.ValorUnitario = P;
            s.Sequencia = seq++;
            s.SequenciaPrincipal = Config.SequenciaInicial;
            s.Tipo = QStringLiteral("SABOR");
            adicionar(s);
            // Read back from the list because adicionar sets the total on its own copy.
            soma += r.back().ValorTotal;
        }
        // The main row takes what the flavours leave, so that main and flavours add up to the
        // rounded price of the whole. One item at 50.00 in two halves gives the flavour 25.00 and
        // the main row 50.00 - 25.00 = 25.00. A flavour that was not found leaves its share of the
        // price here. Row 0 must still be the main one.
        r[0].ValorTotal = SubtrairDoProdutoArredondado(Q, P, soma);
    }
    // An add-on is charged only when its group charges, as the sale wizard
    // showed it: a free group, or one whose price is incorporated in the item
    // or has no effect, stores the add-on at 0.
    QHash<int, bool> cobra;
    // An add-on without a group is charged, and so is one whose group row is not found, since both
    // texts are then empty. Answers are kept per group, so several add-ons of one group cost a
    // single query.
    auto cobrado = [&](int grupo) {
        if (grupo <= 0)
            return true;
        if (!cobra.contains(grupo)) {
            const auto q = m_c.executar(QStringLiteral("select tipo, comportamento_preco from produtogrupoadicionais "
                                                       "where codprodutogrupoadicionais = :g limit 1"),
                                        {{QStringLiteral("g"), grupo}});
            QString t = q.linhas() ? asciiMaiusculo(q.valor(0, 0).toString().trimmed()) : QString();
            // The upper-casing above leaves accented letters alone, so both cases of the accented
            // A are replaced here; "Grátis" and "GRATIS" then compare equal.
            t.replace(QChar(0xE1), QLatin1Char('A')).replace(QChar(0xC1), QLatin1Char('A'));
            const QString c = q.linhas() ? asciiMaiusculo(q.valor(0, 1).toString().trimmed()) : QString();
            cobra.insert(grupo, t != QLatin1String("GRATIS") && c != QLatin1String("INCORPORADO")
                                    && c != QLatin1String("NEUTRO"));
        }
        return cobra.value(grupo);
    };
    for (const auto& a : Config.Adicionais) {
        auto p = prod.Buscar(a.CodProduto, EmpresaId);
        if (p->Codproduto == 0)
            continue;
        TItemEstruturado i;
        i.CodProduto = p->Codproduto;
        i.Descricao = p->Descricao;
        i.CodGrupo = p->Codgrupo;
        // A quantity of zero or less counts as 1.
        i.Quantidade = a.Quantidade > 0 ? a.Quantidade : 1;
        i.ValorUnitario = cobrado(a.CodprodutogrupoadicionaisOrigem) ? p->Preco : 0;
        i.Sequencia = seq++;
        i.SequenciaPrincipal = Config.SequenciaInicial;
        // Kept even when the add-on is stored at 0, so the row still tells which group it came
        // from.
        i.Codprodutogrupoadicionais = a.CodprodutogrupoadicionaisOrigem;
        i.Tipo = QStringLiteral("ADICIONAL");
        adicionar(i);
    }
    return r;
}

// ---------------------------------------------------------------------------

namespace {
// The surcharges and options chosen for a built item, copied onto its main row
// (an order item or a delivery item: both own the same two lists).
template <class Item>
void copiarAcrescimosEOpcoes(const TItemEstruturadoConfig& Config, Item& i) {
    for (const auto& a : Config.Acrescimos) {
        auto x = std::make_unique<TAcrescimo>();
        x->Codproduto = a.CodProduto;
        x->Descricao = a.Descricao;
        x->Preco = a.Preco;
        x->Quantidade = a.Quantidade;
        x->Total = a.Total;
        i.Acrescimos.push_back(std::move(x));
    }
    for (const auto& o : Config.Opcoes) {
        auto x = std::make_unique<TOpcoesItens>();
        x->Codopcoesitens = o.CodOpcoesItens;
        x->Codgrupoopcoes = o.CodGrupoOpcoes;
        x->Descricao = o.Descricao;
        i.Opcoes.push_back(std::move(x));
    }
}

double totalOverride(const TItemEstruturadoConfig& c, double quantidade) {
    return c.ValorTotalOverride > 0 ? c.ValorTotalOverride : MultiplicarArredondado(c.ValorUnitarioOverride, quantidade);
}
} // namespace

// Returns the generated keys in the order of insertion: main row, flavours and add-ons, then
// surcharges. The result is empty, with nothing written, when the order code is not positive or
// the main product is not found.
QVector<int> TController_InsercaoItens::InserirItemEstruturadoPedido(int CodPedido, int CodVendedor,
                                                                     const QString& Imei, int SequenciaApp,
                                                                     const QString& VersaoApp,
                                                                     const TItemEstruturadoConfig& Config) {
    QVector<int> r;
    if (CodPedido <= 0)
        return r;
    const auto linhas = TController_ProdutoEstruturadoBuilder(m_c).Montar(Config);
    if (linhas.isEmpty())
        return r;
    // Opened after the rows are built, so an empty build returns without starting a transaction.
    // From here on a failure takes back the rows and their stock together.
    bd::Transacao t(m_c);
    auto estoque = CriarEstoque(m_c);
    double somaAcrescimos = 0;
    for (const auto& a : Config.Acrescimos)
        somaAcrescimos += a.Total;
    QString rotulo;
    bool quebrar = false;
    if (!Config.Acrescimos.isEmpty()) {
        TController_Configuracao2 cfg(m_c);
        rotulo = cfg.IdentificacaoAcrescimo();
        quebrar = cfg.Rest_QuebrarLinhaObsItens();
    }
    int seqPrincipal = 0;
    // Production is printed by insertion time: a line without it never reaches the kitchen.
    const QDateTime agora = Relogio::agora();
    for (int n = 0; n < linhas.size(); ++n) {
        const auto& l = linhas[n];
        // The builder puts the main row first, and the links below depend on it.
        const bool principal = n == 0;
        TProdutoPedido i;
        i.Datahorainsercao = agora;
        i.Codpedido = CodPedido;
        i.Codvendedor = CodVendedor;
        i.Codproduto = l.CodProduto;
        i.Descricao = l.Descricao;
        i.Codgrupo = l.CodGrupo;
        i.Quantidade = l.Quantidade;
        // An override replaces the calculated price of the main row only, and the surcharges are
        // then not added on top.
        if (principal && Config.ValorUnitarioOverride > 0) {
            i.Valorunitario = Config.ValorUnitarioOverride;
            i.Valortotal = i.Totalproduto = totalOverride(Config, l.Quantidade);
        } else {
            i.Valorunitario = l.ValorUnitario;
            i.Valortotal = i.Totalproduto = l.ValorTotal;
            if (principal && somaAcrescimos > 0) {
                // Without an override the surcharges go into the main row's unit price: 30.00 with
                // 5.00 of surcharges is stored as 35.00.
                i.Valorunitario = l.ValorUnitario + somaAcrescimos;
                i.Valortotal = i.Totalproduto = i.Valorunitario * l.Quantidade;
            }
        }
        // Zero marks the row as new. After the insert the field holds the generated key, which the
        // stock call, the links and the result use.
        i.Sequencia = 0;
        i.Imei = Imei;
        i.Sequenciaapp = SequenciaApp;
        i.VersaoApp = VersaoApp;
        i.Situacao = QStringLiteral("Válido");
        i.Prioridade = (principal && Config.Prioridade == QLatin1String("1")) ? QStringLiteral("1")
                                                                              : QStringLiteral("0");
        if (principal) {
            i.Observacoes = l.Observacoes;
            copiarAcrescimosEOpcoes(Config, i);
            // The text is composed again only when there is something to add; otherwise the
            // observation from the configuration stays as typed.
            if (!Config.Acrescimos.isEmpty() || !Config.Opcoes.isEmpty())
                i.Observacoes = i.GetObs(rotulo, quebrar);
            i.Referencia = l.Cliente;
        }
        // The main row has 0 here and its sub-items have its stored key; that is how the group is
        // recognised later.
        i.Seq_Principal_Adicional = principal ? 0 : seqPrincipal;
        if (l.Codprodutogrupoadicionais > 0)
            i.Codprodutogrupoadicionais = l.Codprodutogrupoadicionais;
        domain::internos::inserirOuAtualizar(m_c, i);
        estoque->Saida()->BaixaItem(tmPedido, i.Sequencia);
        if (principal)
            seqPrincipal = i.Sequencia;
        r << i.Sequencia;
    }
    if (seqPrincipal > 0)
        for (const auto& a : Config.Acrescimos) {
            TProdutoPedido i;
            i.Datahorainsercao = agora;
            // Surcharges hang from the main row through this column, not through
            // Seq_Principal_Adicional, which marks flavours and add-ons.
            i.Sequenciaacrescimo = seqPrincipal;
            i.Codpedido = CodPedido;
            i.Codvendedor = CodVendedor;
            i.Codproduto = a.CodProduto;
            i.Quantidade = a.Quantidade;
            i.Valorunitario = a.Preco;
            i.Valortotal = a.Total;
            // The amount is kept in Valortotal only; without an override the main row's
            // Totalproduto already includes it.
            i.Totalproduto = 0;
            i.Situacao = QStringLiteral("Válido");
            i.Imei = Imei;
            i.Sequenciaapp = SequenciaApp;
            i.VersaoApp = VersaoApp;
            i.Prioridade = QStringLiteral("0");
            domain::internos::inserirOuAtualizar(m_c, i);
            estoque->Saida()->BaixaItem(tmPedido, i.Sequencia);
            r << i.Sequencia;
        }
    t.confirmar();
    return r;
}

// A first sending goes through the batch insert. A resend looks for the row stored earlier and
// updates it, so that repeating a request does not add the item a second time.
void TController_InsercaoItens::InserirEntrega(TProdutoEntrega& Item, int EmpresaId, bool Reenvio) {
    (void)EmpresaId;
    if (!Reenvio) {
        InserirEntregas({&Item});
        return;
    }
    try {
        bd::Transacao t(m_c);
        auto estoque = CriarEstoque(m_c);
        Item.Sequencia = 0;
        if (Reenvio) {
            // The delivery, the app's own sequence and the device together identify an item sent
            // before. If none is stored, Sequencia stays 0 and the item is inserted.
            const auto q = m_c.executar(QStringLiteral("select sequencia from produtoentrega where codentrega = :e "
                                                       "and sequenciaapp = :s and imei = :i order by sequencia limit 1"),
                                        {{QStringLiteral("e"), Item.Codentrega},
                                         {QStringLiteral("s"), Item.Sequenciaapp},
                                         {QStringLiteral("i"), Item.Imei}});
            if (q.linhas()) {
                // Taking over the stored key turns the write below into an update.
                Item.Sequencia = q.valor(0, 0).toInt();
                // The update must not wipe the stock already taken for the
                // stored row, or BaixaItem would take it a second time.
                const auto salvo = domain::internos::primeiro<TProdutoEntrega>(
                    m_c, QStringLiteral("where pe.sequencia = :s"), {{QStringLiteral("s"), Item.Sequencia}});
                Item.BaixouEstoque = salvo->BaixouEstoque;
                Item.CodProducao = salvo->CodProducao;
                Item.QuantidadeProduto = salvo->QuantidadeProduto;
                Item.CodBaixar = salvo->CodBaixar;
                Item.VoltouEstoque = salvo->VoltouEstoque;
            }
        }
        Item.Observacoes = Item.GetObsComAcrescimo(m_c);
        Item.Impressao = QStringLiteral("1");
        // Must come before the surcharges: for a new item this is where the key they point to is
        // generated.
        domain::internos::inserirOuAtualizar(m_c, Item);
        estoque->Saida()->BaixaItem(tmEntrega, Item.Sequencia);
        for (const auto& a : Item.Acrescimos) {
            // Looks for the surcharge row already stored under this item for the same product, so
            // that a resend rewrites that row instead of adding another.
            auto linha = domain::internos::primeiro<TProdutoEntrega>(
                m_c, QStringLiteral("where pe.codentrega = :e and pe.sequenciaacrescimo = :s and pe.codproduto = :p "
                                    "order by pe.sequencia"),
                {{QStringLiteral("e"), Item.Codentrega},
                 {QStringLiteral("s"), Item.Sequencia},
                 {QStringLiteral("p"), a->Codproduto}});
            // Every field is filled, the links included, because a surcharge that was not stored
            // before has none of them.
            linha->Sequenciaacrescimo = Item.Sequencia;
            linha->Codentrega = Item.Codentrega;
            linha->Codpedidoapp = Item.Codpedidoapp;
            linha->Sequenciaapp = Item.Sequenciaapp;
            linha->Codproduto = a->Codproduto;
            linha->Quantidade = a->Quantidade;
            linha->Valorunitario = a->Preco;
            linha->Valortotal = a->Total;
            linha->Imei = Item.Imei;
            linha->Impressao = QStringLiteral("1");
            domain::internos::inserirOuAtualizar(m_c, *linha);
            estoque->Saida()->BaixaItem(tmEntrega, linha->Sequencia);
        }
        t.confirmar();
    } catch (const std::exception& e) {
        // a simple error with the sentence of the system for it
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

// Stores all items with one batch insert, all their surcharges with a second, and takes the stock
// in a single call. The pointers must not be null; the items stay with the caller and get their
// keys and observation texts filled in. An empty list does nothing.
void TController_InsercaoItens::InserirEntregas(const std::vector<TProdutoEntrega*>& Itens) {
    if (Itens.empty())
        return;
    try {
        bd::Transacao t(m_c);
        TController_Configuracao2 cfg(m_c);
        // Label and line-break setting are read once for the whole batch instead of once per item.
        const QString rotulo = cfg.IdentificacaoAcrescimo();
        const bool quebrar = cfg.Rest_QuebrarLinhaObsItens();
        std::vector<orm::TqvEntidade*> principais;
        for (auto* it : Itens) {
            // Clears any key the item still carries, so that it goes in as a new row.
            it->Sequencia = 0;
            it->Observacoes = it->GetObsComAcrescimo(rotulo, quebrar);
            it->Impressao = QStringLiteral("1");
            principais.push_back(it);
        }
        // Has to finish before the next loop, which copies each item's generated key into its
        // surcharges.
        domain::internos::inserirVarios(m_c, principais);
        // Each item's add-ons under it; lowered after it, as one at a time did.
        std::vector<std::unique_ptr<TProdutoEntrega>> acrescimos;
        // Plain pointers for the batch insert; acrescimos owns the rows and must outlive both this
        // list and ordem.
        std::vector<orm::TqvEntidade*> novos;
        // Remembers which item each surcharge belongs to, in the order of Itens; the stock loop
        // below relies on that order.
        std::vector<std::pair<TProdutoEntrega*, TProdutoEntrega*>> ordem;
        for (auto* it : Itens)
            for (const auto& a : it->Acrescimos) {
                auto linha = std::make_unique<TProdutoEntrega>();
                linha->Sequenciaacrescimo = it->Sequencia;
                linha->Codentrega = it->Codentrega;
                linha->Codpedidoapp = it->Codpedidoapp;
                linha->Sequenciaapp = it->Sequenciaapp;
                linha->Codproduto = a->Codproduto;
                linha->Quantidade = a->Quantidade;
                linha->Valorunitario = a->Preco;
                linha->Valortotal = a->Total;
                linha->Imei = it->Imei;
                linha->Impressao = QStringLiteral("1");
                novos.push_back(linha.get());
                ordem.emplace_back(it, linha.get());
                acrescimos.push_back(std::move(linha));
            }
        domain::internos::inserirVarios(m_c, novos);
        // For an item A with two surcharges and an item B with one, the list becomes A, a1, a2, B,
        // b1. The index k never goes back, which works because ordem was filled by walking Itens
        // in the same order.
        QList<int> baixar;
        size_t k = 0;
        for (auto* it : Itens) {
            baixar << it->Sequencia;
            for (; k < ordem.size() && ordem[k].first == it; ++k)
                baixar << ordem[k].second->Sequencia;
        }
        CriarEstoque(m_c)->Saida()->BaixaItens(tmEntrega, baixar);
        // On an exception the transaction object is destroyed before the handler runs, so the rows
        // are already taken back when the error text is composed.
        t.confirmar();
    } catch (const std::exception& e) {
        // a simple error with the sentence of the system for it
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

// Delivery counterpart of the order insertion, with the same row order and the same empty results.
// It differs in price: the surcharges are not added to the main row and count only on their own
// rows.
QVector<int> TController_InsercaoItens::InserirItemEstruturadoEntrega(int CodEntrega, const QString& Imei,
                                                                      int SequenciaApp, int CodPedidoApp,
                                                                      int EmpresaId,
                                                                      const TItemEstruturadoConfig& Config) {
    QVector<int> r;
    if (CodEntrega <= 0)
        return r;
    const auto linhas = TController_ProdutoEstruturadoBuilder(m_c).MontarComFlag(Config, EmpresaId);
    if (linhas.isEmpty())
        return r;
    bd::Transacao t(m_c);
    auto estoque = CriarEstoque(m_c);
    // Read once, so that all rows of the item carry the same time.
    const QDateTime agora = Relogio::agora();
    int seqPrincipal = 0;
    for (int n = 0; n < linhas.size(); ++n) {
        const auto& l = linhas[n];
        const bool principal = n == 0;
        TProdutoEntrega i;
        i.Codentrega = CodEntrega;
        i.Codproduto = l.CodProduto;
        i.Descricao = l.Descricao;
        i.Codgrupo = l.CodGrupo;
        i.Quantidade = l.Quantidade;
        if (principal && Config.ValorUnitarioOverride > 0) {
            i.Valorunitario = Config.ValorUnitarioOverride;
            i.Valortotal = totalOverride(Config, l.Quantidade);
        } else {
            i.Valorunitario = l.ValorUnitario;
            i.Valortotal = l.ValorTotal;
        }
        i.Imei = Imei;
        i.Sequenciaapp = SequenciaApp;
        i.Codpedidoapp = CodPedidoApp;
        i.Cancelado = false;
        i.Impressao = QStringLiteral("R"); // held until the entry is finished
        i.Data_Retorno = agora;
        if (principal) {
            i.Observacoes = l.Observacoes;
            // The lists are copied first, because the observation composed just below is drawn
            // from the item itself.
            copiarAcrescimosEOpcoes(Config, i);
            if (!Config.Acrescimos.isEmpty() || !Config.Opcoes.isEmpty())
                i.Observacoes = i.GetObsComAcrescimo(m_c);
        }
        // Uses the stored key of the main row, which exists because that row was inserted in the
        // first pass. CancelarEntrega finds the sub-items by this column.
        i.Seq_Principal_Adicional = principal ? 0 : seqPrincipal;
        if (l.Codprodutogrupoadicionais > 0)
            i.Codprodutogrupoadicionais = l.Codprodutogrupoadicionais;
        domain::internos::inserirOuAtualizar(m_c, i);
        // Needs the generated key, so it follows the insert; both belong to the same transaction.
        estoque->Saida()->BaixaItem(tmEntrega, i.Sequencia);
        if (principal)
            seqPrincipal = i.Sequencia;
        r << i.Sequencia;
    }
    // Written after the loop, so the surcharges come last in the returned list.
    if (seqPrincipal > 0)
        for (const auto& a : Config.Acrescimos) {
            TProdutoEntrega i;
            i.Sequenciaacrescimo = seqPrincipal;
            i.Codentrega = CodEntrega;
            i.Codpedidoapp = CodPedidoApp;
            i.Codproduto = a.CodProduto;
            i.Quantidade = a.Quantidade;
            i.Valorunitario = a.Preco;
            i.Valortotal = a.Total;
            i.Sequenciaapp = SequenciaApp;
            i.Imei = Imei;
            i.Impressao = QStringLiteral("R"); // held until the entry is finished
            i.Cancelado = false;
            i.Data_Retorno = agora;
            domain::internos::inserirOuAtualizar(m_c, i);
            estoque->Saida()->BaixaItem(tmEntrega, i.Sequencia);
            r << i.Sequencia;
        }
    t.confirmar();
    return r;
}

// Removes a delivery item with its flavours, add-ons and surcharges, and gives their stock back,
// all in one transaction.
void TController_InsercaoItens::CancelarEntrega(int Sequencia) {
    bd::Transacao t(m_c);
    auto estoque = CriarEstoque(m_c);
    const auto q = m_c.executar(
        QStringLiteral("select sequencia, coalesce(seq_principal_adicional, 0) from produtoentrega where sequencia = :s"),
        {{QStringLiteral("s"), Sequencia}});
    // A flavour or add-on cannot go alone, since its price and quantity are part of the group. If
    // the row points at main item 120, the call is refused and the message names 120 as the one to
    // cancel.
    if (q.linhas() && q.valor(0, 1).toInt() > 0)
        throw erros::ErroOperador("Item {sequencia} nao pode ser cancelado individualmente — e subitem do principal sequencia={valor}. Cancele o principal pra cancelar a estrutura inteira.", {{"sequencia", Sequencia}, {"valor", q.valor(0, 1).toInt()}});
    // The column name is put into the text because SQL cannot bind an identifier; it comes only
    // from the two literals below, while the key is bound.
    auto lista = [&](const char* coluna) {
        QList<int> l;
        const auto r = m_c.executar(QStringLiteral("select sequencia from produtoentrega where %1 = :s order by sequencia")
                                        .arg(QLatin1String(coluna)),
                                    {{QStringLiteral("s"), Sequencia}});
        for (int i = 0; i < r.linhas(); ++i)
            l << r.valor(i, 0).toInt();
        return l;
    };
    const QList<int> subitens = lista("seq_principal_adicional");
    const QList<int> acrescimos = lista("sequenciaacrescimo");
    // Stock is returned row by row while the rows still exist; after the deletes their keys would
    // point at nothing. The main row comes last, after its dependants.
    for (int s : subitens + acrescimos + QList<int>{Sequencia})
        estoque->Saida()->VoltaItem(tmEntrega, s, false);
    if (!subitens.isEmpty())
        m_c.executar(QStringLiteral("delete from produtoentrega where seq_principal_adicional = :s"),
                     {{QStringLiteral("s"), Sequencia}});
    if (!acrescimos.isEmpty())
        m_c.executar(QStringLiteral("delete from produtoentrega where sequenciaacrescimo = :s"),
                     {{QStringLiteral("s"), Sequencia}});
    // The main row is deleted after the rows that refer to it.
    m_c.executar(QStringLiteral("delete from produtoentrega where sequencia = :s"), {{QStringLiteral("s"), Sequencia}});
    t.confirmar();
}

} // namespace mesalto::domain::venda
