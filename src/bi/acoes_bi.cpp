/*
 * Turns product and batch rows into suggested actions, written as finished Portuguese texts into
 * an action table. The dataset overloads copy the query rows into plain structs and hand them to
 * the rules, which group, total and rank them. Each rule that finds something calls
 * AcrescentarAcao once, and that call adds key, theme, icon and urgency from the fixed catalogue.
 * The table must have been prepared by CriarTabelaAcoes, because rows are appended by column
 * position. The product rules also return two summary cards, filled even when no action is
 * written.
 */
#include "bi/acoes_bi.h"

#include "plataforma/nucleo/formatador.h"

#include <algorithm>
#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// The position in this array is the "ordem" that the rules pass as a literal (0, 1, 2, 3, 7 and 11
// below), so moving an entry gives those rules another key, icon and theme. Entries run from the
// most urgent to the least: 0 to 2 are today, 3 to 10 this week, 11 to 13 this month.
const TAcaoCatalogo Catalogo[NumAcoesSug] = {
    {"falta", "cubo", 1, 0},          {"lotes", "alerta", 1, 0},        {"prejuizo", "dinheiro", 2, 0},
    {"contagem", "conferir", 1, 1},   {"um_item", "sacola", 4, 1},      {"promocoes", "desconto", 3, 1},
    {"clientes", "cliente", 5, 1},    {"queda", "baixar", 4, 1},        {"rest_servico", "garcom", 7, 1},
    {"rest_cancelados", "lixeira", 7, 1}, {"rest_canal", "talheres", 7, 1}, {"parado", "relogio", 1, 2},
    {"ano_passado", "avancar", 6, 2}, {"horario", "grafico", 6, 2},
};

// Indexed by the Tema number of the catalogue entries, so the order of the two tables must stay in
// step. Entry 0 has no caption because no catalogue entry uses it.
const TTemaSug Temas[8] = {
    {"", 0, "Todas"},
    {"ESTOQUE", 12416770, "Estoque"},
    {"PREÇO", 2960803, "Preço"},
    {"PROMOÇÃO", 5209390, "Promoção"},
    {"MIX", 10439789, "Mix"},
    {"CLIENTES", 5970114, "Clientes"},
    {"CALENDÁRIO", 8096000, "Calendário"},
    {"RESTAURANTE", 4740473, "Restaurante"},
};

constexpr int Vermelho = 2960803, Escuro = 2367259;

// A column the query does not have reads as 0, so a missing flag column simply leaves its rule
// without products.
double F(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c ? c->AsFloat() : 0;
}
QString C(double n, const char* singular, const char* plural) { return FormatarContagem(n, U(singular), U(plural)); }
QString Curto(double x) { return FormatarReaisComSinal(x); }
QString PorDia(double x) { return FormatFloat(QStringLiteral("0.#"), x); }

// Sorted by a key, equal keys by description then input order, so the
// names chosen repeat from one refresh to the next.
template <class T, class K> QVector<T> Ordenar(QVector<T> v, K chave) {
    std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) {
        const double ka = chave(a), kb = chave(b);
        if (ka != kb)
            return ka < kb;
        return a.Descricao < b.Descricao;
    });
    return v;
}
} // namespace

// An order outside 0 to 13 gets the nearest entry instead of reading past the array.
const TAcaoCatalogo& AcaoDoCatalogo(int ordem) { return Catalogo[std::clamp(ordem, 0, NumAcoesSug - 1)]; }
const TTemaSug& TemaSug(int tema) { return Temas[std::clamp(tema, 0, 7)]; }

// Any value other than 0 and 1 means this month; CorQuando splits the values the same way, so text
// and colour agree.
QString TextoQuando(int quando) {
    switch (quando) {
    case 0: return QStringLiteral("Hoje");
    case 1: return QStringLiteral("Esta semana");
    default: return U("Este mês");
    }
}
int CorQuando(int quando) { return quando == 0 ? 2960803 : quando == 1 ? 23480 : 7365724; }

void CriarTabelaAcoes(dados::ConjuntoDados& vt, const char* campoRotulo) {
    using dados::TipoCampo;
    // The dataset is closed and its fields cleared before the new ones are added, so a table can
    // be prepared again without doubling its columns.
    vt.Close();
    vt.LimparCampos();
    // The order of these columns is the order of values in AcrescentarAcao, and the text sizes
    // match the cuts made there. Change both places together.
    vt.AdicionarCampo(QStringLiteral("ordem"), TipoCampo::Inteiro32);
    for (const char* n : {"acao", campoRotulo})
        vt.AdicionarCampo(U(n), TipoCampo::Texto, 20);
    vt.AdicionarCampo(QStringLiteral("cor"), TipoCampo::Inteiro32);
    for (const char* n : {"icone", "quando"})
        vt.AdicionarCampo(U(n), TipoCampo::Texto, 20);
    vt.AdicionarCampo(QStringLiteral("cor_quando"), TipoCampo::Inteiro32);
    vt.AdicionarCampo(QStringLiteral("titulo"), TipoCampo::Texto, 120);
    vt.AdicionarCampo(QStringLiteral("porque"), TipoCampo::Texto, 400);
    vt.AdicionarCampo(QStringLiteral("ver"), TipoCampo::Texto, 60);
    vt.AdicionarCampo(QStringLiteral("impacto"), TipoCampo::Texto, 30);
    vt.AdicionarCampo(QStringLiteral("cor_impacto"), TipoCampo::Inteiro32);
    vt.AdicionarCampo(QStringLiteral("legenda"), TipoCampo::Texto, 80);
    vt.Open();
}

void AcrescentarAcao(dados::ConjuntoDados& vt, int ordem, const QString& titulo, const QString& porque,
                     const QString& impacto, const QString& legenda, const QString& ver, int corImpacto) {
    const TAcaoCatalogo& a = AcaoDoCatalogo(ordem);
    const TTemaSug& t = TemaSug(a.Tema);
    // Values go in by column position, and that differs from the parameter order: ver comes before
    // impacto, and legenda goes last. The "ordem" column keeps the number as passed, even where
    // the catalogue lookup clamped it.
    vt.AppendRecord({ordem, U(a.Acao), U(t.Legenda), t.Cor, U(a.Icone), TextoQuando(a.Quando), CorQuando(a.Quando),
                     titulo.left(120), porque.left(400), ver.left(60), impacto.left(30), corImpacto,
                     legenda.left(80)});
}

TProdutoSugerido LerProdutoSugerido(const dados::ConjuntoDados& q) {
    TProdutoSugerido p;
    if (const dados::Campo* c = q.FindField(QStringLiteral("descricao")))
        p.Descricao = c->AsString().trimmed();
    p.Estoque = F(q, "estoque");
    p.MediaDia = F(q, "media_dia");
    p.DiasEstoque = F(q, "dias_estoque");
    p.Val30 = F(q, "val30");
    p.ValAnt = F(q, "valant");
    p.Luc30 = F(q, "luc30");
    p.Capital = F(q, "capital");
    p.Variacao = F(q, "variacao");
    // The flags arrive already decided by the query as 1 or 0; the thresholds named in the texts,
    // such as 7 days or 40%, are not checked again here.
    p.Falta = F(q, "falta") == 1;
    p.NaoConfere = F(q, "nao_confere") == 1;
    p.Parado = F(q, "parado") == 1;
    p.Prejuizo = F(q, "prejuizo") == 1;
    p.Queda = F(q, "queda") == 1;
    p.Alta = F(q, "alta") == 1;
    return p;
}

TCardsEstoqueSug SugerirPeloEstoque(const QVector<TProdutoSugerido>& produtos, dados::ConjuntoDados& vt) {
    int negativos = 0, semContagem = 0, altas = 0;
    QVector<TProdutoSugerido> falta, prejuizo, queda, parado;
    double somaFalta = 0, somaPrejuizo = 0, somaQueda = 0, somaParado = 0;
    // One pass collects everything the rules need. The flags are independent, so one product may
    // enter several groups and count in several totals.
    for (const TProdutoSugerido& p : produtos) {
        negativos += p.Estoque < 0;
        semContagem += p.NaoConfere;
        altas += p.Alta;
        if (p.Falta) {
            falta << p;
            somaFalta += p.Val30;
        }
        if (p.Prejuizo) {
            prejuizo << p;
            somaPrejuizo += p.Luc30;
        }
        if (p.Queda) {
            queda << p;
            // Negative for a fall: 1000 before and 600 now adds -400, and the sign is kept in the
            // impact text.
            somaQueda += p.Val30 - p.ValAnt;
        }
        if (p.Parado) {
            parado << p;
            somaParado += p.Capital;
        }
    }
    TCardsEstoqueSug cards;
    cards.Falta.Rotulo = QStringLiteral("VAI FALTAR");
    cards.Falta.Valor = C(falta.size(), "produto", "produtos");
    cards.Falta.TemBadge = true;
    if (falta.isEmpty()) {
        cards.Falta.Badge = {QStringLiteral("nada"), TCorBI::Sucesso};
        cards.Falta.Sub = QStringLiteral("acaba em 7 dias");
    } else {
        cards.Falta.Badge = {U("até 7 dias"), TCorBI::Erro};
        cards.Falta.Sub = Curto(somaFalta) + U("/mês");
    }

    if (!falta.isEmpty()) {
        // The best sellers of the last 30 days come first, not the products that run out soonest,
        // so the text names those with the most sales at stake.
        const auto v = Ordenar(falta, [](const TProdutoSugerido& p) { return -p.Val30; });
        // Passing all values in one arg call replaces the markers in a single pass, so a product
        // description containing "%1" is not filled in by a later value.
        QString porque = U("%1 tem %2 no estoque e vende %3 por dia: acaba em %4.")
                             .arg(v[0].Descricao, FormatarQuantidade(v[0].Estoque), PorDia(v[0].MediaDia),
                                  FormatarDias(v[0].DiasEstoque));
        if (v.size() >= 2)
            porque += U(" %1 acaba em %2").arg(v[1].Descricao, FormatarDias(v[1].DiasEstoque));
        if (v.size() >= 3)
            porque += U("; %1, em %2").arg(v[2].Descricao, FormatarDias(v[2].DiasEstoque));
        // The first sentence carries its own full stop. The second and third products share
        // another sentence, which is closed here only if it was begun.
        if (v.size() >= 2)
            porque += QLatin1Char('.');
        AcrescentarAcao(vt, 0, U("Repor ") + C(v.size(), "produto que acaba", "produtos que acabam") + U(" nesta semana"),
                        porque, Curto(somaFalta), U("de venda por mês em jogo"),
                        C(v.size(), "produto acaba", "produtos acabam") + U(" em até 7 dias"), Vermelho);
    }
    if (!prejuizo.isEmpty()) {
        // Profit is negative here, so ascending order puts the biggest loss first: -80 comes
        // before -15.
        const auto v = Ordenar(prejuizo, [](const TProdutoSugerido& p) { return p.Luc30; });
        QString porque = U("%1 deu %2 de prejuízo em 30 dias, vendendo %3.")
                             .arg(v[0].Descricao, Curto(std::fabs(v[0].Luc30)), Curto(v[0].Val30));
        if (v.size() > 1) {
            QStringList nomes;
            // Starts at 1 because the first product already has its own sentence; at most three
            // more are named, while the title counts them all.
            for (int i = 1; i < v.size() && i <= 3; ++i)
                nomes << v[i].Descricao;
            porque += U(" Também: ") + JuntarNomes(nomes) + U(".");
        }
        porque += U(" Confira o preço ou o custo lançado.");
        AcrescentarAcao(vt, 2,
                        U("Conferir ") + C(v.size(), "produto vendido", "produtos vendidos") + U(" abaixo do custo"),
                        porque, Curto(somaPrejuizo), U("de lucro em 30 dias"),
                        C(v.size(), "produto", "produtos") + U(" abaixo do custo"), Vermelho);
    }
    // Works from counts alone and names no product. The negative-stock figure covers every row,
    // including products without the NaoConfere flag, so it may exceed the number in the title.
    if (semContagem > 0) {
        AcrescentarAcao(
            vt, 3,
            U("Acertar o estoque de ") + C(semContagem, "produto que vende", "produtos que vendem") + U(" sem estoque"),
            U("Venderam em 8 dias ou mais dos últimos 30 com o estoque zerado ou negativo (a loja tem ") +
                C(negativos, "produto com estoque negativo", "produtos com estoque negativo") +
                U("). Sem o estoque certo, a reposição não enxerga esses itens."),
            C(semContagem, "produto", "produtos"), U("para contar ou lançar a entrada"),
            C(semContagem, "produto vende", "produtos vendem") + U(" sem estoque"), Escuro);
    }
    if (!queda.isEmpty()) {
        // Ranks by money lost, not by percentage: a fall from 1000 to 500 comes before one from
        // 100 to 10, though the latter is 90%.
        const auto v = Ordenar(queda, [](const TProdutoSugerido& p) { return -(p.ValAnt - p.Val30); });
        QString porque = U("%1 caiu %2 (%3 a menos em 30 dias)")
                             .arg(v[0].Descricao, PercentualInteiro(std::fabs(v[0].Variacao)),
                                  Curto(v[0].ValAnt - v[0].Val30));
        if (v.size() >= 2)
            porque += U("; %1 caiu %2").arg(v[1].Descricao, PercentualInteiro(std::fabs(v[1].Variacao)));
        porque += QLatin1Char('.');
        // Rising products are mentioned only as a remark on this action, so without any falling
        // product their count appears nowhere.
        if (altas > 0)
            porque += U(" Na outra ponta, ") + C(altas, "produto subiu", "produtos subiram") +
                      U(" 50% ou mais: o cliente pode ter trocado de marca.");
        AcrescentarAcao(vt, 7, U("Entender ") + C(v.size(), "produto que caiu", "produtos que caíram") + U(" 40% ou mais"),
                        porque, Curto(somaQueda), U("contra os 30 dias anteriores"),
                        C(v.size(), "produto caiu", "produtos caíram") + U(" 40% ou mais"), Vermelho);
    }

    // Unlike the action below, the card is filled even with nothing idle, showing a total of zero.
    cards.Parado.Rotulo = QStringLiteral("DINHEIRO PARADO");
    cards.Parado.Valor = QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0"), somaParado);
    cards.Parado.TemBadge = true;
    cards.Parado.Badge = {QStringLiteral("90 dias"), TCorBI::Alerta};
    cards.Parado.Sub = C(parado.size(), "produto", "produtos");
    if (!parado.isEmpty()) {
        // Largest tied-up capital first. Up to three are named with their amounts, while the title
        // and impact use the total of the whole group.
        const auto v = Ordenar(parado, [](const TProdutoSugerido& p) { return -p.Capital; });
        QStringList maiores;
        for (int i = 0; i < v.size() && i < 3; ++i)
            maiores << v[i].Descricao + U(" (") + Curto(v[i].Capital) + U(")");
        AcrescentarAcao(vt, 11, U("Transformar em venda ") + Curto(somaParado) + U(" parados"),
                        C(v.size(), "produto tem", "produtos têm") +
                            U(" estoque e nenhuma venda nem compra em 90 dias. Os maiores: ") + JuntarNomes(maiores) +
                            U("."),
                        Curto(somaParado), U("a preço de custo"),
                        C(v.size(), "produto parado", "produtos parados") + U(" há 90 dias"), Escuro);
    }
    return cards;
}

TCardsEstoqueSug SugerirPeloEstoque(dados::ConjuntoDados& q, dados::ConjuntoDados& vt) {
    QVector<TProdutoSugerido> v;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        v << LerProdutoSugerido(q);
    // The loop leaves the query at its end, so it is put back on the first row before the controls
    // are enabled again.
    q.First();
    q.EnableControls();
    return SugerirPeloEstoque(v, vt);
}

TLoteSugerido LerLoteSugerido(const dados::ConjuntoDados& q) {
    TLoteSugerido l;
    // Trimming also matters to SugerirPelosLotes, which compares descriptions to tell whether two
    // batches belong to the same product.
    if (const dados::Campo* c = q.FindField(QStringLiteral("descricao")))
        l.Descricao = c->AsString().trimmed();
    l.QtdLote = F(q, "qtd_lote");
    l.MediaDia = F(q, "media_dia");
    l.Sobra = F(q, "sobra");
    l.ValorSobra = F(q, "valor_sobra");
    // Without this column the date stays null, and its text in the suggestion comes out empty.
    if (const dados::Campo* c = q.FindField(QStringLiteral("validade")))
        l.Validade = c->AsDateTime().date();
    l.Risco = F(q, "risco") == 1;
    return l;
}

// Relies on the order of the input, since nothing is sorted here: the first batch at risk gets the
// full sentence. With batches at risk of A, A, B and C, the title counts 4, the text names A and
// B, and the impact sums all four.
void SugerirPelosLotes(const QVector<TLoteSugerido>& lotes, dados::ConjuntoDados& vt) {
    int n = 0;
    double soma = 0;
    QString nome, porque;
    bool segundo = false;
    for (const TLoteSugerido& l : lotes) {
        if (!l.Risco)
            continue;
        ++n;
        soma += l.ValorSobra;
        const QString validade = l.Validade.toString(QStringLiteral("dd/MM"));
        if (n == 1) {
            nome = l.Descricao;
            // With no daily sales there is no pace to quote, so the second wording says that
            // nothing was sold instead.
            porque = l.MediaDia > 0 ? U("%1: %2 no lote vencem em %3 e saem %4 por dia — sobram %5.")
                                          .arg(nome, FormatarQuantidade(l.QtdLote), validade, PorDia(l.MediaDia),
                                               FormatarQuantidade(l.Sobra))
                                    : U("%1: %2 no lote vencem em %3, sem nenhuma venda em 30 dias.")
                                          .arg(nome, FormatarQuantidade(l.QtdLote), validade);
        } else if (!segundo && l.Descricao != nome) {
            // Set on the first batch of a different product, so only one more is named; further
            // batches still count in n and soma.
            segundo = true;
            porque += U(" %1 vence em %2.").arg(l.Descricao, validade);
        }
    }
    // Without any batch at risk no row is written, and the table keeps only what other rules
    // added.
    if (n > 0)
        AcrescentarAcao(vt, 1, U("Pôr em oferta ") + C(n, "lote que vence", "lotes que vencem") + U(" antes de vender"),
                        porque, Curto(soma), U("a preço de custo em risco"),
                        C(n, "lote vence", "lotes vencem") + U(" antes de vender"), Vermelho);
}

void SugerirPelosLotes(dados::ConjuntoDados& q, dados::ConjuntoDados& vt) {
    QVector<TLoteSugerido> v;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        v << LerLoteSugerido(q);
    q.First();
    q.EnableControls();
    SugerirPelosLotes(v, vt);
}

} // namespace mesalto::bi
