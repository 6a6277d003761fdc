// The built-to-order rules: steps, blocking messages, prices and the choice
// edits, on small catalogues built in place.
#include "montado/wizard_montado_regras.h"

#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

Currency R(const char* v) { return Currency::deTexto(QString::fromLatin1(v)); }

TWizardGrupo grupo(int cod, const QString& nome, bool obrigatorio = false, int minimo = 0, int maximo = 0) {
    TWizardGrupo g;
    g.CodProdutoGrupoAdicionais = cod;
    g.NomeGrupo = nome;
    g.Obrigatorio = obrigatorio;
    g.QuantidadeMinima = minimo;
    g.QuantidadeMaxima = maximo;
    return g;
}

// A pizza facade: sizes P (whole only), M (two flavours), G (three flavours).
// Each size variant is a flavour of its own size, so it is the item's first
// flavour and half-and-half adds the others to it.
TWizardCatalogo pizza(const QString& modo = QStringLiteral("MAIOR")) {
    TWizardCatalogo c;
    c.CodProduto = 100;
    c.Descricao = QStringLiteral("Pizza");
    c.Preco = R("30.00");
    c.CodGrupo = 7;
    c.EhFachada = true;
    c.Tamanhos = {{101, QStringLiteral("Pizza P"), R("30.00"), 1, QStringLiteral("P"), 1, modo},
                  {102, QStringLiteral("Pizza M"), R("35.00"), 2, QStringLiteral("M"), 2, modo},
                  {103, QStringLiteral("Pizza G"), R("40.00"), 3, QString(), 3, modo}};
    c.Sabores = {{201, QStringLiteral("Calabresa"), R("46.00"), 3}, {202, QStringLiteral("Quatro queijos"), R("50.00"), 3},
                 {101, QStringLiteral("Pizza P"), R("30.00"), 1}, {102, QStringLiteral("Pizza M"), R("35.00"), 2},
                 {103, QStringLiteral("Pizza G"), R("40.00"), 3}};
    auto cobrado = grupo(11, QStringLiteral("Bordas"));
    cobrado.Itens = {{301, QStringLiteral("Catupiry"), R("5.00")}};
    cobrado.ItensCarregados = true;
    auto gratis = grupo(12, QStringLiteral("Molhos"));
    gratis.Tipo = QStringLiteral("Grátis");
    gratis.Itens = {{302, QStringLiteral("Alho"), R("3.00")}};
    gratis.ItensCarregados = true;
    c.Grupos = {cobrado, gratis};
    return c;
}

TWizardEscolhas exemplo() {
    TWizardEscolhas e;
    e.IdxTamanho = 2;
    e.MeioMeio = true;
    e.Sabores = {201, 202};
    e.Quantidade = 2;
    e.DefinirQuantidadeDoItem(11, 301, 2);
    e.DefinirQuantidadeDoItem(12, 302, 1);
    return e;
}

TEST(WizardMontadoPreco, ExemploPorRegraDeMeioAMeio) {
    struct Caso {
        const char* modo;
        const char* unitario;
        const char* total;
    };
    const Caso casos[] = {
        {"MAIOR", "50.00", "110.00"},
        {"MEDIA", "45.33", "100.66"},
        {" media ", "45.33", "100.66"}, // lower case still averages
        {"média", "50.00", "110.00"},   // the accent makes it another rule: highest
        {"", "50.00", "110.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        const auto c = pizza(QString::fromUtf8(k.modo));
        const auto e = exemplo();
        EXPECT_EQ(PrecoComSabores(c, e), R(k.unitario));
        EXPECT_EQ(TotalDoItem(c, e), R(k.total));
    }
}

// Half-and-half at the mean: a true half cent goes up, whatever a double of it
// would round to; the 5,00 edge adds to the cent the unit shows.
TEST(WizardMontadoPreco, MediaArredondaMeioCentavoParaCima) {
    struct Caso {
        const char* tamanho;
        QVector<const char*> sabores;
        const char* unitario;
        const char* comBorda;
    };
    const Caso casos[] = {
        {"29.90", {"34.95"}, "32.43", "37.43"},
        {"40.00", {"40.01"}, "40.01", "45.01"},
        {"20.00", {"20.01"}, "20.01", "25.01"},
        {"5.00", {"5.03"}, "5.02", "10.02"},
        {"10.00", {"10.02"}, "10.01", "15.01"},          // no tie
        {"10.00", {"10.00", "10.01"}, "10.00", "15.00"}, // a third of a cent goes down
        {"0.01", {"0.02"}, "0.02", "5.02"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.tamanho) + " / " + k.sabores.front());
        TWizardCatalogo c = pizza(QStringLiteral("MEDIA"));
        c.Tamanhos[2].Preco = R(k.tamanho);
        c.Sabores = {{103, QStringLiteral("Pizza G"), R(k.tamanho), 3}}; // the size's own flavour
        TWizardEscolhas e;
        e.IdxTamanho = 2;
        e.MeioMeio = true;
        int cod = 500;
        for (const char* s : k.sabores) {
            c.Sabores.push_back({++cod, QStringLiteral("Sabor %1").arg(cod), R(s), 3});
            e.Sabores << cod;
        }
        EXPECT_EQ(PrecoComSabores(c, e), R(k.unitario));
        EXPECT_EQ(TotalDoItem(c, e), R(k.unitario));
        e.DefinirQuantidadeDoItem(11, 301, 1);
        EXPECT_EQ(TotalDoItem(c, e), R(k.comBorda));
    }
}

TEST(WizardMontadoPreco, BaseQuantidadeESaboresSemCatalogo) {
    auto c = pizza();
    TWizardEscolhas e;
    // No size: the facade's own price, and no flavour counts without half-and-half.
    EXPECT_EQ(PrecoBase(c, e), R("30.00"));
    e.Sabores = {202};
    EXPECT_EQ(PrecoComSabores(c, e), R("30.00"));
    // Half-and-half on but nothing chosen: the base.
    e.Sabores.clear();
    e.MeioMeio = true;
    e.IdxTamanho = 1;
    EXPECT_EQ(PrecoComSabores(c, e), R("35.00"));
    // A code the catalogue does not offer adds nothing, not even to the count.
    c.Tamanhos[1].ModoPrecoMeioMeio = QStringLiteral("MEDIA");
    e.Sabores = {999, 201};
    EXPECT_EQ(PrecoComSabores(c, e), R("40.50"));
    // Quantity 0 and below price one unit.
    for (double q : {0.0, -3.0}) {
        e.Quantidade = q;
        EXPECT_EQ(TotalDoItem(c, e), R("40.50"));
    }
    // Fractional quantity rounds the line to cents.
    e.Sabores.clear();
    e.Quantidade = 0.3333;
    EXPECT_EQ(TotalDoItem(c, e), R("11.67")); // 11.6655
}

// Half a half-and-half pizza: 0,5 x 40,01 is exactly 20,005, which goes up to
// 20,01 (a double product sits just below the half cent); plus the edge.
TEST(WizardMontadoPreco, QuantidadeFracionadaNoMeioCentavo) {
    TWizardCatalogo c = pizza(QStringLiteral("MEDIA"));
    c.Tamanhos[2].Preco = R("40.00");
    c.Sabores = {{501, QStringLiteral("Sabor"), R("40.01"), 3}};
    TWizardEscolhas e;
    e.IdxTamanho = 2;
    e.MeioMeio = true;
    e.Sabores = {501};
    e.Quantidade = 0.5;
    EXPECT_EQ(PrecoComSabores(c, e), R("40.01"));
    EXPECT_EQ(TotalDoItem(c, e), R("20.01"));
    e.DefinirQuantidadeDoItem(11, 301, 1);
    EXPECT_EQ(TotalDoItem(c, e), R("25.01"));
}

TEST(WizardMontadoPreco, AdicionaisSoDeGruposQueCobramEAplicam) {
    auto c = pizza();
    TWizardEscolhas e;
    e.IdxTamanho = 0;
    e.DefinirQuantidadeDoItem(11, 301, 3);
    e.DefinirQuantidadeDoItem(12, 302, 1);
    e.Quantidade = 2;
    // Add-ons are for the whole line, not per unit.
    EXPECT_EQ(TotalDoItem(c, e), R("75.00"));
    for (auto comp : {cpIncorporado, cpNeutro}) {
        c.Grupos[0].Comportamento = comp;
        EXPECT_EQ(TotalDoItem(c, e), R("60.00"));
    }
    c.Grupos[0].Comportamento = cpSubitemPago;
    // A group bound to another size charges nothing.
    c.Grupos[0].CodTamanhoAplicavel = 3;
    EXPECT_EQ(TotalDoItem(c, e), R("60.00"));
    e.IdxTamanho = 2;
    EXPECT_EQ(TotalDoItem(c, e), R("95.00"));
}

TEST(WizardMontadoGrupo, LimitesTituloECobranca) {
    struct Caso {
        bool obrigatorio;
        int minimo, maximo, itens;
        bool carregado;
        int minEf, maxEf;
    };
    const Caso casos[] = {
        {true, 0, 0, 0, false, 1, 1},  {true, 3, 0, 0, false, 3, 1},  {false, 2, 0, 0, false, 0, 1},
        {false, 0, 0, 5, true, 0, 5},  {true, 1, 4, 5, true, 1, 4},   {false, 0, 0, 0, true, 0, 1},
    };
    for (const auto& k : casos) {
        auto g = grupo(1, QStringLiteral("G"), k.obrigatorio, k.minimo, k.maximo);
        for (int i = 0; i < k.itens; ++i)
            g.Itens.append({i + 1, QStringLiteral("i"), R("1.00")});
        g.ItensCarregados = k.carregado;
        EXPECT_EQ(g.MinimoEfetivo(), k.minEf);
        EXPECT_EQ(g.MaximoEfetivo(), k.maxEf);
    }
    auto g = grupo(1, QStringLiteral("Bebida"));
    g.Obs = QStringLiteral("   ");
    EXPECT_EQ(g.Titulo(), QStringLiteral("Bebida"));
    g.Obs = QStringLiteral("Escolha a bebida");
    EXPECT_EQ(g.Titulo(), QStringLiteral("Escolha a bebida"));
    for (const char* t : {"", "Pago", "Gratuito"}) {
        g.Tipo = QString::fromUtf8(t);
        EXPECT_TRUE(g.Cobra()) << t;
    }
    for (const char* t : {"Grátis", "Gratis", " GRÁTIS ", "gratis"}) {
        g.Tipo = QString::fromUtf8(t);
        EXPECT_FALSE(g.Cobra()) << t;
    }
    TWizardTamanho t{1, QStringLiteral("Pizza G "), {}, 3, QStringLiteral("  "), 3, {}};
    EXPECT_EQ(t.Rotulo(), QStringLiteral("Pizza G "));
    t.NomeTamanho = QStringLiteral(" G ");
    EXPECT_EQ(t.Rotulo(), QStringLiteral(" G "));
}

TEST(WizardMontadoTexto, LeitoresDeEnumeracao) {
    EXPECT_EQ(ModoSelecaoDeTexto(QStringLiteral(" multiplo ")), msMultiplo);
    EXPECT_EQ(ModoSelecaoDeTexto(QStringLiteral("Quantidade")), msQuantidade);
    EXPECT_EQ(ModoSelecaoDeTexto(QStringLiteral("múltiplo")), msUnico);
    EXPECT_EQ(ModoSelecaoDeTexto(QString()), msUnico);
    EXPECT_EQ(ComportamentoPrecoDeTexto(QStringLiteral("incorporado")), cpIncorporado);
    EXPECT_EQ(ComportamentoPrecoDeTexto(QStringLiteral(" NEUTRO")), cpNeutro);
    EXPECT_EQ(ComportamentoPrecoDeTexto(QString()), cpSubitemPago);
    EXPECT_EQ(ComportamentoPrecoDeTexto(QStringLiteral("outro")), cpSubitemPago);
}

QStringList tipos(const QVector<TPassoWizard>& p) {
    QStringList r;
    for (const auto& s : p)
        r << s.Titulo;
    return r;
}

TEST(WizardMontadoPassos, SeguemTamanhoESaboresEGruposDoTamanho) {
    auto c = pizza();
    c.Grupos[1].CodTamanhoAplicavel = 3;
    c.OferecerObs = true;
    c.QtdOpcoes = 1;
    c.Opcoes = {{1, 9, QStringLiteral("Bem assada")}};
    c.TituloOpcoes = QStringLiteral("Ponto");
    TWizardEscolhas e;
    // No size yet: flavours by the largest size, only groups for every size.
    EXPECT_EQ(tipos(MontarPassos(c, e)),
              (QStringList{"Tamanho", "Sabores", "Bordas", "Ponto", "Observação", "Conferir"}));
    e.IdxTamanho = 0; // whole only
    EXPECT_EQ(tipos(MontarPassos(c, e)), (QStringList{"Tamanho", "Bordas", "Ponto", "Observação", "Conferir"}));
    e.IdxTamanho = 2;
    const auto p = MontarPassos(c, e);
    EXPECT_EQ(tipos(p), (QStringList{"Tamanho", "Sabores", "Bordas", "Molhos", "Ponto", "Observação", "Conferir"}));
    EXPECT_EQ(p[3].Tipo, tpGrupo);
    EXPECT_EQ(p[3].IdxGrupo, 1);
    EXPECT_EQ(p[0].IdxGrupo, -1);
    EXPECT_EQ(MaxSaboresEfetivo(c, e), 3);
    EXPECT_EQ(SaboresAdicionaisPermitidos(c, e), 2);
    e.IdxTamanho = 0;
    EXPECT_EQ(SaboresAdicionaisPermitidos(c, e), 1);

    // A product with add-ons and no sizes: only its groups and the review.
    TWizardCatalogo simples;
    simples.Grupos = {grupo(5, QStringLiteral("Extras"))};
    simples.QtdOpcoes = 2; // no options registered: no step
    EXPECT_EQ(tipos(MontarPassos(simples, {})), (QStringList{"Extras", "Conferir"}));
    EXPECT_EQ(MaxSaboresEfetivo(simples, {}), 0);
    EXPECT_TRUE(TemEstrutura(simples));
    TWizardCatalogo soSabores;
    soSabores.Sabores = pizza().Sabores;
    EXPECT_FALSE(TemEstrutura(soSabores));
    EXPECT_TRUE(ExigeWizardMontado(true, false));
    EXPECT_TRUE(ExigeWizardMontado(false, true));
    EXPECT_FALSE(ExigeWizardMontado(false, false));
}

TEST(WizardMontadoPassos, MensagensQueBloqueiam) {
    auto c = pizza();
    auto bebida = grupo(13, QStringLiteral("Bebida"), true);
    c.Grupos.append(bebida);
    c.QtdOpcoes = 3;
    c.Opcoes = {{1, 9, QStringLiteral("A")}, {2, 9, QStringLiteral("B")}};
    TWizardEscolhas e;
    const TPassoWizard tamanho{tpTamanho, {}, -1}, sabores{tpSabores, {}, -1}, opcoes{tpOpcoes, {}, -1};
    const TPassoWizard bordas{tpGrupo, {}, 0}, grupoBebida{tpGrupo, {}, 2};
    EXPECT_EQ(ValidarPasso(c, e, tamanho), QStringLiteral("Escolha um tamanho para continuar"));
    EXPECT_EQ(PrimeiroErro(c, e), QStringLiteral("Escolha um tamanho para continuar"));
    e.IdxTamanho = 2;
    EXPECT_EQ(ValidarPasso(c, e, sabores), QString());
    e.MeioMeio = true;
    EXPECT_EQ(ValidarPasso(c, e, sabores), QStringLiteral("Escolha pelo menos 1 sabor"));
    e.AlternarSabor(201);
    EXPECT_EQ(ValidarPasso(c, e, sabores), QString());
    // A mandatory group never visited, then visited and unanswered, then answered.
    EXPECT_EQ(PrimeiroErro(c, e), QStringLiteral("Passe por \"Bebida\" para escolher"));
    c.Grupos[2].ItensCarregados = true;
    EXPECT_EQ(ValidarPasso(c, e, grupoBebida), QString()); // loaded but empty: never blocks
    c.Grupos[2].Itens = {{401, QStringLiteral("Refrigerante"), R("6.00")}};
    c.Grupos[2].QuantidadeMinima = 2;
    e.DefinirQuantidadeDoItem(13, 401, 1);
    EXPECT_EQ(ValidarPasso(c, e, grupoBebida), QStringLiteral("Escolha ao menos 2 em \"Bebida\""));
    e.DefinirQuantidadeDoItem(13, 401, 2);
    EXPECT_EQ(ValidarPasso(c, e, grupoBebida), QString());
    EXPECT_EQ(ValidarPasso(c, e, bordas), QString());
    EXPECT_EQ(ValidarPasso(c, e, TPassoWizard{tpGrupo, {}, 9}), QString());
    // Three options asked, two registered: two are required.
    EXPECT_EQ(c.OpcoesExigidas(), 2);
    e.AlternarOpcao(1);
    EXPECT_EQ(ValidarPasso(c, e, opcoes), QStringLiteral("Escolha 2 opção(ões)"));
    EXPECT_EQ(PrimeiroErro(c, e), QStringLiteral("Escolha 2 opção(ões)"));
    e.AlternarOpcao(2);
    EXPECT_EQ(PrimeiroErro(c, e), QString());
    EXPECT_EQ(ValidarPasso(c, e, TPassoWizard{tpObservacao, {}, -1}), QString());
}

// A pizza whose size variants only name the size (as a menu registers them:
// "Pizza média", "Pizza grande" in a group of their own), with flavours of
// the large size only, each priced as a whole large pizza.
TWizardCatalogo pizzaPorSabores(const QString& modo = QStringLiteral("MAIOR")) {
    TWizardCatalogo c;
    c.CodProduto = 10;
    c.Descricao = QStringLiteral("Pizza");
    c.Preco = R("50.00");
    c.EhFachada = true;
    c.OferecerObs = true;
    c.Tamanhos = {{11, QStringLiteral("Pizza média"), R("50.00"), 1, QStringLiteral("Média"), 1, QStringLiteral("MAIOR")},
                  {12, QStringLiteral("Pizza grande"), R("65.00"), 2, QStringLiteral("Grande"), 2, modo}};
    c.Sabores = {{13, QStringLiteral("Mussarela"), R("62.00"), 2},
                 {14, QStringLiteral("Calabresa"), R("66.00"), 2},
                 {16, QStringLiteral("Quatro queijos"), R("72.00"), 2}};
    return c;
}

// The size product is no flavour: a whole item needs its flavour, a
// half-and-half two real ones, and the price follows the size's rule over
// the flavours chosen (the size's own price for a flavour of another size).
TEST(WizardMontadoSabores, TamanhoSemSaborProprioPedeOsSabores) {
    struct Caso {
        const char* nome;
        int tamanho;
        bool meio;
        QVector<int> sabores;
        const char* modo;
        const char* erro;
        const char* preco;
    };
    const Caso casos[] = {
        {"media sem sabor", 0, false, {}, "MAIOR", "Escolha o sabor", "50.00"},
        {"media calabresa", 0, false, {14}, "MAIOR", "", "50.00"},
        {"grande inteira mussarela", 1, false, {13}, "MAIOR", "", "62.00"},
        {"grande meio com um sabor", 1, true, {13}, "MAIOR", "Escolha pelo menos 2 sabores", "62.00"},
        {"grande meio maior", 1, true, {13, 14}, "MAIOR", "", "66.00"},
        {"grande meio media", 1, true, {13, 14}, "MEDIA", "", "64.00"},
        {"grande meio media 67", 1, true, {13, 16}, "media", "", "67.00"},
        {"grande meio sem sabor", 1, true, {}, "MAIOR", "Escolha pelo menos 2 sabores", "65.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const auto c = pizzaPorSabores(QString::fromLatin1(k.modo));
        TWizardEscolhas e;
        e.IdxTamanho = k.tamanho;
        e.MeioMeio = k.meio;
        e.Sabores = k.sabores;
        EXPECT_TRUE(SaboresEscolhidos(c, e));
        EXPECT_EQ(PrimeiroErro(c, e), QString::fromUtf8(k.erro));
        EXPECT_EQ(PrecoComSabores(c, e), R(k.preco));
    }

    auto c = pizzaPorSabores();
    TWizardEscolhas e;
    // Before a size and on the whole-only size alike, the flavour step is there.
    EXPECT_EQ(tipos(MontarPassos(c, e)), (QStringList{"Tamanho", "Sabores", "Observação", "Conferir"}));
    e.IdxTamanho = 0;
    EXPECT_EQ(tipos(MontarPassos(c, e)), (QStringList{"Tamanho", "Sabores", "Observação", "Conferir"}));
    // The medium has no flavours of its own: every flavour is offered, one at a time.
    EXPECT_EQ(SaboresOferecidos(c, e), (QVector<int>{0, 1, 2}));
    EXPECT_EQ(SaboresPermitidos(c, e), 1);
    e.MeioMeio = true;
    EXPECT_EQ(SaboresPermitidos(c, e), 2);
    e.IdxTamanho = 1;
    EXPECT_EQ(SaboresOferecidos(c, e), (QVector<int>{0, 1, 2}));
    EXPECT_EQ(SaboresPermitidos(c, e), 2);
    e.Sabores = {13, 14};
    e.Quantidade = 2;
    EXPECT_EQ(TotalDoItem(c, e), R("132.00"));

    // A variant that is itself a flavour keeps counting as the first one.
    auto propria = pizza();
    TWizardEscolhas f;
    f.IdxTamanho = 2;
    EXPECT_FALSE(SaboresEscolhidos(propria, f));
    EXPECT_EQ(PrimeiroErro(propria, f), QString());
}

TEST(WizardMontadoEscolhas, EdicoesDaLista) {
    TWizardEscolhas e;
    e.DefinirQuantidadeDoItem(1, 10, 2);
    e.DefinirQuantidadeDoItem(2, 10, 1);
    e.DefinirQuantidadeDoItem(1, 11, 1);
    e.DefinirQuantidadeDoItem(3, 12, -1); // absent and not positive: nothing added
    ASSERT_EQ(e.Adicionais.size(), 3);
    EXPECT_EQ(e.QuantidadeDoItem(2, 10), 1);
    EXPECT_EQ(e.QuantidadeDoItem(3, 12), 0);
    e.DefinirQuantidadeDoItem(1, 10, 0); // removed, the rest keep their order
    ASSERT_EQ(e.Adicionais.size(), 2);
    EXPECT_EQ(e.Adicionais[0].CodProdutoGrupoAdicionais, 2);
    EXPECT_EQ(e.Adicionais[1].CodProduto, 11);
    e.DefinirQuantidadeDoItem(2, 10, -2);
    EXPECT_EQ(e.Adicionais.size(), 1);
    // A pair present twice: both updated, the last one read.
    e.Adicionais.append({11, 1, 5});
    e.DefinirQuantidadeDoItem(1, 11, 4);
    EXPECT_EQ(e.Adicionais.size(), 2);
    EXPECT_EQ(TotalDoGrupo(grupo(1, {}), e), 8);
    e.LimparGrupo(grupo(1, {}));
    EXPECT_TRUE(e.Adicionais.isEmpty());

    e.Sabores = {5, 6, 5};
    e.AlternarSabor(5);
    EXPECT_EQ(e.Sabores, QVector<int>{6});
    e.AlternarSabor(7);
    EXPECT_EQ(e.Sabores, (QVector<int>{6, 7}));
    EXPECT_TRUE(e.TemSabor(7));
    e.AlternarOpcao(3);
    EXPECT_TRUE(e.TemOpcao(3));
    e.AlternarOpcao(3);
    EXPECT_FALSE(e.TemOpcao(3));

    e.IdxTamanho = 2;
    e.MeioMeio = true;
    e.Observacao = QStringLiteral("x");
    e.Quantidade = 3;
    e.Limpar();
    EXPECT_EQ(e.IdxTamanho, -1);
    EXPECT_FALSE(e.MeioMeio);
    EXPECT_TRUE(e.Sabores.isEmpty() && e.Observacao.isEmpty());
    EXPECT_EQ(e.Quantidade, 1);
}

TEST(WizardMontadoLista, PosicaoDeItemInteiro) {
    struct Caso {
        const char* lista;
        const char* item;
        int pos;
    };
    const Caso casos[] = {
        {"Sem cebola ,  bem passado", "sem cebola", 1},
        {"sem cebola", "cebola", 0},
        {"sem cebola", "  ", 0},
        {"   ", "sal", 0},
        {"bem passado, sem cebola, pouco sal", "SEM CEBOLA", 14},
        {"cebola roxa, cebola", "cebola", 14},             // first occurrence is part of another entry
        {"bem passado,\n\tpouco sal\r\n", "pouco sal", 15}, // line breaks and tabs are blanks
        {"pão sem GLÚTEN", "PÃO SEM glúten", 1},            // accented letters compare without case
        {"sal,salsa", "sal", 1},
        {"salsa,sal", "sal", 7},
    };
    for (const auto& k : casos) {
        const auto lista = QString::fromUtf8(k.lista);
        const auto item = QString::fromUtf8(k.item);
        EXPECT_EQ(PosicaoNaLista(lista, item), k.pos) << k.lista << " / " << k.item;
        EXPECT_EQ(ContemNaLista(lista, item), k.pos > 0);
    }
}

} // namespace
} // namespace mesalto::montado
